/*
 * Turns raw keys read through the abstract value() into typed settings. Each getter names its key
 * and default, so storage and environment overrides stay with the implementation of value().
 * Timeouts pass through positiveInt, and the two folder getters fill in a documents-based default,
 * clean the path and end it with exactly one slash.
 */
#include "platform/settings.h"

#include <QDir>
#include <QStandardPaths>

namespace velora {

namespace {
// Placeholders under the reserved "example" domain until the maker's hosts are known.
const char kDefaultServer[] = "https://www.velora.example/";
const char kDefaultUpdateHost[] = "https://guncelleme.velora.example";
// The maker's Ed25519 update-signing public key (base64); its secret half never enters the repository.
const char kDefaultUpdatePublicKey[] = "kfPgz3zQoB6a2H/cyEjbFDhcKQzpKFX8n95g297hdVI=";

// Trims, then accepts only a whole number above zero: "  2500 " gives 2500, while "0", "-5", "3s"
// or an unset key's "" give fallback.
int positiveInt(const QString& text, int fallback) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v > 0 ? v : fallback;
}
} // namespace

QUrl Settings::serverUrl() const {
    return QUrl(value(QStringLiteral("server/base_url"), QString::fromLatin1(kDefaultServer)));
}
QUrl Settings::updateUrl() const {
    return QUrl(value(QStringLiteral("update/base_url"), QString::fromLatin1(kDefaultUpdateHost)));
}
QString Settings::updatePublicKey() const {
    return value(QStringLiteral("update/public_key"), QString::fromLatin1(kDefaultUpdatePublicKey));
}
QString Settings::userName() const {
    return value(QStringLiteral("user/name"));
}
QString Settings::makerWeb() const {
    return value(QStringLiteral("maker/web"), QStringLiteral("www.velora.example"));
}
QString Settings::makerPhone() const {
    return value(QStringLiteral("maker/phone"), QStringLiteral("0 (212) 000 00 00"));
}
QString Settings::makerFax() const {
    return value(QStringLiteral("maker/fax"), QStringLiteral("0 (212) 000 00 01"));
}
// An unset or unusable key yields 3000 through positiveInt.
int Settings::reachabilityTimeoutMs() const {
    return positiveInt(value(QStringLiteral("server/reachability_timeout_ms")), 3000);
}
int Settings::requestTimeoutMs() const {
    return positiveInt(value(QStringLiteral("server/timeout_ms")), 10000);
}
QString Settings::dataRootSetting() const {
    return value(QStringLiteral("paths/data_root"));
}

// cleanPath collapses "//" and ".." and drops a trailing slash, so "/data/exports//" becomes
// "/data/exports" and then gets its single "/" back; an empty setting gives <Documents>/Velora/.
QString Settings::exportFolder() const {
    QString folder = value(QStringLiteral("paths/export_folder"));
    if (folder.isEmpty())
        folder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Velora");
    folder = QDir::cleanPath(folder);
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString Settings::saveFolder() const {
    QString folder = value(QStringLiteral("paths/save_folder"));
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    folder = QDir::cleanPath(folder);
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace velora
