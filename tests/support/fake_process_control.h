#pragma once

#include "platform/process_control.h"

#include <QMap>
#include <QStringList>
#include <optional>

namespace velora::test {

// Records the processes asked to terminate; answers from a table of "running" processes (id and
// executable name): a process whose name matches ignoring case is removed and true returned,
// unless `result` forces an answer.
class FakeProcessControl : public ProcessControl {
public:
    QStringList names;             // every executable name asked for, in order
    QList<qint64> pids;            // every process id asked for, in order
    QMap<qint64, QString> running; // process id -> executable name
    std::optional<bool> result;    // when set, the answer for every call

    bool terminate(qint64 pid, const QString& executableName) override {
        names << executableName;
        pids << pid;
        if (result)
            return *result;
        const auto found = running.constFind(pid);
        if (found == running.constEnd() || found->compare(executableName, Qt::CaseInsensitive) != 0)
            return false;
        running.erase(found);
        return true;
    }
};

} // namespace velora::test
