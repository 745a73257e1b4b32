/*
 * Tests QtHttp::fetchText against local servers. LoopbackServer answers according to the request
 * path and can stay silent, drop the connection, send a 404, or send a UTF-8 body. The last test
 * uses TestHttpServer routes to send bodies exactly at, just over and far over kMaxHttpTextBytes,
 * with and without a Content-Length. The tests check that ok means an HTTP answer arrived whatever
 * its status. Timeouts, refused or dropped connections and bad URLs fail with a non-empty error,
 * and an oversized answer fails with empty text.
 */
#include "platform/qt_http.h"
#include "support/test_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// A tiny HTTP server on 127.0.0.1 answering by path: "/silent" never answers, "/drop" closes the
// connection without an answer, "/missing" is 404, anything else 200 with a Turkish body.
class LoopbackServer {
public:
    LoopbackServer() {
        // Port 0 lets the system pick a free port, and url() reads it back. A failed listen shows
        // up through listening().
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    bool listening() const { return server_.isListening(); }

private:
    static void answer(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        // The path is the second space-separated word of the request line, so "GET /durum
        // HTTP/1.1" gives "/durum", and value(1) gives an empty array when there is none.
        const QByteArray path = request.split(' ').value(1);
        // Staying silent keeps the connection open with no bytes sent, so the client can only stop
        // at its time limit.
        if (path == "/silent")
            return;
        if (path == "/drop") {
            socket->disconnectFromHost();
            return;
        }
        const bool missing = path == "/missing";
        const QByteArray body = missing ? QByteArrayLiteral("yok") : QStringLiteral("1-42 Güncel").toUtf8();
        // Content-Length counts UTF-8 bytes, not characters: "1-42 Güncel" has 11 characters but
        // 12 bytes, because ü takes two.
        socket->write((missing ? QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n")
                               : QByteArrayLiteral("HTTP/1.1 200 OK\r\n")) +
                      "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->flush();
        socket->disconnectFromHost();
    }
    QTcpServer server_;
};

} // namespace

TEST(QtHttpTest, ReadsTheBodyAsUtf8) {
    LoopbackServer server;
    ASSERT_TRUE(server.listening());
    QtHttp http;
    const HttpText answer = http.fetchText(server.url(QStringLiteral("/durum")), 5000);
    EXPECT_TRUE(answer.ok) << answer.error.toStdString();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.text, QStringLiteral("1-42 Güncel"));
}

TEST(QtHttpTest, AnErrorStatusIsStillAnAnswer) {
    LoopbackServer server;
    QtHttp http;
    const HttpText answer = http.fetchText(server.url(QStringLiteral("/missing")), 5000);
    // A 404 still counts as an answer: ok is true and the status is passed on.
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.status, 404);
}

TEST(QtHttpTest, NoAnswerWithinTheTimeLimitFails) {
    LoopbackServer server;
    QtHttp http;
    // A 200 ms limit against a path that never answers must fail with an error text.
    const HttpText answer = http.fetchText(server.url(QStringLiteral("/silent")), 200);
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.error.isEmpty());
    // The same object keeps working after a timed-out request.
    EXPECT_TRUE(http.fetchText(server.url(QStringLiteral("/ok")), 5000).ok);
}

TEST(QtHttpTest, RefusedOrDroppedConnectionsAndBadAddressesFail) {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    LoopbackServer server;
    QtHttp http;
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
    for (const QUrl& url :
         {refused, server.url(QStringLiteral("/drop")), QUrl(), QUrl(QStringLiteral("nothing"))}) {
        const HttpText answer = http.fetchText(url, 5000);
        EXPECT_FALSE(answer.ok) << url.toString().toStdString();
        EXPECT_FALSE(answer.error.isEmpty());
    }
}

// A status or signature answer is a few bytes: a server sending hundreds of megabytes must not
// make the program hold them (the reply's buffer stays at the limit; the request fails).
TEST(QtHttpTest, AnswersLongerThanTheLimitFail) {
    test::TestHttpServer server;
    ASSERT_TRUE(server.start());
    const struct {
        const char* path;
        qsizetype size;
        bool chunked;
        bool ok;
    } cases[] = {
        {"/short", 90, false, true},
        {"/limit", kMaxHttpTextBytes, false, true},
        {"/over", kMaxHttpTextBytes + 1, false, false},
        {"/huge", 64 * 1024 * 1024, false, false},
        {"/huge-unannounced", 64 * 1024 * 1024, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        test::HttpRoute route;
        route.body = QByteArray(c.size, 'a');
        route.sendContentLength = !c.chunked; // without a length the body runs to the close
        route.chunkSize = 256 * 1024;
        server.setRoute(QString::fromLatin1(c.path), route);
        // A fresh QtHttp is made for each case, so no state carries over from an earlier case.
        QtHttp http;
        const HttpText answer = http.fetchText(server.url(QString::fromLatin1(c.path)), 20000);
        EXPECT_EQ(answer.ok, c.ok) << answer.error.toStdString();
        // A failed case must leave text empty, not partly filled.
        if (c.ok)
            EXPECT_EQ(answer.text.size(), c.size);
        else
            EXPECT_TRUE(answer.text.isEmpty());
    }
}
