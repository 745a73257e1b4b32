// keygen: a new update-signing key pair, the secret half readable by its owner only.
#include "cli_command.h"

#include "core/error_texts.h"
#include "update/update_signature.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velora::cli {
namespace {

constexpr const char* kUsage =
    "keygen --secret-key FILE --public-key FILE  writes a new update-signing key pair "
    "(secret key mode 0600, never over an existing file)";

// Creates `path` (never over an existing file or through a link) with `mode` and writes `text`.
bool writeNew(const QString& path, const QByteArray& text, mode_t mode, QString& error) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        error = QStringLiteral("%1: %2").arg(path, systemErrorText(errno));
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0; // the umask may have changed the bits asked for
    for (qsizetype at = 0; ok && at < text.size();) {
        const ssize_t put = ::write(fd, text.constData() + at, size_t(text.size() - at));
        if (put < 0 && errno == EINTR)
            continue;
        ok = put > 0;
        at += put > 0 ? put : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok)
        error = QStringLiteral("%1: %2").arg(path, systemErrorText(errno));
    ::close(fd);
    if (!ok)
        QFile::remove(path);
    return ok;
}

int runKeygen(const QStringList& args, const CliOptions&) {
    QString secretFile;
    QString publicFile;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--secret-key" && i + 1 < args.size())
            secretFile = args[++i];
        else if (a == u"--public-key" && i + 1 < args.size())
            publicFile = args[++i];
        else
            return badUse(QStringLiteral("unknown argument \"%1\"").arg(a), kUsage);
    }
    if (secretFile.isEmpty() || publicFile.isEmpty())
        return badUse(QStringLiteral("keygen needs --secret-key FILE and --public-key FILE"), kUsage);

    UpdateKeyPair pair = generateUpdateKeyPair();
    if (pair.secretKey.isEmpty()) {
        printErr(QStringLiteral("The signing library could not be initialised.\n"));
        return ExitBadUse;
    }
    QString error;
    QByteArray secretText = pair.secretKey.toBase64() + '\n';
    const bool secretWritten = writeNew(secretFile, secretText, 0600, error);
    secretText.fill('\0');
    pair.secretKey.fill('\0');
    if (!secretWritten) {
        printErr(error + u'\n');
        return ExitBadUse;
    }
    const QByteArray publicText = pair.publicKey.toBase64() + '\n';
    if (!writeNew(publicFile, publicText, 0644, error)) {
        QFile::remove(secretFile); // half a pair is of no use
        printErr(error + u'\n');
        return ExitBadUse;
    }
    // The public key as the setting update/public_key takes it.
    printOut(QString::fromLatin1(publicText));
    return ExitFound;
}

const bool registered = registerCommand({"keygen", kUsage, runKeygen});

} // namespace
} // namespace velora::cli
