#pragma once

#include "platform/clock.h"

namespace velora {

// The computer's local time.
class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace velora
