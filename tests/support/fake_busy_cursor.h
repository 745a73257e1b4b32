#pragma once

#include "platform/busy_cursor.h"

namespace velora::test {

// Counts busy-pointer calls; `depth` is 0 when the normal pointer is back.
class FakeBusyCursor : public BusyCursor {
public:
    int depth = 0;
    int begins = 0;
    int ends = 0;

    void begin() override {
        ++depth;
        ++begins;
    }
    void end() override {
        --depth;
        ++ends;
    }
    bool everShown() const { return begins > 0; }
    bool restored() const { return depth == 0; }
};

} // namespace velora::test
