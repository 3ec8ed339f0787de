#!/usr/bin/env bash
# Starts the game in a real window on a display without a GPU (Xvfb): it must draw on the window
# surface without any OpenGL library in the process, keep that answer in its cache folder, and
# read it from there on the next start. Forced onto the GPU renderer, OpenGL is loaded (so the
# check of the mapped libraries sees what it looks for).
set -u
game=$1
command -v xvfb-run >/dev/null || { echo "renderer choice: no xvfb-run here"; exit 77; }
# Every start runs on one X server: the display is part of what the kept answer depends on.
if [ -z "${RENDERER_CHOICE_DISPLAY_UP:-}" ]; then
  RENDERER_CHOICE_DISPLAY_UP=1 exec xvfb-run -a "$0" "$@"
fi
home=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "renderer choice: $*" >&2; exit 1; }
export XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" SDL_AUDIODRIVER=dummy
unset BRINDOSA_BACKEND BRINDOSA_RENDERER SDL_VIDEODRIVER
cache="$XDG_CACHE_HOME/brindosa/renderer"
gl='libGL\.so|libGLX|libEGL|libLLVM|_dri\.so|libgallium'

# Runs the game until its window has drawn for a while, then prints the OpenGL libraries mapped
# into it.
mapped() {
  rm -f "$home/maps"
  "$game" >"$home/out" 2>"$home/err" &
  pid=$!
  for _ in $(seq 1 200); do [ -e "$XDG_DATA_HOME/brindosa/data.db" ] && break; sleep 0.05; done
  sleep 1.5
  cp "/proc/$pid/maps" "$home/maps" 2>/dev/null
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  [ -s "$home/maps" ] || { cat "$home/err" >&2; fail "the game did not run"; }
  grep -E "$gl" "$home/maps" | awk '{print $6}' | sort -u
}

libs=$(mapped)
[ -z "$libs" ] || fail "OpenGL loaded on a display without a GPU: $libs"
[ -f "$cache" ] || fail "no answer kept in $cache"
tail -n 1 "$cache" | grep -qx 'answer=software\|answer=none' || fail "kept answer: $(tail -n 1 "$cache")"
before=$(stat -c '%i %Y' "$cache")

libs=$(mapped)
[ -z "$libs" ] || fail "OpenGL loaded on the second start: $libs"
[ "$(stat -c '%i %Y' "$cache")" = "$before" ] || fail "the second start asked again"

if ldconfig -p | grep -q 'libGL\.so\.1'; then
  libs=$(BRINDOSA_RENDERER=gpu mapped)
  [ -n "$libs" ] || fail "forced onto the GPU renderer, no OpenGL library is mapped"
fi
echo "renderer choice: surface without OpenGL, answer kept"
