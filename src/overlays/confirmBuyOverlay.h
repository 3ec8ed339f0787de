#pragma once
// The overlay "overlays.confirmBuyOverlay": the shop's item dialog. It shows a card's item with
// its name, description and effect and offers the one action that fits: use or stop using an
// owned item, buy an affordable item for cash, or, when the cash is short, go for more cash.
// A cash purchase happens here (the price is taken and the item stored owned and out of use);
// every answer is one key in the shared state that the shop reads once the dialog has ended (the
// shop's rules, shopRules.h, hold both sides):
//   "successPurchase" (the card)  an item bought for cash
//   "inAppPurchase"   (the card)  a real-money pack chosen
//   "choosenIngredient" (the card) an owned topping confirmed
//   "choosenItem"     (the card)  any other owned item confirmed
//   "getCoin"         "buyCoin" or "freeCoin"
// Parameters: "iCard" (the ICard) and "isEnoughCash" (flag).
//
// Display names: "popout", "itemTitle", "itemDesc", "itemEffect", "confirmButton", "buyCoin",
// "freeCoin", "notEnoughText", "closeControl", "dimmer".
#include <memory>

#include "datas/ICard.h"
#include "overlays/dialogOverlay.h"
#include "platform/display/Text.h"

class confirmBuyOverlay : public dialogOverlay {
 public:
  confirmBuyOverlay();
  void create(const platform::ValueMap& params) override;
  void destroy() override;

  void confirm();
  void getCoin(const std::string& which);

  ICardPtr iCard;
  // The dimmer, from the entry on until the dialog goes.
  const std::shared_ptr<platform::Rect>& darkBg() const { return dimmer(); }
  platform::TextPtr desc, effectDesc;

 private:
};
