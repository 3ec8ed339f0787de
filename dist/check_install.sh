#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks what a desktop looks for, then moves the installed
# tree elsewhere and starts the game from the root folder through the desktop entry's Exec, as a
# launcher does: it must start the moved game and find every picture it shows.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr" >/dev/null

test -x "$work/usr/bin/brindosa"
test -f "$work/usr/share/brindosa/media/main_menu/bg_new.png"
test -f "$work/usr/share/brindosa/fonts/BebasNeue-Bold.otf"
for size in 72 144 288; do test -f "$work/usr/share/icons/hicolor/${size}x${size}/apps/brindosa.png"; done
# The installed program carries no symbol table and no debug information.
if command -v readelf >/dev/null; then
  if readelf -S --wide "$work/usr/bin/brindosa" | grep -qE '\.(symtab|debug_info)'; then
    echo "the installed program is not stripped" >&2
    exit 1
  fi
fi
entry="$work/usr/share/applications/brindosa.desktop"
grep -qx "Icon=brindosa" "$entry"
if grep -q "$work" "$entry"; then
  echo "the desktop entry names the place it was installed to:" >&2
  grep "$work" "$entry" >&2
  exit 1
fi
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi

mv "$work/usr" "$work/moved"
entry="$work/moved/share/applications/brindosa.desktop"
# The Exec value as a launcher reads it: the value's escape "\\" undone (the entry uses no other),
# %k the entry's own path, then the words split and unquoted as in a shell.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/\\\\/\\/g')
exec_line=${exec_line//%k/$(printf '%q' "$entry")}
eval "set -- $exec_line"
cd /
# No other copy of the game on PATH to fall back on.
env -u BRINDOSA_RESOURCE_DIR PATH=/usr/bin:/bin BRINDOSA_BACKEND=headless SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" "$@" 2>"$work/stderr" &
game=$!
sleep 4
kill -TERM "$game"
wait "$game"
if grep -q "missing picture" "$work/stderr"; then
  cat "$work/stderr" >&2
  exit 1
fi
if [[ ! -f "$work/data/brindosa/data.db" ]]; then
  echo "the desktop entry did not start the moved game:" >&2
  cat "$work/stderr" >&2
  exit 1
fi
echo "installed, moved and started from / through the desktop entry"
