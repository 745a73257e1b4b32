#!/usr/bin/env bash
# Sets up, builds, and starts Velora on the sample data written next to the executable.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
build=${VELORA_BUILD_DIR:-$here/build}
exec "$build/bin/Velora" "$@"
