#pragma once

#include <QString>

namespace velora {

// Running processes of the same user.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // Terminates the process `pid` when it is another process of this user whose executable file
    // name equals `executableName` ignoring case, and returns once it is gone (SIGTERM, up to 5 s,
    // then SIGKILL). False when there is no such process (a process id taken over by another
    // program is left alone).
    virtual bool terminate(qint64 pid, const QString& executableName) = 0;
};

} // namespace velora
