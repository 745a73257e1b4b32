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

    // Run by root (the default follows the effective user): the update signing key then comes only
    // from the built-in key or a settings file owned by root that no one else can write; the
    // environment and a user's file are ignored, as they would let a user pick what root runs.
    void setPrivileged(bool privileged) { privileged_ = privileged; }
    bool privileged() const { return privileged_; }

    // The environment variable that overrides a key, or "" when none does.
    static QString environmentVariableFor(const QString& key);
    // Where the values are stored.
    QString fileName() const;

private:
    bool trustedByRoot() const;
    QSettings& store() const;
    QString fileName_; // "" for the user's own file
    mutable std::unique_ptr<QSettings> settings_;
    bool privileged_;
};

} // namespace velora
