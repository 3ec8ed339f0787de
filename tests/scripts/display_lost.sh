#!/usr/bin/env bash
# Starts the game in a real window on its own X server, then stops the server under it: the game
# must end within a few seconds instead of waiting for a window system that is gone.
set -u
game=$1
command -v Xvfb >/dev/null || { echo "display lost: no Xvfb here"; exit 77; }
home=$(mktemp -d)
xpid= gpid=
cleanup() {
  [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill -KILL "$xpid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "display lost: $*" >&2; exit 1; }
export XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
unset BRINDOSA_BACKEND SDL_VIDEODRIVER
# The server picks a free display itself and writes its number, so runs side by side never
# share one.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" >"$home/xvfb" 2>&1 &
xpid=$!
n=
for _ in $(seq 1 100); do
  n=$(tr -dc 0-9 <"$home/display")
  [ -n "$n" ] && break
  sleep 0.05
done
[ -n "$n" ] || fail "Xvfb did not start ($(cat "$home/xvfb"))"
DISPLAY=":$n" "$game" >"$home/out" 2>"$home/err" &
gpid=$!
for _ in $(seq 1 200); do [ -e "$XDG_DATA_HOME/brindosa/data.db" ] && break; sleep 0.05; done
sleep 4
kill -0 "$gpid" 2>/dev/null || { cat "$home/err" >&2; fail "the game did not run"; }
kill "$xpid"
wait "$xpid" 2>/dev/null
xpid=
for _ in $(seq 1 100); do
  kill -0 "$gpid" 2>/dev/null || { gpid=; echo "display lost: the game ended"; exit 0; }
  sleep 0.05
done
fail "the game still runs 5 s after its display went ($(ps -o stat=,time= -p "$gpid"))"
