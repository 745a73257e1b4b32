/*
 * Names a lock after a program and a data folder by hashing the folder's resolved path, so equal
 * folders give equal names.
 */
#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace velora {

QString instanceName(const QString& program, const QString& dataRoot) {
    QString folder = QFileInfo(dataRoot).canonicalFilePath();
    if (folder.isEmpty()) // not there (yet): the cleaned absolute path
        folder = QDir::cleanPath(QDir(dataRoot).absolutePath());
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256);
    // Keeps the first 16 hex digits (64 bits) of the SHA-256, giving "<program>-" plus 16 hex
    // characters.
    return program + u'-' + QString::fromLatin1(digest.toHex().left(16));
}

} // namespace velora
