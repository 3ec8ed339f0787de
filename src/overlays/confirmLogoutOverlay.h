#pragma once
// The overlay "overlays.confirmLogoutOverlay": asks whether to sign out of the social network.
// Confirming starts the sign-out (the store forgets the sign-in only once the network has agreed)
// and answers the menu with the shared-state flag "logout"; the dialog goes at once, without an
// effect. The close square only closes it. It has no dimmer of its own.
//
// Display names: those of menuDialog, "dialogPanel" and "closeArea".
#include "overlays/dialogOverlay.h"

class confirmLogoutOverlay : public dialogOverlay {
 public:
  confirmLogoutOverlay();
  // Set in the shared state once the player has signed out, for the main menu.
  static constexpr const char* kLogout = "logout";
  void create(const platform::ValueMap& params) override;

 private:
  void confirm();
};
