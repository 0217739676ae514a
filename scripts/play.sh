#!/usr/bin/env bash
# Sets up and builds, then starts the game. Arguments go to the game (see: starlane --help).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

game="$root/build/app/starlane"
if [[ ! -x "$game" ]]; then
  echo "play: $game was not built (the app target is missing from the build)." >&2
  exit 1
fi

# With no display, a virtual X server gives the window somewhere to live.
run_windowed() {
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$game" "$@"
  fi
  exec "$game" "$@"
}

run_windowed "$@"
