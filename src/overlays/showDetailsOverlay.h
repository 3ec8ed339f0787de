#pragma once
// The overlay "overlays.showDetailsOverlay": shows a card's item with one button. For an item not
// owned that is unlocked by inviting friends or by signing in, the button reads the text of
// "invite" or "login" and answers "inviteFriends" or "loginFacebook" with the card; otherwise it
// reads "OK" and only closes. No screen of the game shows it.
//
// Parameter: "iCard", a shop item card. Display names: "detailButton", those of
// shopDialog::showItem, "popout" and "closeArea".
#include "datas/ICard.h"
#include "overlays/dialogOverlay.h"

class showDetailsOverlay : public dialogOverlay {
 public:
  showDetailsOverlay();
  void create(const platform::ValueMap& params) override;
  void destroy() override;

 private:
  ICardPtr iCard_;
};
