#pragma once

#include "platform/single_instance.h"

#include <QHash>
#include <QStringList>

namespace velora::test {

// Answers `acquire` from a script and records the names asked for; `holders` says which process
// holds which name.
class FakeSingleInstance : public SingleInstance {
public:
    QStringList names;
    bool result = true; // false: another instance is running
    QHash<QString, qint64> holders;

    bool acquire(const QString& name) override {
        names << name;
        return result;
    }
    qint64 holder(const QString& name) override { return holders.value(name); }
};

} // namespace velora::test
