#pragma once

namespace velora {

// Whether the processor and the system run AVX2 code (false off x86-64). Asked on first use only:
// the compiler's own check is set up when the program starts, with a row of CPUID instructions,
// and on a virtual machine each of them is a trip to the hypervisor (about 13 µs here), paid by
// every run of the command line whether it searches or not.
bool cpuHasAvx2();

} // namespace velora
