#!/usr/bin/env bash
# Checks that the per-file filters of a layer's test program, one a line in the given file, pick
# every test of the program exactly once.
#   suite_filters.sh PROGRAM FILTERS_FILE
set -euo pipefail
program=$1
filters=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# GoogleTest lists a suite as "Suite." on a line of its own and its tests indented below it, each
# perhaps followed by a comment that names its parameter.
names() {
  "$program" --gtest_list_tests "$@" | awk '
    /^[^ ]/ { suite = $1; next }
    /^  /   { print suite $1 }'
}

names > "$work/all"
[ -s "$work/all" ] || { echo "suite filters: $program lists no tests" >&2; exit 1; }
: > "$work/picked"
while IFS= read -r filter; do
  [ -n "$filter" ] || continue
  names --gtest_filter="$filter" >> "$work/picked"
done < "$filters"

status=0
sort "$work/all" > "$work/all.sorted"
sort "$work/picked" > "$work/picked.sorted"
twice=$(uniq -d "$work/picked.sorted")
if [ -n "$twice" ]; then
  echo "suite filters: picked by more than one file's entry:" >&2
  echo "$twice" >&2
  status=1
fi
missed=$(sort -u "$work/picked.sorted" | comm -23 "$work/all.sorted" -)
if [ -n "$missed" ]; then
  echo "suite filters: picked by no file's entry:" >&2
  echo "$missed" >&2
  status=1
fi
[ $status -eq 0 ] && echo "suite filters: $(wc -l < "$work/all.sorted") tests, each picked once"
exit $status
