#pragma once

#include "platform/process_control.h"

#include <QList>
#include <QString>

namespace velora {

// Running processes read from /proc; only processes of the same user are looked at or signalled.
class ProcProcessControl : public ProcessControl {
public:
    // graceMs: how long a process gets to end after SIGTERM before it is killed.
    explicit ProcProcessControl(int graceMs = 5000);

    bool terminate(qint64 pid, const QString& executableName) override;

    // Process ids of the same user (this process excepted) whose executable file name equals
    // `executableName` ignoring case; a trailing ".exe" on either side is ignored, so the names of
    // the Windows programs keep working. Ascending by id.
    static QList<qint64> findByName(const QString& executableName);
    // True while the process exists and is not a zombie.
    static bool isRunning(qint64 pid);

private:
    int graceMs_;
};

} // namespace velora
