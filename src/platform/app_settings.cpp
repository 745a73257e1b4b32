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

AppSettings::AppSettings() : privileged_(::geteuid() == 0) {}

AppSettings::AppSettings(const QString& fileName) : fileName_(fileName), privileged_(::geteuid() == 0) {}

// The file is found and read on the first value that is not overridden: a command whose values
// all come from the environment or the command line never reads it.
QSettings& AppSettings::store() const {
    if (!settings_)
        settings_ = fileName_.isEmpty()
                        ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                      QStringLiteral("Velora"), QStringLiteral("Velora"))
                        : std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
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
