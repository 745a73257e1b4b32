#pragma once

#include "platform/settings.h"

#include <QHash>
#include <QSettings>
#include <QString>
#include <memory>

namespace velora {

// The user's settings file (~/.config/Velora/Velora.conf), each documented key overridable by an
// environment variable so administrators and tests can point the program elsewhere.
class AppSettings : public Settings {
public:
    // The user's own settings file.
    AppSettings();
    // A given settings file (INI format).
    explicit AppSettings(const QString& fileName);
    ~AppSettings() override;

    QString value(const QString& key, const QString& fallback = {}) const override;
    void setValue(const QString& key, const QString& value) override;

    // The environment variable that overrides a key, or "" when none does.
    static QString environmentVariableFor(const QString& key);
    // Where the values are stored.
    QString fileName() const;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace velora
