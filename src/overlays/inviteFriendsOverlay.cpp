/*
 * Shows the item of a shop card and sells it, reporting the result to the scene below under one of
 * two keys with the card as value. Cash packs are only passed on for a real-money purchase;
 * everything else is paid for here.
 */
#include "overlays/inviteFriendsOverlay.h"

#include <cstdio>

#include "dbManager.h"
#include "overlays/shopDialog.h"
#include "platform/scene/SceneManager.h"
#include "shopRules.h"

namespace {
platform::SceneRegistrar<inviteFriendsOverlay> registration("overlays.inviteFriendsOverlay");

// A price as plain number: whole prices without a point ("300"), a pack's dollars with its cents
// ("4.99").
std::string plainPrice(double price) {
  // Fourteen significant digits hide the binary rounding of a double, which 17 would show as
  // 4.9900000000000002. Sign, point and exponent still fit easily in 32 characters.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14g", price);
  return buf;
}
}  // namespace

inviteFriendsOverlay::inviteFriendsOverlay() : dialogOverlay(shopDialog::dimmer(), shopDialog::leave()) {}

void inviteFriendsOverlay::create(const platform::ValueMap& params) {
  const double cx = centreX(), cy = centreY();
  addPanel("popout");
  addCloseArea("closeArea");
  iCard_ = shopDialog::cardParam(params, "inviteFriendsOverlay");
  // Without a card the panel and its close area remain, but there is no item and no buy button.
  if (!iCard_) return;
  const auto& item = *iCard_->item;
  shopDialog::showItem(view(), item, cx, cy);
  buttonhelper::plateButton(
      shopDialog::buyPlate("buyButton", "€" + plainPrice(item.unlockPrice)), cx, cy + 70, [this] { buy(); },
      view());
}

void inviteFriendsOverlay::buy() {
  // The cash is taken before the answer sets its latch, so a second tap has to be stopped here or
  // it could pay twice.
  if (!iCard_ || isClosing()) return;
  auto& item = *iCard_->item;
  if (item.type == "coin") {
    answer(shopRules::kInAppPurchase, iCard_);
    return;
  }
  // A refused purchase closes the dialog without writing a key, so the scene below sees no
  // success.
  if (!shopRules::buyForCash(item, *dbManager::shared())) {
    close();
    return;
  }
  answer(shopRules::kSuccessPurchase, iCard_);
}

void inviteFriendsOverlay::destroy() {
  dialogOverlay::destroy();
  iCard_.reset();
}
