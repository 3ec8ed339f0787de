#!/usr/bin/env bash
# Starts the game headless, then a second copy on the same save: the second one must say so in
# one line and exit before it opens anything, and the first must play on.
set -u
game=$1
home=$(mktemp -d)
first=
cleanup() {
  [ -n "$first" ] && kill -KILL "$first" 2>/dev/null && wait "$first" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "second copy: $*" >&2; exit 1; }
export XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export BRINDOSA_BACKEND=headless SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
save="$XDG_DATA_HOME/brindosa/data.db"

"$game" >"$home/first.out" 2>"$home/first.err" &
first=$!
for _ in $(seq 1 400); do
  [ -s "$save" ] && break
  sleep 0.05
done
[ -s "$save" ] || fail "the first copy never opened its save"

"$game" >"$home/second.out" 2>"$home/second.err"
rc=$?
[ "$rc" -eq 1 ] || fail "the second copy ended with $rc, not 1"
lines=$(wc -l <"$home/second.err")
[ "$lines" -eq 1 ] || { cat "$home/second.err" >&2; fail "the second copy wrote $lines lines, not one"; }
grep -q "already running" "$home/second.err" || fail "no word of the running copy: $(cat "$home/second.err")"
kill -0 "$first" 2>/dev/null || { cat "$home/first.err" >&2; fail "the first copy is gone"; }
echo "second copy: refused as it should be"
