#!/usr/bin/env bash
# Sets up, builds, and runs every test through CTest (offscreen, no display needed).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
build=${VELORA_BUILD_DIR:-$here/build}
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
