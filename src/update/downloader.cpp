#include "update/downloader.h"

#include "core/error_texts.h"

#include <QAuthenticator>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velora {

namespace {

const char kResuming[] = "Resuming download";
const char kGettingInfo[] = "Getting file information";
const char kCannotResume[] = "The server is unable to resume this download.";
const char kNothing[] = "Nothing to download!";
const char kAuthorization[] = "Authorization failed!";
const char kNoConnection[] = "Cannot establish connection.";
const char kServerReturned[] = "The server returned the following response:";
const char kNoSpace[] = "There is not enough free space on disk for this file.";
const char kCannotWrite[] = "Diske yazılamıyor, erişim kısıtlı.";
const char kReset[] = "The connection with the server was reset.";
const char kLonger[] = "Error: The server sent more than the announced length occurred.";
const char kTooLarge[] = "Error: The file is larger than the largest update allowed occurred.";
const char kNotRegular[] = "The destination is not a regular file of this user.";

// Anything at the path, a dangling link included.
bool entryExists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A partial file worth continuing: a regular file (not a link to one) owned by this user.
bool isOwnRegularFile(const QString& path, qint64& size) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    size = st.st_size;
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// Error number of a destination that cannot be created or written.
constexpr int kFileAccessError = 75;

qint64 wholeNumber(const QByteArray& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : 0;
}

// "bytes START-END/TOTAL" -> START and TOTAL (-1 when absent or "*").
void parseContentRange(const QByteArray& header, qint64& start, qint64& total) {
    start = -1;
    total = -1;
    QByteArray h = header.trimmed();
    if (!h.startsWith("bytes "))
        return;
    h = h.mid(6);
    const qsizetype dash = h.indexOf('-');
    const qsizetype slash = h.indexOf('/');
    bool ok = false;
    if (dash > 0) {
        const qint64 s = h.left(dash).trimmed().toLongLong(&ok);
        if (ok)
            start = s;
    }
    if (slash > 0) {
        const qint64 t = h.mid(slash + 1).trimmed().toLongLong(&ok);
        if (ok)
            total = t;
    }
}

// The response's status line as the server sent it (the protocol version is not kept by Qt).
QString statusLineOf(QNetworkReply* reply, int code) {
    const bool http2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    QString line = (http2 ? QStringLiteral("HTTP/2 ") : QStringLiteral("HTTP/1.1 ")) + QString::number(code);
    if (!reason.isEmpty())
        line += QLatin1Char(' ') + reason;
    return line;
}

} // namespace

qint64 roundedPercent(qint64 received, qint64 length) {
    if (length <= 0 || received <= 0)
        return 0;
    const qint64 scaled = received * 100;
    qint64 whole = scaled / length;
    const qint64 twiceRest = 2 * (scaled % length);
    if (twiceRest > length || (twiceRest == length && whole % 2 != 0))
        ++whole;
    return whole;
}

qint64 Downloader::freeSpaceOf(const QString& folder) {
    // The folder itself may not exist yet: ask about the nearest folder that does.
    QString existing = QFileInfo(folder).absoluteFilePath();
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            return -1;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

Downloader::Downloader(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_freeSpace(&Downloader::freeSpaceOf) {
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* auth) {
                // Offer the credentials once; a second request for them means they were refused.
                if (reply != m_reply || m_credentialsOffered || m_user.isEmpty())
                    return;
                m_credentialsOffered = true;
                auth->setUser(m_user);
                auth->setPassword(m_password);
            });
}

Downloader::~Downloader() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void Downloader::cancel() {
    m_cancel = true;
    if (m_phase == Phase::Waiting || m_phase == Phase::Body)
        stop();
}

void Downloader::stop() {
    m_phase = Phase::Done;
    if (m_loop)
        m_loop->quit();
}

void Downloader::raiseError(const QString& text) {
    m_failureRaised = true;
    emit DownloadErrors(text);
}

void Downloader::fileFailure(int number, const QString& description) {
    raiseError(QString::fromUtf8(kCannotWrite) + QStringLiteral("\r\rError ") + QString::number(number) +
               QStringLiteral(": ") + description);
    m_cancel = true;
}

bool Downloader::DownloadFile(const QString& strURL, const QString& strDestination, const QString& UserName,
                              const QString& Password) {
    if (m_running)
        return false; // one transfer at a time
    m_running = true;
    m_cancel = false;
    m_failureRaised = false;
    m_credentialsOffered = false;
    m_pumpScheduled = false;
    m_url = strURL;
    m_destination = strDestination;
    m_user = UserName;
    m_password = Password;
    m_length = 0;
    m_phase = Phase::Idle;

    qint64 existingSize = 0;
    m_resume = isOwnRegularFile(strDestination, existingSize) && existingSize > 0;
    if (m_resume) {
        emit DownloadEvents(QString::fromLatin1(kResuming));
        m_received = qMax<qint64>(0, existingSize - kResumeStepBack);
    } else {
        emit DownloadEvents(QString::fromLatin1(kGettingInfo));
        m_received = 0;
    }

    const QUrl url(strURL);
    const QString scheme = url.scheme().toLower();
    if (!m_cancel && !(url.isValid() && (scheme == u"http" || scheme == u"https"))) {
        raiseError(QStringLiteral("Error: Unsupported address \"%1\" occurred.").arg(strURL));
        m_cancel = true;
    }

    if (!m_cancel) {
        QNetworkRequest request(url);
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_received) + '-');
        // Bytes as stored: transparent decompression would break the length and range arithmetic.
        request.setRawHeader("Accept-Encoding", "identity");
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setTransferTimeout(m_transferTimeoutMs);
        // The read limit reaches Qt's network thread only after the request has started; on a kept
        // connection the body can come first and is then read without limit: no kept connection.
        m_network->clearConnectionCache();
        m_reply = m_network->get(request);
        m_reply->setReadBufferSize(kReadBufferSize);
        // Said again once the answer has begun: the network thread can miss the first setting
        // when it starts the request before the setting reaches it.
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
            if (m_reply)
                m_reply->setReadBufferSize(kReadBufferSize);
        });
        connect(m_reply, &QNetworkReply::readyRead, this, &Downloader::onDataOrFinished);
        connect(m_reply, &QNetworkReply::finished, this, &Downloader::onDataOrFinished);

        QEventLoop loop;
        m_loop = &loop;
        m_phase = Phase::Waiting;
        loop.exec();
        m_loop = nullptr;
        if (m_phase != Phase::Done)
            m_cancel = true; // the loop was ended from outside: the application is quitting
    }
    m_phase = Phase::Done;

    // Close the connection before reporting the end.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (m_file.isOpen())
        m_file.close();

    bool complete = false;
    if (m_received == m_length) {
        // Completion only for a transfer that was neither cancelled nor failed.
        complete = !m_cancel && !m_failureRaised;
    } else {
        const bool exists = entryExists(m_destination);
        if (!exists)
            m_cancel = true;
        else if (!m_cancel)
            raiseError(QString::fromLatin1(kReset));
        if (exists)
            QFile::remove(m_destination);
    }
    m_phase = Phase::Idle;
    m_running = false;
    if (complete)
        emit DowloadComplete();
    return complete;
}

void Downloader::onDataOrFinished() {
    if (m_phase == Phase::Waiting) {
        if (!takeResponse()) {
            stop();
            return;
        }
        m_phase = Phase::Body;
    }
    if (m_phase == Phase::Body)
        schedulePump();
}

bool Downloader::takeResponse() {
    const QVariant code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!code.isValid()) {
        if (!m_reply->isFinished())
            return true; // nothing to decide yet
        const QNetworkReply::NetworkError error = m_reply->error();
        if (error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::ProtocolFailure ||
            error == QNetworkReply::NoError) {
            // Connected, but no status line came back.
            raiseError(QString::fromLatin1(kNoConnection));
        } else {
            raiseError(QStringLiteral("Error: ") + m_reply->errorString() + QStringLiteral(" occurred."));
        }
        m_cancel = true;
        return false;
    }

    const int status = code.toInt();
    switch (status) {
    case 200:
        if (m_resume) {
            QFile::remove(m_destination);
            raiseError(QString::fromLatin1(kCannotResume));
            m_cancel = true;
            return false;
        }
        break;
    case 206:
        break;
    case 204:
        raiseError(QString::fromLatin1(kNothing));
        m_cancel = true;
        return false;
    case 401:
        raiseError(QString::fromLatin1(kAuthorization));
        m_cancel = true;
        return false;
    case 404:
        raiseError(QStringLiteral("The file, \"") + m_url + QStringLiteral("\" was not found!"));
        m_cancel = true;
        return false;
    default: {
        QString line = statusLineOf(m_reply, status);
        if (line.isEmpty())
            line = QStringLiteral("<nothing>");
        raiseError(QString::fromLatin1(kServerReturned) + QStringLiteral("\r\r") + line);
        m_cancel = true;
        return false;
    }
    }

    const qint64 contentLength = wholeNumber(m_reply->rawHeader("Content-Length"));
    if (!m_resume) {
        m_length = contentLength;
    } else {
        // A resumed transfer must continue exactly where it asked to, with a known total.
        qint64 start = -1;
        qint64 total = -1;
        parseContentRange(m_reply->rawHeader("Content-Range"), start, total);
        if (status == 206 && start >= 0 && start != m_received)
            total = -2;
        if (total == -1 && contentLength > 0)
            total = m_received + contentLength;
        if (total < 0) {
            QFile::remove(m_destination);
            raiseError(QString::fromLatin1(kCannotResume));
            m_cancel = true;
            return false;
        }
        m_length = total;
    }
    if (m_length == 0)
        return false;
    if (m_length > m_maxLength) {
        raiseError(QString::fromLatin1(kTooLarge));
        m_cancel = true;
        return false;
    }

    const QString folder = QFileInfo(m_destination).absolutePath();
    const qint64 available = m_freeSpace ? m_freeSpace(folder) : -1;
    if (available >= 0 && m_length - m_received > available) {
        raiseError(QString::fromLatin1(kNoSpace));
        return false;
    }
    return openDestination();
}

bool Downloader::openDestination() {
    // One level of folder creation, as for a destination next to an existing folder.
    const QString folder = QFileInfo(m_destination).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
    // Never through a link: a planted link would make us write over whatever it points to. A
    // fresh transfer creates the file; a resumed one continues only a regular file of ours.
    const QByteArray native = QFile::encodeName(m_destination);
    if (!m_resume)
        ::unlink(native.constData()); // a leftover or a planted link goes; its target stays
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (m_resume ? 0 : O_CREAT | O_EXCL);
    const int fd = ::open(native.constData(), flags, 0600);
    if (fd < 0) {
        fileFailure(kFileAccessError, systemErrorText(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        fileFailure(kFileAccessError, QString::fromLatin1(kNotRegular));
        return false;
    }
    // Unbuffered: a write that fails is seen at once, so the received count never runs ahead.
    if (!m_file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fileFailure(kFileAccessError, m_file.errorString());
        return false;
    }
    // Continue after the bytes kept; drop anything beyond them so no stale tail survives.
    if (!m_file.resize(m_received) || !m_file.seek(m_received)) {
        fileFailure(kFileAccessError, m_file.errorString());
        m_file.close();
        return false;
    }
    return true;
}

void Downloader::schedulePump() {
    if (m_pumpScheduled)
        return;
    m_pumpScheduled = true;
    QMetaObject::invokeMethod(this, &Downloader::pumpChunk, Qt::QueuedConnection);
}

void Downloader::pumpChunk() {
    m_pumpScheduled = false;
    if (m_phase != Phase::Body || !m_reply)
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (available > kMaxHeldBytes) {
        // The network layer is not keeping to the read buffer: end the transfer rather than let
        // a fast server fill the memory.
        raiseError(QString::fromLatin1(kReset));
        m_cancel = true;
        stop();
        return;
    }
    const bool finished = m_reply->isFinished();
    if (available < kChunkSize && !(finished && available > 0)) {
        if (finished)
            stop(); // the body has ended (completely or not: the counts tell)
        return;     // wait for more data
    }
    const QByteArray chunk = m_reply->read(kChunkSize);
    if (chunk.isEmpty()) {
        // A reply closed under us (a transfer timeout, an abort) has nothing more to give.
        if (m_reply->isFinished() || !m_reply->isOpen())
            stop();
        return;
    }
    if (m_received + chunk.size() > m_length) {
        // A body longer than announced (a chunked body under a length, say) would never end.
        raiseError(QString::fromLatin1(kLonger));
        m_cancel = true;
        m_file.close();
        QFile::remove(m_destination); // nothing of such a body is kept, even at the full count
        stop();
        return;
    }
    if (m_file.write(chunk) != chunk.size()) {
        fileFailure(kFileAccessError, m_file.errorString());
        stop();
        return;
    }
    if (m_cancel) {
        stop();
        return;
    }
    m_received += chunk.size();
    emit DownloadProgress(QString::number(roundedPercent(m_received, m_length)));
    if (m_cancel || m_phase != Phase::Body) {
        stop();
        return;
    }
    schedulePump(); // let the window's events run before the next chunk
}

} // namespace velora
