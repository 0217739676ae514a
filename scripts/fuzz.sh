#!/usr/bin/env bash
# Bounded libFuzzer runs of the save-file reader and of the scene and template reader:
# scripts/fuzz.sh [SECONDS] (default 30, each). Builds only the fuzz targets with clang in
# build-fuzz/; a crash fails the run and leaves the input in build-fuzz/ (see
# tools/fuzz/README.md for keeping it as a regression case).
set -euo pipefail
seconds="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found; run scripts/setup.sh first" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTARLANE_FUZZ=ON -DSTARLANE_TESTS=OFF -DSTARLANE_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target save_file_fuzz content_fuzz

# fuzz NAME SEED-FOLDER...: the first folder collects what the fuzzer finds.
fuzz() {
  local name="$1"
  shift
  mkdir -p "build-fuzz/corpus-$name"
  echo "fuzz: $name for ${seconds}s"
  (cd build-fuzz && "./tools/fuzz/$name" "corpus-$name" "$@" \
    -max_total_time="$seconds" -print_final_stats=1 2>"$name.log") || {
    tail -n 40 "build-fuzz/$name.log" >&2
    echo "fuzz: $name crashed; the input is in build-fuzz/" >&2
    return 1
  }
  grep -E "stat::number_of_executed_units|Done" "build-fuzz/$name.log" | tail -n 2
}
status=0
fuzz save_file_fuzz "$root/tests/progress/corpus" || status=1
fuzz content_fuzz "$root/content/scenes" "$root/content/templates" || status=1
exit "$status"
