#!/usr/bin/env bash
# install_test.sh BUILD_DIR WORK_DIR: installs the build into a fresh prefix and builds the Debian
# package, unpacks it into a fresh root and plays there, away from the source tree, with none of
# the test environment's hints about where the content is.
set -euo pipefail
build=$1 work=$2
rm -rf "$work"; mkdir -p "$work"
fail() { echo "install test: $*" >&2; exit 1; }

# 1. cmake --install into a fresh prefix: everything a packager expects is placed.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/starlane share/starlane/content/scenes/ProvingGround.json share/starlane/fonts/DejaVuSans.ttf \
         share/applications/starlane.desktop share/icons/hicolor/256x256/apps/starlane.png; do
  [[ -f $work/prefix/$f ]] || fail "cmake --install did not place $f"
done
grep -qx 'Exec=starlane' "$work/prefix/share/applications/starlane.desktop" || fail "desktop entry has no Exec=starlane"

# 2. The Debian package, with its dependencies declared and present on this machine.
(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/pkg/starlane_*.deb) || fail "cpack made no package"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libepoxy0 libbullet libfmt libgl1; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# Every dependency (one of each alternative) is installed, so the package installs as it is.
IFS=',' read -ra groups <<<"$depends"
for g in "${groups[@]}"; do
  ok=0
  IFS='|' read -ra alts <<<"$g"
  for a in "${alts[@]}"; do
    name=$(awk '{print $1}' <<<"$a")
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null) == installed ]] && ok=1
  done
  ((ok)) || fail "dependency not installed here: $g"
done
dpkg-deb -x "$deb" "$work/root"
# A scene only the installed copies have: found only if the game reads its installed content,
# not the source tree it was built from.
for share in "$work/root/usr/share/starlane" "$work/prefix/share/starlane"; do
  cp "$share/content/scenes/ProvingGround.json" "$share/content/scenes/InstalledOnly.json"
done

# 3. The unpacked game runs from anywhere and finds its content and font by itself.
for exe in "$work/root/usr/bin/starlane" "$work/prefix/bin/starlane"; do
  out=$(cd / && env -u STARLANE_CONTENT "$exe" --headless --scene InstalledOnly --frames 120 \
          --data-dir "$work/data" --log - 2>&1) || fail "$exe did not run headless: $out"
  grep -q "Start Ship()" <<<"$out" || fail "$exe ran, but the proving ground did not start: $out"
done
if command -v xvfb-run >/dev/null 2>&1; then
  (cd / && env -u STARLANE_CONTENT xvfb-run -a -s '-screen 0 640x360x24' "$work/root/usr/bin/starlane" \
     --scene InstalledOnly --data-dir "$work/data" --screenshot "$work/shot.png" --at-frame 5 >/dev/null 2>&1) ||
    fail "the unpacked game did not draw a window"
  [[ -s $work/shot.png ]] || fail "no screenshot from the unpacked game"
fi
echo "install test: passed ($deb)"
