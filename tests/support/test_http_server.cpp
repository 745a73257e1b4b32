/*
 * Serves scripted HTTP answers on a loopback port. Each accepted socket gets a Connection in
 * m_connections; onReadyRead gathers bytes up to the blank line and records the request once.
 * respond picks the route or a 404, applies any Range header and writes the head. sendNextPiece
 * writes the body, maybe in timed pieces or cut short, and streamMore, driven by bytesWritten,
 * adds filler before closing.
 */
#include "support/test_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace velora::test {

// Per-socket state from accept until disconnect; once answered is set, later bytes on the socket
// are read and dropped.
struct TestHttpServer::Connection {
    QByteArray received; // request bytes until the blank line
    bool answered = false;
    QByteArray body; // body still to send, from `sent`
    qint64 sent = 0;
    qint64 stopAt = 0; // send body bytes up to here, then close
    int chunkSize = 0;
    int chunkDelayMs = 0;
    qint64 streamLeft = 0; // filler still to make (-1: without end)
    bool streamChunked = false;
    bool streaming = false;
};

namespace {

// Filler written piece by piece; the socket keeps at most kStreamQueue bytes of it queued.
constexpr qint64 kStreamPiece = 64 * 1024;
// Filler is added only while fewer than this many bytes wait in the socket, so an endless stream
// uses bounded memory.
constexpr qint64 kStreamQueue = 1024 * 1024;

const QByteArray& fillerPiece() {
    // Built once on first use: kStreamPiece bytes repeating the letters a to z.
    static const QByteArray piece = [] {
        QByteArray bytes(kStreamPiece, Qt::Uninitialized);
        for (qint64 i = 0; i < kStreamPiece; ++i)
            bytes[i] = char('a' + i % 26);
        return bytes;
    }();
    return piece;
}

} // namespace

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
}

TestHttpServer::~TestHttpServer() {
    qDeleteAll(m_connections);
}

bool TestHttpServer::start() {
    // Port 0 lets the system pick a free port; port() reports it after a successful listen.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 TestHttpServer::port() const {
    return m_server->serverPort();
}

QString TestHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QUrl TestHttpServer::url(const QString& path) const {
    return QUrl(baseUrl() + path);
}

void TestHttpServer::setRoute(const QString& path, const HttpRoute& route) {
    m_routes.insert(path, route);
}

void TestHttpServer::onNewConnection() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, new Connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { streamMore(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // take removes the entry first, so later lookups for this socket return early;
            // deleteLater is needed because the socket is still inside its own signal.
            delete m_connections.take(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket* socket) {
    Connection* c = m_connections.value(socket);
    if (!c || c->answered) {
        socket->readAll();
        return;
    }
    c->received += socket->readAll();
    const qsizetype end = c->received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    RecordedRequest request;
    // Splitting on LF and trimming each line also strips the CR; lines with no colon, or starting
    // with one, are not taken as headers.
    const QList<QByteArray> lines = c->received.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    m_requests.append(request);
    c->answered = true;
    respond(socket, request);
}

void TestHttpServer::respond(QTcpSocket* socket, const RecordedRequest& request) {
    Connection* c = m_connections.value(socket);
    const QString path = QString::fromLatin1(request.path);
    HttpRoute route;
    // The request target is matched exactly as sent, so a query string becomes part of the key.
    if (m_routes.contains(path)) {
        route = m_routes.value(path);
    } else {
        route.statusLine = "HTTP/1.1 404 Not Found";
        route.body = "not found";
    }

    QByteArray statusLine = route.statusLine;
    QByteArray body = route.body;
    QList<QPair<QByteArray, QByteArray>> headers = route.headers;
    const QByteArray range = request.headers.value("range");
    if (route.honourRange && range.startsWith("bytes=") && range.endsWith('-')) {
        bool ok = false;
        // Takes the digits between "bytes=" and the final dash. With a 250-byte body, "bytes=100-"
        // gives 206, Content-Range "bytes 100-249/250" and the last 150 bytes; "bytes=300-" gives
        // 416 and an empty body; a non-numeric value leaves the answer unchanged.
        const qint64 from = range.mid(6, range.size() - 7).toLongLong(&ok);
        if (ok && from < body.size()) {
            statusLine = "HTTP/1.1 206 Partial Content";
            headers.append({"Content-Range", "bytes " + QByteArray::number(from) + '-' +
                                                 QByteArray::number(body.size() - 1) + '/' +
                                                 QByteArray::number(body.size())});
            body = body.mid(from);
        } else if (ok) {
            statusLine = "HTTP/1.1 416 Range Not Satisfiable";
            body.clear();
        }
    }

    QByteArray head = statusLine + "\r\n";
    // With an empty status line only the bare line break goes out, with no headers, and the body
    // follows directly.
    if (!statusLine.isEmpty()) {
        for (const auto& [name, value] : headers)
            head += name + ": " + value + "\r\n";
        if (route.sendContentLength)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
    }
    socket->write(head);

    c->body = body;
    c->sent = 0;
    // With dropAfterBytes 10 and a 4-byte body, all 4 bytes are sent.
    c->stopAt = route.dropAfterBytes >= 0 ? qMin<qint64>(route.dropAfterBytes, body.size()) : body.size();
    c->chunkSize = route.chunkSize;
    c->chunkDelayMs = route.chunkDelayMs;
    c->streamLeft = route.streamBytes;
    c->streamChunked = route.streamChunked;
    sendNextPiece(socket);
}

void TestHttpServer::sendNextPiece(QTcpSocket* socket) {
    Connection* c = m_connections.value(socket);
    if (!c)
        return;
    const qint64 left = c->stopAt - c->sent;
    // chunkSize 0 writes all that is left at once; otherwise at most chunkSize bytes go out per
    // call.
    const qint64 piece = c->chunkSize > 0 ? qMin<qint64>(c->chunkSize, left) : left;
    if (piece > 0) {
        socket->write(c->body.constData() + c->sent, piece);
        c->sent += piece;
        m_bodyBytesSent += piece;
    }
    if (c->sent < c->stopAt) {
        // The guard skips the delayed call if the socket was deleted after a disconnect in the
        // meantime.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(c->chunkDelayMs, this, [this, guard] {
            if (guard)
                sendNextPiece(guard);
        });
        return;
    }
    // A body cut short on purpose ends there; otherwise the filler follows.
    if (c->streamLeft != 0 && c->stopAt == c->body.size()) {
        c->streaming = true;
        streamMore(socket);
        return;
    }
    socket->disconnectFromHost(); // flushes what was written, then closes
}

void TestHttpServer::streamMore(QTcpSocket* socket) {
    Connection* c = m_connections.value(socket);
    if (!c || !c->streaming || socket->state() != QAbstractSocket::ConnectedState)
        return;
    while (c->streamLeft != 0 && socket->bytesToWrite() < kStreamQueue) {
        // A negative streamLeft means no end, so full pieces are written and the count is never
        // lowered.
        const qint64 n = c->streamLeft < 0 ? kStreamPiece : qMin(kStreamPiece, c->streamLeft);
        const QByteArray data = n == kStreamPiece ? fillerPiece() : fillerPiece().left(n);
        if (c->streamChunked)
            socket->write(QByteArray::number(n, 16) + "\r\n" + data + "\r\n");
        else
            socket->write(data);
        // Counts payload only, not chunk framing.
        m_bodyBytesSent += n;
        if (c->streamLeft > 0)
            c->streamLeft -= n;
    }
    if (c->streamLeft == 0) {
        c->streaming = false;
        // The zero-size chunk ends a finite chunked stream before the close.
        if (c->streamChunked)
            socket->write("0\r\n\r\n");
        socket->disconnectFromHost();
    }
}

} // namespace velora::test
