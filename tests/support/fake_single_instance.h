#pragma once

#include "platform/single_instance.h"

#include <QStringList>

namespace velora::test {

// Answers `acquire` from a script and records the names asked for.
class FakeSingleInstance : public SingleInstance {
public:
    QStringList names;
    bool result = true; // false: another instance is running

    bool acquire(const QString& name) override {
        names << name;
        return result;
    }
};

} // namespace velora::test
