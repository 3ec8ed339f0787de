#pragma once
// The overlay "overlays.dayGiftOverlay": shows a gift item (its picture and the text of "daygift")
// with an OK button. It gives nothing and writes no key. No screen of the game shows it.
//
// Parameter: "item", a catalogue row. Display names: "giftPicture", "giftText", "okButton", and
// "popout", "closeArea" and "dimmer".
#include "datatables/catalog.h"
#include "overlays/dialogOverlay.h"

class dayGiftOverlay : public dialogOverlay {
 public:
  dayGiftOverlay();
  void create(const platform::ValueMap& params) override;

  // The size a gift picture of w x h is shown at: at most 70 on its longer side when that side is
  // over 96; a square picture keeps its size.
  static std::pair<double, double> pictureSize(double w, double h);
};
