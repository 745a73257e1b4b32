// sign-update: the maker's signature of an update program, written beside it as UPDATE.sig.
#include "cli_command.h"

#include "update/update_signature.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace velora::cli {
namespace {

constexpr const char* kUsage =
    "sign-update --secret-key FILE --number N UPDATE  writes UPDATE.sig, the signature of UPDATE as update N";

bool readWhole(const QString& path, QByteArray& out, QString& error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    out = f.readAll();
    return true;
}

// A secret key others can read is no longer secret: refuse to use it.
bool keyFileIsPrivate(const QString& path, QString& error) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return true; // reading it reports the fault
    if (st.st_mode & (S_IRGRP | S_IROTH | S_IWGRP | S_IWOTH)) {
        error = QStringLiteral("%1: the secret key file can be read or changed by other users; "
                               "allow only its owner (chmod 600)")
                    .arg(path);
        return false;
    }
    return true;
}

int runSignUpdate(const QStringList& args, const CliOptions&) {
    QString secretKeyFile;
    QString update;
    qint64 number = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--secret-key" && i + 1 < args.size()) {
            secretKeyFile = args[++i];
        } else if (a == u"--number" && i + 1 < args.size()) {
            bool ok = false;
            number = args[++i].toLongLong(&ok);
            if (!ok || number < 1)
                return badUse(QStringLiteral("--number needs an update number above 0"), kUsage);
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return badUse(QStringLiteral("unknown option \"%1\"").arg(a), kUsage);
        } else if (update.isEmpty()) {
            update = a;
        } else {
            return badUse(QStringLiteral("one update file only"), kUsage);
        }
    }
    if (secretKeyFile.isEmpty() || number < 1 || update.isEmpty())
        return badUse(QStringLiteral("sign-update needs --secret-key FILE, --number N and the update file"),
                      kUsage);

    QByteArray keyText;
    QByteArray bytes;
    QString error;
    if (!keyFileIsPrivate(secretKeyFile, error) || !readWhole(secretKeyFile, keyText, error) ||
        !readWhole(update, bytes, error)) {
        printErr(error + u'\n');
        return ExitBadUse;
    }
    const Result<QByteArray> key = decodeUpdateSecretKey(keyText);
    keyText.fill('\0');
    if (!key.ok()) {
        printErr(secretKeyFile + QStringLiteral(": ") + key.failure->description + u'\n');
        return ExitBadUse;
    }
    const Result<QByteArray> signature = signUpdate(key.value, number, bytes);
    if (!signature.ok()) {
        printErr(signature.failure->description + u'\n');
        return ExitBadUse;
    }

    const QString sigPath = update + QStringLiteral(".sig");
    QSaveFile out(sigPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(encodeUpdateSignature(signature.value)) < 0 ||
        !out.commit()) {
        printErr(QStringLiteral("%1: %2\n").arg(sigPath, out.errorString()));
        return ExitBadUse;
    }
    // Read back what was written and check it with the key's public half, so a damaged key or a
    // change of the signed message is found here and not by every user's updater.
    QByteArray written;
    const QByteArray publicKey = updatePublicKeyOf(key.value);
    const Result<QByteArray> check =
        readWhole(sigPath, written, error) ? decodeUpdateSignature(written) : Result<QByteArray>{};
    if (!check.ok() || !verifyUpdate(publicKey, number, bytes, check.value)) {
        QFile::remove(sigPath);
        printErr(sigPath + QStringLiteral(": the signature does not verify with the key's public half\n"));
        return ExitBadUse;
    }
    printOut(sigPath + u'\n');
    return ExitFound;
}

// Registered by hand: the command name holds a hyphen.
const bool registered = registerCommand({"sign-update", kUsage, runSignUpdate});

} // namespace
} // namespace velora::cli
