#pragma once

#include <QString>
#include <QUrl>

namespace velora {

// The values the program leaves to the installation, each with its default. The production
// implementation reads the user's settings file, each key overridable by an environment variable.
class Settings {
public:
    virtual ~Settings() = default;
    // Raw access by key (for example "server/base_url"); returns fallback when unset.
    virtual QString value(const QString& key, const QString& fallback = {}) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;

    QUrl serverUrl() const;            // server/base_url, VELORA_SERVER_URL
    QUrl updateUrl() const;            // update/base_url, VELORA_UPDATE_URL
    QString updatePublicKey() const;   // update/public_key, VELORA_UPDATE_PUBLIC_KEY (base64)
    QString userName() const;          // user/name (HizmeteOzelIsim)
    QString makerWeb() const;          // maker/web
    QString makerPhone() const;        // maker/phone
    QString makerFax() const;          // maker/fax
    int reachabilityTimeoutMs() const; // server/reachability_timeout_ms, default 3000
    int requestTimeoutMs() const;      // server/timeout_ms, default 10000
    QString dataRootSetting() const;   // paths/data_root, VELORA_DATA_ROOT ("" when unset)
    // paths/export_folder: where spreadsheet exports are written; default <Documents>/Velora/.
    // Always ends with "/".
    QString exportFolder() const;
    // paths/save_folder: where the save dialog of an export opens when no program on the desktop
    // opens .xlsx files; default the user's documents folder (XDG). Always ends with "/".
    QString saveFolder() const;
};

} // namespace velora
