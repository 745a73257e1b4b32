#include "platform/app_settings.h"

#include <QProcessEnvironment>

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
} // namespace

AppSettings::AppSettings()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Velora"), QStringLiteral("Velora"))) {}

AppSettings::AppSettings(const QString& fileName)
    : settings_(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

AppSettings::~AppSettings() = default;

QString AppSettings::environmentVariableFor(const QString& key) {
    for (const Override& o : kOverrides)
        if (key == QLatin1String(o.key))
            return QString::fromLatin1(o.variable);
    return {};
}

QString AppSettings::value(const QString& key, const QString& fallback) const {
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
