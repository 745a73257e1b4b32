#pragma once

#include "platform/process_control.h"

#include <QStringList>
#include <optional>

namespace velora::test {

// Records the names asked to terminate; answers from a list of "running" executables (the first
// match, ignoring case, is removed and true returned) unless `result` forces an answer.
class FakeProcessControl : public ProcessControl {
public:
    QStringList names;          // every name asked for, in order
    QStringList running;        // executable names that count as running
    std::optional<bool> result; // when set, the answer for every call

    bool terminateFirstByName(const QString& executableName) override {
        names << executableName;
        if (result)
            return *result;
        for (qsizetype i = 0; i < running.size(); ++i) {
            if (running.at(i).compare(executableName, Qt::CaseInsensitive) == 0) {
                running.removeAt(i);
                return true;
            }
        }
        return false;
    }
};

} // namespace velora::test
