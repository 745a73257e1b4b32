#pragma once

#include <QString>

namespace velora {

// One running instance per program name.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // True when this process is now the only instance named `name` (held until the process ends).
    virtual bool acquire(const QString& name) = 0;
    // Process id of the instance that holds `name`, 0 when no process holds it.
    virtual qint64 holder(const QString& name) = 0;
};

// The instance name of a program working on a data root: one instance per program and data tree,
// so two sessions on two trees run side by side and the updater of a tree finds the program that
// works on that tree. The same folder gives the same name however it is written (symbolic links,
// a trailing "/", "..").
QString instanceName(const QString& program, const QString& dataRoot);

} // namespace velora
