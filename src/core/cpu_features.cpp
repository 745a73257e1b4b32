#include "core/cpu_features.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace velora {

bool cpuHasAvx2() {
#if defined(__x86_64__)
    static const bool yes = [] {
        if (__get_cpuid_max(0, nullptr) < 7)
            return false;
        unsigned a = 0, b = 0, c = 0, d = 0;
        __cpuid(1, a, b, c, d);
        if (!(c & bit_OSXSAVE) || !(c & bit_AVX))
            return false;
        // The system must save the vector registers on a task switch (XCR0: SSE and AVX state).
        unsigned low = 0, high = 0;
        __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        if ((low & 6u) != 6u)
            return false;
        __cpuid_count(7, 0, a, b, c, d);
        return (b & bit_AVX2) != 0;
    }();
    return yes;
#else
    return false;
#endif
}

} // namespace velora
