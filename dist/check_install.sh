#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks what a desktop looks for, then moves the installed
# tree elsewhere and runs the game from the root folder: it must find every picture it shows.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr" >/dev/null

test -x "$work/usr/bin/brindosa"
test -f "$work/usr/share/brindosa/media/main_menu/bg_new.png"
test -f "$work/usr/share/brindosa/fonts/BebasNeue-Bold.otf"
for size in 72 144 288; do test -f "$work/usr/share/icons/hicolor/${size}x${size}/apps/brindosa.png"; done
entry="$work/usr/share/applications/brindosa.desktop"
grep -qx "Exec=$work/usr/bin/brindosa" "$entry"
grep -qx "Icon=brindosa" "$entry"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi

mv "$work/usr" "$work/moved"
cd /
env -u BRINDOSA_RESOURCE_DIR BRINDOSA_BACKEND=headless SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" "$work/moved/bin/brindosa" 2>"$work/stderr" &
game=$!
sleep 4
kill -TERM "$game"
wait "$game"
if grep -q "missing picture" "$work/stderr"; then
  cat "$work/stderr" >&2
  exit 1
fi
test -f "$work/data/brindosa/data.db"
echo "installed, moved and ran from /"
