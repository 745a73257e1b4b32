#!/usr/bin/env bash
# Runs one libFuzzer target for a while: scripts/fuzz.sh TARGET SECONDS
#   TARGET: record_reader | text_rules | meursing | dictionary | risk_records | rate_records |
#           archive | btb | tariff_chapter | suggest_text | code_list | document_text
# Builds with clang in build-fuzz/ (installing clang and its fuzzer runtime when missing), starts
# from the committed corpus in fuzz/corpus/TARGET, keeps what it learns in build-fuzz/corpus-TARGET
# and writes any crashing input to build-fuzz/crashes-TARGET/.
set -euo pipefail
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get install -y clang libclang-rt-14-dev
fi

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVELORA_FUZZ=ON \
    $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --build "$build" -j2 --target "fuzz_$target"

work="$build/corpus-$target"
crashes="$build/crashes-$target"
mkdir -p "$work" "$crashes"
# -max_len leaves room for the 100 000-character fields of the corpus; -timeout is generous because
# on a loaded machine the sanitizer's allocator alone has stalled one run for over 10 s.
exec "$build/bin/fuzz_$target" "$work" "$root/fuzz/corpus/$target" \
  -max_total_time="$seconds" -max_len=210000 -timeout=30 -rss_limit_mb=2048 \
  -artifact_prefix="$crashes/" -print_final_stats=1
