/*
 * Carries out the updater steps that need no window: reading settings, checking the working
 * folder, naming instances and stopping the main program. It also parses the status answer, builds
 * download addresses and verifies a downloaded update. Verification runs in a fixed order.
 * decodeSigningInputs decodes the key and signature, readSignedMessage reads the file into one
 * buffer behind its published name, and checkSignature verifies that buffer. installVerifiedUpdate
 * then rewrites the file from those same verified bytes, and recheckVerifiedUpdate repeats the
 * read and check on the written program.
 */
#include "update/updater_steps.h"

#include "core/error_texts.h"
#include "core/paths.h"
#include "platform/process_control.h"
#include "platform/single_instance.h"
#include "shell/server_pages.h"
#include "update/update_check.h"
#include "update/update_signature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velora {

namespace {

// The number passed in is an ErrFile* code or one of the two update-step numbers from the header.
Failure updateFailure(int number, const QString& file, const QString& description) {
    Failure f;
    f.number = number;
    f.file = file;
    f.description = description;
    return f;
}

QString hostWithoutTrailingSlash(const QUrl& host) {
    QString text = host.toString();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// Reads errno when called, so it must run before any other call that may change errno.
QString lastSystemError() {
    return systemErrorText(errno);
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    // A value of -1 means no descriptor is owned, and the destructor closes only a non-negative
    // one.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The signed message of update `number` read from a regular file of ours: the published name,
// then the file's bytes, in one buffer. `mode`, when given, receives the file's permission bits.
Result<QByteArray> readSignedMessage(const QString& path, qint64 number, qint64 maxBytes,
                                     mode_t* mode = nullptr) {
    Result<QByteArray> r;
    Descriptor in;
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, so a link
    // put in place of the download is never read.
    in.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in.fd < 0) {
        // A missing file is reported apart from every other open error, such as a refused link.
        r.failure = updateFailure(errno == ENOENT ? ErrFileNotFound : ErrFileAccess, path, lastSystemError());
        return r;
    }
    struct stat st {};
    // fstat on the open descriptor checks the very file being read, not whatever the path may name
    // later. Folders, devices and other users' files are refused.
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        r.failure = updateFailure(ErrFileAccess, path, QStringLiteral("Not a regular file of this user."));
        return r;
    }
    // The size is checked before the buffer is allocated, so maxBytes also bounds the memory
    // taken.
    if (st.st_size > maxBytes) {
        r.failure = updateFailure(ErrFileAccess, path, QStringLiteral("The update is larger than allowed."));
        return r;
    }
    // Only the permission bits, including setuid, setgid and sticky, are passed back;
    // recheckVerifiedUpdate compares them with 0700.
    if (mode)
        *mode = st.st_mode & 07777;
    const QByteArray name = updatePublishedName(number);
    // The buffer is sized once as name plus file. Update 26 with a 1000-byte file gives 10 + 1000
    // = 1010 bytes, and the file lands at offset 10.
    r.value.resize(name.size() + qsizetype(st.st_size));
    std::memcpy(r.value.data(), name.constData(), size_t(name.size()));
    qsizetype at = name.size();
    // Short reads continue, an interrupted read retries, and end of file before st_size bytes
    // means the file shrank after fstat.
    while (at < r.value.size()) {
        const ssize_t got = ::read(in.fd, r.value.data() + at, size_t(r.value.size() - at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            r.failure = updateFailure(ErrFileAccess, path,
                                      got < 0 ? lastSystemError() : QStringLiteral("The file got shorter."));
            return r;
        }
        at += got;
    }
    return r;
}

// The maker's key and the published signature as raw bytes. Checked before any of the file is
// read, so a malformed signature never makes us load a large update for nothing.
struct SigningInputs {
    QByteArray key;
    QByteArray signature;
};
// The key is decoded first, so a bad key is reported even when the signature is bad too. Both
// failures carry kUpdateNotSigned with the decoder's text.
Result<SigningInputs> decodeSigningInputs(const QString& path, const QByteArray& signatureText,
                                          const QString& publicKeyBase64) {
    Result<SigningInputs> r;
    const Result<QByteArray> key = decodeUpdatePublicKey(publicKeyBase64);
    if (!key.ok()) {
        r.failure = updateFailure(kUpdateNotSigned, path, key.failure->description);
        return r;
    }
    const Result<QByteArray> signature = decodeUpdateSignature(signatureText);
    if (!signature.ok()) {
        r.failure = updateFailure(kUpdateNotSigned, path, signature.failure->description);
        return r;
    }
    r.value = {key.value, signature.value};
    return r;
}

// The signature of update `number` checks out over `message`; kUpdateNotSigned when it does not.
std::optional<Failure> checkSignature(const QString& path, qint64 number, const QByteArray& message,
                                      const SigningInputs& inputs) {
    // The buffer from readSignedMessage already starts with the published name, so it is passed to
    // verifyUpdateMessage as it is.
    if (!verifyUpdateMessage(inputs.key, number, message, inputs.signature))
        return updateFailure(kUpdateNotSigned, path,
                             QStringLiteral("The update is not signed by the maker."));
    return std::nullopt;
}

} // namespace

// A missing, unparsable, zero or negative setting falls back to the 2 GiB default. For example, "
// 0 " gives the default and " 5000 " gives 5000.
qint64 maxUpdateBytes(const Settings& settings) {
    bool ok = false;
    const qint64 v = settings.value(QStringLiteral("update/max_bytes")).trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : kDefaultMaxUpdateBytes;
}

int autoUpdateDeadlineMs(const Settings& settings) {
    bool ok = false;
    const int v = settings.value(QStringLiteral("update/auto_deadline_ms")).trimmed().toInt(&ok);
    // 30 * 60 * 1000 ms is 30 minutes. A number too large for int makes toInt fail, so it also
    // gives the default.
    return ok && v > 0 ? v : 30 * 60 * 1000;
}

Result<bool> checkUpdaterFolder(const QString& folder) {
    Result<bool> r;
    struct stat st {};
    // stat follows links, so a folder reached through a symbolic link is judged by the folder it
    // points to.
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        r.failure = updateFailure(kUnsafeUpdateFolder, folder, QStringLiteral("The folder cannot be read."));
        return r;
    }
    // Besides this user, root is also accepted as owner.
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        r.failure =
            updateFailure(kUnsafeUpdateFolder, folder, QStringLiteral("The folder belongs to another user."));
        return r;
    }
    // Any group or other write bit refuses the folder, whoever owns it.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        r.failure = updateFailure(kUnsafeUpdateFolder, folder,
                                  QStringLiteral("Other users can write to the folder."));
        return r;
    }
    r.value = true;
    return r;
}

namespace {
// The updater lives in "<data root>/Guncelleme/".
QString dataRootOfUpdater(const QString& updaterFolder) {
    // cleanPath resolves ".." as text without touching the disk, e.g. "/srv/tree/Guncelleme" gives
    // "/srv/tree".
    return QDir::cleanPath(updaterFolder + QStringLiteral("/.."));
}
} // namespace

QString updaterInstanceName(const QString& updaterFolder) {
    return instanceName(QStringLiteral("Guncelleme"), dataRootOfUpdater(updaterFolder));
}

QString mainProgramInstanceName(const QString& updaterFolder) {
    return instanceName(QString::fromLatin1(kMainProgramName), dataRootOfUpdater(updaterFolder));
}

bool stopMainProgram(SingleInstance& instances, ProcessControl& processes, const QString& updaterFolder) {
    // A holder that is not positive counts as no running main program, and terminate is not
    // called.
    const qint64 pid = instances.holder(mainProgramInstanceName(updaterFolder));
    return pid > 0 && processes.terminate(pid, QString::fromLatin1(kMainProgramName));
}

bool isAutoCommandLine(const QStringList& arguments) {
    // An extra argument, or "/AUTO" in another case, makes the run attended.
    return arguments.size() == 1 && arguments.front() == QLatin1String("/auto");
}

Result<QString> readInstalledUpdateField(const QString& updaterFolder) {
    Result<QString> result;
    const Result<InstalledUpdate> record =
        readInstalledUpdateFile(resolvePath(updaterFolder, QString::fromLatin1(kInstalledRecordName)), 1);
    // The failure is passed on, while the field is still taken from whatever record value came
    // back.
    result.failure = record.failure;
    result.value = record.value.number.trimmed();
    return result;
}

std::optional<QString> newestUpdateFromStatus(const HttpText& answer) {
    // Only a successful 2xx answer counts; any other status or a failed request gives nullopt.
    if (!answer.ok || answer.status < 200 || answer.status > 299)
        return std::nullopt;
    const QString text = answer.text.trimmed();
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    const qsizetype next = text.indexOf(QLatin1Char('-'), dash + 1);
    // Takes the text between the first and second "-", or up to the end when there is no second.
    // "1-26-x" gives "26", and "1-" gives an empty string rather than nullopt.
    return text.mid(dash + 1, next < 0 ? -1 : next - dash - 1).trimmed();
}

QUrl updateStatusUrl(const QUrl& serverUrl) {
    return serverPage(serverUrl, QString::fromUtf8(page::kUpdateStatus));
}

QUrl updateProgramUrl(const QUrl& updateHost, qint64 number) {
    return QUrl(hostWithoutTrailingSlash(updateHost) + QLatin1Char('/') +
                QString::fromLatin1(updatePublishedName(number)));
}

QUrl updateSignatureUrl(const QUrl& updateHost, qint64 number) {
    // The signature sits beside the program, e.g. ".../Data26.exe.sig".
    return QUrl(updateProgramUrl(updateHost, number).toString() + QStringLiteral(".sig"));
}

Result<QString> installVerifiedUpdate(const QString& downloadedPath, qint64 number,
                                      const QByteArray& signatureText, const QString& publicKeyBase64,
                                      qint64 maxBytes) {
    Result<QString> result;
    // Each refusal deletes the download first, so nothing unverified stays at the path that would
    // be started.
    auto refuse = [&](const Failure& failure) {
        QFile::remove(downloadedPath);
        result.failure = failure;
        return result;
    };

    const Result<SigningInputs> inputs = decodeSigningInputs(downloadedPath, signatureText, publicKeyBase64);
    if (!inputs.ok())
        return refuse(*inputs.failure);
    // Read once: the bytes checked are the bytes written back and started.
    Result<QByteArray> message = readSignedMessage(downloadedPath, number, maxBytes);
    if (!message.ok())
        return refuse(*message.failure);
    if (const auto bad = checkSignature(downloadedPath, number, message.value, inputs.value))
        return refuse(*bad);

    // Nothing else may have put the file there: remove what was downloaded and create the
    // program afresh (exclusive create, no link followed, owner-only) from the verified bytes.
    const QByteArray native = QFile::encodeName(downloadedPath);
    // The old entry is removed, then O_CREAT | O_EXCL makes a new one. Anything that reappears at
    // the path in between makes the open fail instead of being written into.
    if (::unlink(native.constData()) != 0)
        return refuse(updateFailure(ErrFileAccess, downloadedPath, lastSystemError()));
    Descriptor out;
    out.fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (out.fd < 0)
        return refuse(updateFailure(ErrFileAccess, downloadedPath, lastSystemError()));
    // The name prefix is skipped, so only the update's own bytes are written; for update 26 that
    // is everything from offset 10 on.
    const qsizetype skip = updatePublishedName(number).size();
    const char* data = message.value.constData() + skip;
    qsizetype left = message.value.size() - skip;
    // Partial writes advance the pointer and loop, an interrupted write retries, and a zero or
    // failed write refuses the update.
    while (left > 0) {
        const ssize_t put = ::write(out.fd, data, size_t(left));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return refuse(updateFailure(ErrFileAccess, downloadedPath, lastSystemError()));
        data += put;
        left -= put;
    }
    // The umask may have taken bits away: owner read, write and run, nobody else anything.
    if (::fchmod(out.fd, 0700) != 0 || ::fsync(out.fd) != 0)
        return refuse(updateFailure(ErrFileAccess, downloadedPath, lastSystemError()));
    // The bytes were synced to disk before the path is returned; the descriptor closes when out
    // leaves scope.
    result.value = downloadedPath;
    return result;
}

Result<bool> recheckVerifiedUpdate(const QString& programPath, qint64 number, const QByteArray& signatureText,
                                   const QString& publicKeyBase64, qint64 maxBytes) {
    Result<bool> result;
    mode_t mode = 0;
    const Result<SigningInputs> inputs = decodeSigningInputs(programPath, signatureText, publicKeyBase64);
    // Failures collect in bad, so one branch at the end deletes the program whatever went wrong.
    // Each later step runs only when every earlier one passed.
    std::optional<Failure> bad = inputs.failure;
    Result<QByteArray> message;
    if (!bad) {
        message = readSignedMessage(programPath, number, maxBytes, &mode);
        bad = message.failure;
    }
    // The mode must be exactly 0700, as installVerifiedUpdate left it. 0755 or an added setuid bit
    // both fail.
    if (!bad && mode != 0700)
        bad = updateFailure(ErrFileAccess, programPath, QStringLiteral("The program's permissions changed."));
    if (!bad)
        bad = checkSignature(programPath, number, message.value, inputs.value);
    if (bad) {
        // Any failed recheck removes the program, so it cannot be started later.
        QFile::remove(programPath);
        result.failure = bad;
        return result;
    }
    result.value = true;
    return result;
}

} // namespace velora
