#pragma once

#include "platform/settings.h"

#include <QHash>
#include <QString>

namespace velora::test {

// Settings held in memory; unset keys give the caller's fallback (the defaults).
class FakeSettings : public Settings {
public:
    QHash<QString, QString> values;

    QString value(const QString& key, const QString& fallback = {}) const override {
        return values.value(key, fallback);
    }
    void setValue(const QString& key, const QString& value) override { values.insert(key, value); }
};

} // namespace velora::test
