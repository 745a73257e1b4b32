#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then makes the Debian package with CPack:
# build/velora_<version>_<arch>.deb (or under $VELORA_BUILD_DIR). Install it with
#   sudo apt install ./build/velora_*.deb
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELORA_BUILD_DIR:-$here/build}
"$here/scripts/setup.sh"
rm -f "$build"/velora_*.deb
cmake --build "$build" --target package
ls -1 "$build"/velora_*.deb
