#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace velora::test {

// What the server sends for one path.
struct HttpRoute {
    // The status line as sent, without CR LF. Empty sends a bare line break in its place.
    QByteArray statusLine = "HTTP/1.1 200 OK";
    QList<QPair<QByteArray, QByteArray>> headers; // extra header lines
    QByteArray body;
    bool sendContentLength = true;
    // Answer "Range: bytes=N-" with 206 and the rest of the body (416 past the end).
    bool honourRange = false;
    // Close the connection after this many body bytes (-1: send everything).
    qint64 dropAfterBytes = -1;
    // Slow body: send it in pieces of chunkSize bytes, chunkDelayMs apart (0: all at once).
    int chunkSize = 0;
    int chunkDelayMs = 0;
    // After `body`: this many filler bytes made on the fly (-1: without end, until the client goes
    // away), written only as the client takes them so the server never holds them. With
    // `streamChunked` they go out in chunked transfer coding (a finite stream ends with its last
    // chunk); otherwise raw.
    qint64 streamBytes = 0;
    bool streamChunked = false;
};

struct RecordedRequest {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names lower-cased
};

// A scriptable HTTP/1.1 server on 127.0.0.1 (random port) for network tests. It runs on the
// test's thread: it serves while the code under test runs an event loop. One request per
// connection; every answer closes the connection.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    explicit TestHttpServer(QObject* parent = nullptr);
    ~TestHttpServer() override;

    bool start();
    quint16 port() const;
    QUrl url(const QString& path) const; // http://127.0.0.1:port + path
    QString baseUrl() const;             // http://127.0.0.1:port

    void setRoute(const QString& path, const HttpRoute& route);
    const QList<RecordedRequest>& requests() const { return m_requests; }
    // Body bytes already written towards clients (all connections).
    qint64 bodyBytesSent() const { return m_bodyBytesSent; }

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const RecordedRequest& request);
    void sendNextPiece(QTcpSocket* socket);
    void streamMore(QTcpSocket* socket);

    QTcpServer* m_server = nullptr;
    QHash<QString, HttpRoute> m_routes;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket*, Connection*> m_connections;
    qint64 m_bodyBytesSent = 0;
};

} // namespace velora::test
