#!/usr/bin/env bash
# Posting as the bot does it with --social over three days played on one calendar day: both posts
# of every end of day succeed, the first day's two posts pay 1000 each, and no later post pays
# again (the bot buys nothing, so a day's cash is the day before's plus its earning plus rewards).
set -euo pipefail
bot=$1

out=$("$bot" --days 3 --seed 1 --social --events 2>/dev/null)
posts=$(echo "$out" | grep -c '^{"event":"post","platform":"\(facebook\|twitter\)","error":false}$' || true)
failed=$(echo "$out" | grep -c '"event":"post".*"error":true' || true)
if [[ "$posts" != 6 || "$failed" != 0 ]]; then
  echo "posts: $posts succeeded, $failed failed; want 6 and 0" >&2
  exit 1
fi
# day, earning and cash of each day line
read -r -a days <<<"$(echo "$out" | grep '^{"day"' |
  sed -E 's/.*"earning":([0-9]+).*"cash":([0-9]+).*/\1 \2/' | tr '\n' ' ')"
if [[ ${#days[@]} != 6 ]]; then
  echo "want three day lines, got: ${days[*]}" >&2
  exit 1
fi
rise2=$((days[3] - days[1] - days[2]))
rise3=$((days[5] - days[3] - days[4]))
if [[ "$rise2" != 2000 || "$rise3" != 0 ]]; then
  echo "post rewards: $rise2 after the first end of day (want 2000), $rise3 after the second (want 0)" >&2
  exit 1
fi
echo "posts and rewards as expected"
