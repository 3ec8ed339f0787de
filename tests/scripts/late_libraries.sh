#!/usr/bin/env bash
# The programs given do not name the libraries the game opens only when it first needs them: the
# dynamic loader would otherwise map them, and all they bring, before main.
set -u
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || { echo "$program: no libraries listed (not a dynamic program?)" >&2; status=1; }
  for late in libSDL2_image libSDL2_ttf libSDL2_mixer libcurl libcrypto libfreetype libharfbuzz; do
    if echo "$needed" | grep -q "^$late[-.]"; then
      echo "$program links $late, which is loaded only when first needed" >&2
      status=1
    fi
  done
done
exit $status
