#include "update/updater_steps.h"

#include "core/paths.h"
#include "shell/server_pages.h"
#include "update/update_check.h"
#include "update/update_signature.h"

#include <QFile>
#include <QFileInfo>

namespace velora {

namespace {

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

} // namespace

bool isAutoCommandLine(const QStringList& arguments) {
    return arguments.size() == 1 && arguments.front() == QLatin1String("/auto");
}

Result<QString> readInstalledUpdateField(const QString& updaterFolder) {
    Result<QString> result;
    const Result<InstalledUpdate> record =
        readInstalledUpdateFile(resolvePath(updaterFolder, QString::fromLatin1(kInstalledRecordName)), 1);
    result.failure = record.failure;
    result.value = record.value.number.trimmed();
    return result;
}

std::optional<QString> newestUpdateFromStatus(const HttpText& answer) {
    if (!answer.ok || answer.status < 200 || answer.status > 299)
        return std::nullopt;
    const QString text = answer.text.trimmed();
    if (!text.startsWith(QLatin1Char('1')))
        return std::nullopt;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    const qsizetype next = text.indexOf(QLatin1Char('-'), dash + 1);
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
    return QUrl(updateProgramUrl(updateHost, number).toString() + QStringLiteral(".sig"));
}

Result<QString> installVerifiedUpdate(const QString& downloadedPath, qint64 number,
                                      const QByteArray& signatureText, const QString& publicKeyBase64) {
    Result<QString> result;
    auto refuse = [&](int error, const QString& description) {
        QFile::remove(downloadedPath);
        result.failure = updateFailure(error, downloadedPath, description);
        return result;
    };

    // Read once: the bytes checked are the bytes written back and started.
    QByteArray bytes;
    {
        QFile in(downloadedPath);
        if (!in.open(QIODevice::ReadOnly))
            return refuse(ErrFileNotFound, in.errorString());
        bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return refuse(ErrFileAccess, in.errorString());
    }
    const Result<QByteArray> key = decodeUpdatePublicKey(publicKeyBase64);
    if (!key.ok())
        return refuse(key.failure->number, key.failure->description);
    const Result<QByteArray> signature = decodeUpdateSignature(signatureText);
    if (!signature.ok())
        return refuse(signature.failure->number, signature.failure->description);
    if (!verifyUpdate(key.value, number, bytes, signature.value))
        return refuse(ErrTypeMismatch, QStringLiteral("The update is not signed by the maker."));

    // Nothing else may have put the file there: remove what was downloaded and create the
    // program afresh (exclusive create, owner-only permissions) from the verified bytes.
    if (!QFile::remove(downloadedPath))
        return refuse(ErrFileAccess, QStringLiteral("The downloaded file cannot be replaced."));
    QFile out(downloadedPath);
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        return refuse(ErrFileAccess, out.errorString());
    const bool written = out.write(bytes) == bytes.size() && out.flush() && out.setPermissions(ownerOnly);
    const QString writeError = out.errorString();
    out.close();
    if (!written || out.error() != QFileDevice::NoError)
        return refuse(ErrFileAccess, writeError);
    result.value = downloadedPath;
    return result;
}

} // namespace velora
