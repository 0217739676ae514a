#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, then configures and builds build/
# (and build-asan/ with --sanitize). Safe to run again: it only does what is missing.
set -euo pipefail

usage() {
  echo "usage: scripts/setup.sh [--sanitize]"
  echo "  --sanitize  also build build-asan/ with AddressSanitizer and UBSan"
}

sanitize=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "setup: unknown option '$arg'" >&2; usage >&2; exit 2 ;;
  esac
done

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev nlohmann-json3-dev libstb-dev
  libfmt-dev libcli11-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth mesa-utils libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
  dpkg-dev file
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: dpkg-query not found; this script needs Debian 12 (or a close relative)." >&2
  echo "setup: install these packages by hand: ${packages[*]}" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]]; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: missing packages: ${missing[*]}"
  install_cmd="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  if [[ "$(id -u)" != 0 ]]; then
    echo "setup: installing them needs root. Run:" >&2
    echo "  sudo sh -c '$install_cmd'" >&2
    echo "setup: then run this script again." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! apt-get update </dev/null ||
     ! apt-get install -y --no-install-recommends "${missing[@]}" </dev/null; then
    echo "setup: could not install the packages (network or apt sources?). The command was:" >&2
    echo "  $install_cmd" >&2
    exit 1
  fi
fi

jobs="$(nproc 2>/dev/null || echo 2)"

# configure_and_build DIR [cmake options...]: re-running cmake on an existing folder keeps it incremental
# and makes sure the options it was asked for hold there.
configure_and_build() {
  local dir="$1"; shift
  local cache="$dir/CMakeCache.txt"
  if [[ -f "$cache" ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo "setup: $dir/ was configured with another generator; remove it and run again." >&2
    exit 1
  fi
  echo "setup: configuring $dir/"
  # Unity builds compile each library's files in batches: about half the CPU time of a full build.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null
  echo "setup: building $dir/ with $jobs jobs"
  cmake --build "$dir" -j "$jobs"
}

configure_and_build build -DSTARLANE_SANITIZE=OFF
if ((sanitize)); then
  # Sanitizer runs want asserts on and line numbers in reports: -g1 and no NDEBUG. -O1, not -O0:
  # the sanitized tests run three times as fast (a small CI machine spends most of its time
  # there) and the reports still name the lines. No benchmarks (they are built once, in build/).
  configure_and_build build-asan -DSTARLANE_SANITIZE=ON -DSTARLANE_TESTS=ON -DSTARLANE_BENCHMARKS=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1"
fi
echo "setup: done"
