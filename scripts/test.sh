#!/usr/bin/env bash
# Sets up and builds, then runs every test in build/ (and in build-asan/ with --sanitize).
# Further arguments go to ctest, e.g. scripts/test.sh -R math_tests
set -euo pipefail

sanitize=0
ctest_args=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    *) ctest_args+=("$arg") ;;
  esac
done

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ((sanitize)); then scripts/setup.sh --sanitize; else scripts/setup.sh; fi

jobs="$(nproc 2>/dev/null || echo 2)"
dirs=(build)
((sanitize)) && dirs+=(build-asan)

# Every check runs even after a failure, so one run shows all of them. Formatting first: cheap.
failed=()
if ! scripts/format.sh --check; then
  failed+=(format)
fi
for dir in "${dirs[@]}"; do
  echo "test: running the tests in $dir/"
  if ! ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" \
       ${ctest_args[@]+"${ctest_args[@]}"}; then
    failed+=("$dir")
  fi
done

# The sanitized run also fuzzes the save-file and the content readers for a bounded time.
if ((sanitize)) && ! scripts/fuzz.sh 30; then
  failed+=(build-fuzz)
fi

if ((${#failed[@]})); then
  echo "test: FAILED in ${failed[*]}" >&2
  exit 1
fi
echo "test: all tests passed in ${dirs[*]}"
