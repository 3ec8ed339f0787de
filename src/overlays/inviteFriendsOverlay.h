#pragma once
// The overlay "overlays.inviteFriendsOverlay": a second item-purchase dialog. It shows a card's item
// with a buy button priced in cash. Buying a cash pack answers "inAppPurchase" with the card; any
// other item is bought for cash (the price taken, the item owned and out of use) and answered as
// "successPurchase". No screen of the game shows it.
//
// Parameter: "iCard", a shop item card. Display names: "buyButton", those of
// shopDialog::showItem, "popout" and "closeArea".
#include "datas/ICard.h"
#include "overlays/dialogOverlay.h"

class inviteFriendsOverlay : public dialogOverlay {
 public:
  inviteFriendsOverlay();
  void create(const platform::ValueMap& params) override;
  void destroy() override;
  void buy();

 private:
  ICardPtr iCard_;
};
