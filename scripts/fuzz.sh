#!/usr/bin/env bash
# A bounded libFuzzer run of the save-file reader: scripts/fuzz.sh [SECONDS] (default 30).
# Builds only the fuzz target with clang in build-fuzz/; a crash fails the run and leaves the
# input in build-fuzz/ (see tools/fuzz/README.md for keeping it as a regression case).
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
cmake --build build-fuzz --target save_file_fuzz
mkdir -p build-fuzz/corpus
echo "fuzz: save_file_fuzz for ${seconds}s"
(cd build-fuzz && ./tools/fuzz/save_file_fuzz corpus "$root/tests/progress/corpus" \
  -max_total_time="$seconds" -print_final_stats=1 2>fuzz.log) || {
  tail -n 40 build-fuzz/fuzz.log >&2
  echo "fuzz: the reader crashed; the input is in build-fuzz/" >&2
  exit 1
}
grep -E "stat::number_of_executed_units|Done" build-fuzz/fuzz.log | tail -n 2
