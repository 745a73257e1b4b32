#include "platform/app_settings.h"

#include <QFile>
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
} // namespace

AppSettings::AppSettings()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Velora"), QStringLiteral("Velora"))),
      privileged_(::geteuid() == 0) {}

AppSettings::AppSettings(const QString& fileName)
    : settings_(std::make_unique<QSettings>(fileName, QSettings::IniFormat)), privileged_(::geteuid() == 0) {}

bool AppSettings::trustedByRoot() const {
    struct stat st {};
    if (::stat(QFile::encodeName(settings_->fileName()).constData(), &st) != 0)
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
        const QVariant stored = settings_->value(key);
        return stored.isValid() ? stored.toString() : fallback;
    }
    const QString variable = environmentVariableFor(key);
    if (!variable.isEmpty()) {
        // An empty variable counts as unset, so "VELORA_SERVER_URL= prog" does not blank the server.
        const QString fromEnvironment = qEnvironmentVariable(variable.toLatin1().constData());
        if (!fromEnvironment.isEmpty())
            return fromEnvironment;
    }
    const QVariant stored = settings_->value(key);
    if (!stored.isValid())
        return fallback;
    return stored.toString();
}

void AppSettings::setValue(const QString& key, const QString& value) {
    settings_->setValue(key, value);
    settings_->sync();
}

QString AppSettings::fileName() const {
    return settings_->fileName();
}

} // namespace velora
