#pragma once

#include <QString>

namespace velora {

// Running processes of the same user.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // Terminates the first process (other than this one) whose executable file name equals
    // `executableName` ignoring case, and returns once it is gone (SIGTERM, up to 5 s, then
    // SIGKILL). False when no such process was found.
    virtual bool terminateFirstByName(const QString& executableName) = 0;
};

} // namespace velora
