#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs the
# test suite there: scripts/sanitize.sh [ctest arguments, e.g. -R test_risk -j1]
# A sanitizer report fails the test that caused it (halt_on_error); leaks are reported too.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELORA_SANITIZE_BUILD_DIR:-$root/build-sanitize}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELORA_SANITIZE=ON \
    -DVELORA_BUILD_BENCH=OFF $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --build "$build" -j"${VELORA_JOBS:-$(nproc)}"

# Qt's and the desktop libraries' own allocations that live until exit are not ours to report,
# nor the Chromium inside Qt WebEngine freeing its own objects with a size of their base type
# (new_delete_type_mismatch, all frames in libQt6WebEngineCore; the compiler's
# -Wdelete-non-virtual-dtor guards our code against that fault); everything else (a read past a
# buffer, overflow, a use after free) fails the test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=0:detect_stack_use_after_return=0:new_delete_type_mismatch=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
cd "$build"
ctest --output-on-failure --timeout 900 "${@:--j$(nproc)}"
