#pragma once
// The overlay "overlays.moreCashOverlay": "GET MORE COINS" with a "BUY COIN" and a "GET FREE"
// button, answered as "getCoin" = "buyCoin" or "freeCoin". No screen of the game shows it.
//
// Display names: "moreCashTitle", "buyCoin", "freeCoin", and "popout", "closeArea" and "dimmer".
#include "overlays/dialogOverlay.h"

class moreCashOverlay : public dialogOverlay {
 public:
  moreCashOverlay();
  void create(const platform::ValueMap& params) override;
};
