#pragma once

#include <QString>

namespace velora {

// One running instance per program name.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // True when this process is now the only instance named `name` (held until the process ends).
    virtual bool acquire(const QString& name) = 0;
};

} // namespace velora
