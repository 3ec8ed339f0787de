#!/usr/bin/env bash
# The ads and the discount offer as the bot meets them over seven days: the offer at the first,
# fourth and seventh ends of day and an interstitial request at the others; with --buy-offer no
# interstitial or banner request follows the bought offer.
set -euo pipefail
bot=$1

# One letter per line that matters: I an interstitial request, E an end of day entered, O the offer.
trace() {
  "$bot" --days 7 --events --seed 1 "$@" | awk '
    /"kind":"interstitial"/ { printf "I" }
    /"event":"scene","name":"endOfDay"/ { printf "E" }
    /"name":"overlays.discountOverlay"/ { printf "O" }
    END { print "" }'
}

want="IEOIEIEEOIEIEEO"  # the menu's interstitial after the doors, then days 1 to 7
got=$(trace)
if [[ "$got" != "$want" ]]; then
  echo "ads over seven days: got $got, want $want" >&2
  exit 1
fi

bought=$("$bot" --days 7 --events --seed 1 --buy-offer |
  awk '/"name":"overlays.discountOverlay"/ { seen = 1; next }
       seen && /"kind":"(interstitial|banner)"/ { n++ }
       END { print n + 0 }')
if [[ "$bought" != 0 ]]; then
  echo "after the bought offer: $bought interstitial or banner requests" >&2
  exit 1
fi
echo "ads and offer as expected"
