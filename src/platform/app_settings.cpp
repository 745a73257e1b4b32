#include "platform/app_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

namespace velora {

namespace {
struct Override {
    const char* key;
    const char* variable;
};
constexpr Override kOverrides[] = {
    {"paths/data_root", "VELORA_DATA_ROOT"},
    {"server/base_url", "VELORA_SERVER_URL"},
    {"update/base_url", "VELORA_UPDATE_URL"},
    {"update/public_key", "VELORA_UPDATE_PUBLIC_KEY"},
};
const char kUpdateKey[] = "update/public_key";

// Earlier versions kept the user's values in Velora.ini instead of Velora.conf: they are taken over
// once, so no setting is lost, and the old file is left as it was. Never for root, whose settings
// file is trusted for the update key when root owns it: a copy made by root would lend a file the
// user wrote that trust.
void adoptEarlierFile(QSettings& settings) {
    const QString now = settings.fileName();
    if (!now.endsWith(QLatin1String(".conf")) || QFileInfo::exists(now))
        return;
    const QString earlier = now.chopped(5) + QLatin1String(".ini");
    if (!QFileInfo(earlier).isFile())
        return;
    QSettings old(earlier, QSettings::IniFormat);
    const QStringList keys = old.allKeys();
    for (const QString& key : keys)
        settings.setValue(key, old.value(key));
    if (!keys.isEmpty())
        settings.sync();
}
} // namespace

AppSettings::AppSettings() : privileged_(::geteuid() == 0) {}

AppSettings::AppSettings(const QString& fileName) : fileName_(fileName), privileged_(::geteuid() == 0) {}

// The file is found and read on the first value that is not overridden: a command whose values
// all come from the environment or the command line never reads it.
QSettings& AppSettings::store() const {
    if (settings_)
        return *settings_;
    if (!fileName_.isEmpty()) {
        settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
        return *settings_;
    }
    // The native format on Linux is the INI syntax in ~/.config/Velora/Velora.conf.
    settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Velora"), QStringLiteral("Velora"));
    if (!privileged_)
        adoptEarlierFile(*settings_);
    return *settings_;
}

bool AppSettings::trustedByRoot() const {
    struct stat st {};
    if (::stat(QFile::encodeName(store().fileName()).constData(), &st) != 0)
        return false;
    return st.st_uid == 0 && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

AppSettings::~AppSettings() = default;

QString AppSettings::environmentVariableFor(const QString& key) {
    for (const Override& o : kOverrides)
        if (key == QLatin1String(o.key))
            return QString::fromLatin1(o.variable);
    return {};
}

QString AppSettings::value(const QString& key, const QString& fallback) const {
    if (privileged_ && key == QLatin1String(kUpdateKey)) {
        if (!trustedByRoot())
            return fallback;
        const QVariant stored = store().value(key);
        return stored.isValid() ? stored.toString() : fallback;
    }
    const QString variable = environmentVariableFor(key);
    if (!variable.isEmpty()) {
        // An empty variable counts as unset, so "VELORA_SERVER_URL= prog" does not blank the server.
        const QString fromEnvironment = qEnvironmentVariable(variable.toLatin1().constData());
        if (!fromEnvironment.isEmpty())
            return fromEnvironment;
    }
    const QVariant stored = store().value(key);
    if (!stored.isValid())
        return fallback;
    return stored.toString();
}

void AppSettings::setValue(const QString& key, const QString& value) {
    store().setValue(key, value);
    store().sync();
}

QString AppSettings::fileName() const {
    return store().fileName();
}

} // namespace velora
