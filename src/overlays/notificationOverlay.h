#pragma once
// The welcome-message dialog: a panel with an optional title, message and picture, an OK button
// and a close square at the panel's top-right corner. Params (each may be absent): `title`,
// `message`, `img`, `followedBy` (the id of the message to show next). `followedBy` goes into the
// shared state as soon as the dialog is built, so the opener sees it however the dialog closes.
//
// Display names: "notificationPanel", "notificationTitle", "notificationMessage",
// "notificationImage", "okButton", "okLabel", "closeArea".
// The OK button and the close square close it once ("zoomOutIn", 200 ms); it has no dimmer.
#include <memory>

#include "overlays/dialogOverlay.h"

class notificationOverlay : public dialogOverlay {
 public:
  notificationOverlay();
  // The index of the message to show next, passed on from the parameter of that name for the scene
  // below to read when this one has ended.
  static constexpr const char* kFollowedBy = "followedBy";

  ~notificationOverlay() override;
  void create(const platform::ValueMap& params) override;

 private:
};
