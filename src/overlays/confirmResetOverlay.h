#pragma once
// The overlay "overlays.confirmResetOverlay": asks whether to start the game afresh. Confirming
// takes back every accessory, side dish, background and topping the player bought (in the shared
// catalogue rows and in the store, which keeps only the starting items, all in use), clears the
// coach marks, the post and like rewards and the recorded days, and answers the menu with the
// shared-state flag "reset". Cash, hints, express deliveries, friends, the recipes' and opening
// hours' rows and the started / liked settings stay as they are. The close square changes nothing.
//
// Over the whole screen, under the panel, lies a dimmer ("dimmer") from the moment the dialog is
// entered until it closes; it goes at once and the dialog zooms out ("zoomOutIn", 200 ms).
//
// Display names: those of menuDialog, "dialogPanel", "closeArea" and "dimmer".
#include "overlays/dialogOverlay.h"

class confirmResetOverlay : public dialogOverlay {
 public:
  confirmResetOverlay();
  // Set in the shared state once the game has been reset, for the main menu.
  static constexpr const char* kReset = "reset";
  void create(const platform::ValueMap& params) override;

  // The catalogue types whose rows a reset marks as neither owned nor in use.
  static constexpr const char* kResetTypes[] = {"ingredient", "wine",       "soup", "spaghetti", "napkin",
                                                "cheftable",  "cutlery",    "mat",  "glass",     "pepper",
                                                "salt",       "background", "plate"};

 private:
  void confirm();
};
