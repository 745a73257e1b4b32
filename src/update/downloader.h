#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;

namespace velora {

// Whole-number percentage of received / length, halves going to the even neighbour
// (12.5 -> 12, 13.5 -> 14). Exact integer arithmetic; 0 when length is not positive.
qint64 roundedPercent(qint64 received, qint64 length);

// Fetches one file over HTTP into a local file, resuming a partial file with a byte-range
// request, and reports through signals. Runs on the caller's thread: DownloadFile returns when
// the transfer has ended, and a local event loop keeps windows, timers and buttons alive
// meanwhile (cancel() takes effect at the next turn of that loop).
class Downloader : public QObject {
    Q_OBJECT
public:
    static constexpr int kChunkSize = 1024;
    static constexpr qint64 kResumeStepBack = 4096;
    // Bytes the network layer may hold for us before we read them: a fast server cannot make the
    // program buffer a whole body in memory.
    static constexpr qint64 kReadBufferSize = 64 * 1024;
    // More than this waiting to be read means the read buffer is not being kept to.
    static constexpr qint64 kMaxHeldBytes = 16 * kReadBufferSize;
    static constexpr qint64 kDefaultMaxLength = qint64(2) * 1024 * 1024 * 1024;

    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;

    // Fetches strURL into the file strDestination (a full path with "/"). A destination that
    // already holds part of the file (a regular file of ours, never a link) is continued from its
    // length (minus a 4096-byte step back). The file is opened without following links. More
    // bytes than announced, or an announced length above the largest allowed, end the transfer as
    // a failure and the partial file is removed.
    // True only when the whole announced length was written and completion was reported.
    bool DownloadFile(const QString& strURL, const QString& strDestination, const QString& UserName = {},
                      const QString& Password = {});
    void cancel();
    bool isRunning() const { return m_running; }

    // Free bytes on the file system that holds `folder` (-1 when unknown: no check is made).
    // Replaceable so tests can simulate a full disk.
    using FreeSpaceProbe = std::function<qint64(const QString& folder)>;
    void setFreeSpaceProbe(FreeSpaceProbe probe) { m_freeSpace = std::move(probe); }
    static qint64 freeSpaceOf(const QString& folder);

    // A transfer during which nothing arrives for this long ends as a network failure.
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    // The largest file accepted (default 2 GiB).
    void setMaxLength(qint64 bytes) { m_maxLength = bytes; }

signals:
    void DownloadErrors(QString strError);
    void DownloadEvents(QString strEvent);
    void DowloadComplete();
    void DownloadProgress(QString intPercent);

private:
    enum class Phase { Idle, Waiting, Body, Done };

    void onDataOrFinished();
    bool takeResponse(); // status decisions, length, space, opening the file
    bool openDestination();
    void pumpChunk();
    void schedulePump();
    void raiseError(const QString& text);
    void fileFailure(int number, const QString& description);
    void stop(); // leave the local loop

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QEventLoop* m_loop = nullptr;
    QFile m_file;
    FreeSpaceProbe m_freeSpace;
    int m_transferTimeoutMs = 60000;
    qint64 m_maxLength = kDefaultMaxLength;

    QString m_url;
    QString m_destination;
    QString m_user;
    QString m_password;
    bool m_credentialsOffered = false;
    Phase m_phase = Phase::Idle;
    bool m_running = false;
    bool m_cancel = false;
    bool m_resume = false;
    bool m_failureRaised = false;
    bool m_pumpScheduled = false;
    qint64 m_received = 0;
    qint64 m_length = 0;
};

} // namespace velora
