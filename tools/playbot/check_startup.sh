#!/usr/bin/env bash
# The bot starts the game through its own start-up: the first start of a fresh save opens the
# daily login reward before the menu and pays day 1 of the streak (100 on day number 1), so the
# first day's cash is the starting 1500, the reward and the day's earning. A second start on the
# same calendar day and save pays no reward again.
set -euo pipefail
bot=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The first scenes entered, and the earning and cash of the day line.
scenes() { echo "$1" | grep '^{"event":"scene"' | sed -E 's/.*"name":"([^"]*)".*/\1/' | head -2 | tr '\n' ' '; }
figures() { echo "$1" | grep '^{"day"' | sed -E 's/.*"earning":(-?[0-9]+).*"cash":(-?[0-9]+).*/\1 \2/'; }

first=$("$bot" --days 1 --seed 1 --events --data "$data" 2>/dev/null)
if [[ "$(scenes "$first")" != "dailyRewards mainMenu " ]]; then
  echo "first start: scenes $(scenes "$first"), want dailyRewards then mainMenu" >&2
  exit 1
fi
read -r earning cash <<<"$(figures "$first")"
if [[ "$cash" != $((1500 + 100 + earning)) ]]; then
  echo "first day: cash $cash with earning $earning; want 1500 + the login reward 100 + $earning" >&2
  exit 1
fi

again=$("$bot" --days 1 --seed 1 --events --data "$data" 2>/dev/null)
read -r earning2 cash2 <<<"$(figures "$again")"
if [[ "$cash2" != $((cash + earning2)) ]]; then
  echo "second start on the same day: cash $cash2, want $cash + $earning2 (no second reward)" >&2
  exit 1
fi
echo "start-up and login reward as expected"
