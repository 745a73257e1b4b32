#pragma once

#include "platform/busy_cursor.h"

namespace velora {

// The application-wide wait pointer (QGuiApplication's override cursor).
class OverrideBusyCursor : public BusyCursor {
public:
    void begin() override;
    void end() override;
};

} // namespace velora
