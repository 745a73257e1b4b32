/*
 * Abstract source of the current date and time; implementations supply now().
 */
#pragma once

#include <QDateTime>

namespace velora {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace velora
