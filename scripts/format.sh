#!/usr/bin/env bash
# Formats the C++ sources with the repo's .clang-format (Debian 12's clang-format 14, the one
# setup installs: other versions format a little differently).
#   scripts/format.sh           format every tracked C++ file in place
#   scripts/format.sh --check   change nothing; list the files that differ and fail if any do
#   scripts/format.sh FILE...   format just these
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

check=0
files=()
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) files+=("$arg") ;;
  esac
done

if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format not found (scripts/setup.sh installs it)" >&2
  exit 1
fi

if ((${#files[@]} == 0)); then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
  else
    mapfile -t files < <(find app engine game tests tools -name '*.cpp' -o -name '*.h' | sort)
  fi
fi

if ((!check)); then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc 2>/dev/null || echo 2)" clang-format -i
  exit 0
fi

# One file a call so the list names each one that differs; in parallel, it takes about a second.
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc 2>/dev/null || echo 2)" -I{} sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} |
  sort)
if ((${#differ[@]})); then
  echo "format: ${#differ[@]} file(s) differ from .clang-format; run scripts/format.sh (or clang-format -i FILE):" >&2
  printf '  %s\n' "${differ[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files formatted as .clang-format says"
