#!/usr/bin/env bash
# Photographs the game as a player sees it (the README's pictures): the planet's main menu, a
# station in flight, the planet selector and the jet hangar, each from a fresh save.
#   scripts/screenshots.sh [OUTDIR]     (default: docs/screenshots)
# It builds first; without a display it runs the window under xvfb-run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/screenshots}")"
size="${SCREENSHOT_SIZE:-1280x720}"
game="$root/build/app/starlane"

"$root/scripts/setup.sh" >/dev/null
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

xrun=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  xrun=(xvfb-run -a -s "-screen 0 ${size}x24")
fi

# shot NAME FRAME SCENE [OPTION ...]: the scene opened on an empty save, photographed after
# FRAME; the options go to the game.
shot() {
  local name=$1 frame=$2 scene=$3
  shift 3
  local data="$work/$name"
  mkdir -p "$data"
  SDL_AUDIODRIVER=dummy "${xrun[@]}" "$game" --scene "$scene" --size "$size" \
    --data-dir "$data" --screenshot "$out/$name.png" --at-frame "$frame" "$@" \
    >"$work/$name.log" 2>&1 || {
    echo "screenshots: $name failed:" >&2
    tail -n 20 "$work/$name.log" >&2
    exit 1
  }
  echo "screenshots: $out/$name.png"
}

# script NAME LINE ...: writes a script file of those lines and prints its path.
script() {
  local file="$work/$1.script"
  shift
  printf '%s\n' "$@" >"$file"
  echo "$file"
}

shot main-menu 90 Planet_1
# The autopilot presses Play and the hint's Start as a player would, then flies.
shot flight 1500 Planet_1 --autopilot
shot selector 90 Levels
shot hangar 90 Jets --script "$(script hangar "30 click Canvas/Next")"
