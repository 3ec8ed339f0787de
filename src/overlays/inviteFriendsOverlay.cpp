#include "overlays/inviteFriendsOverlay.h"

#include <cstdio>

#include "dbManager.h"
#include "platform/scene/SceneManager.h"

namespace {
platform::SceneRegistrar<inviteFriendsOverlay> registration("overlays.inviteFriendsOverlay");

// A price as plain number: whole prices without a point ("300"), a pack's dollars with its cents
// ("4.99").
std::string plainPrice(double price) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14g", price);
  return buf;
}
}  // namespace

void inviteFriendsOverlay::create(const platform::ValueMap& params) {
  buildFrame();
  iCard_ = cardParam(params, "inviteFriendsOverlay");
  if (!iCard_) return;
  const auto& item = *iCard_->item;
  showItem(item);
  addButton("buyButton", "€" + plainPrice(item.unlockPrice), cx, cy + 70,
            [this] { buy(); });
}

void inviteFriendsOverlay::buy() {
  if (!iCard_ || isClosing()) return;
  auto& item = *iCard_->item;
  if (item.type == "coin") {
    answer("inAppPurchase", iCard_);
    return;
  }
  auto store = platform::sceneManager().state().object<dbManager>("dbManager");
  const auto price = static_cast<long long>(item.unlockPrice);
  // Whoever opens this dialog should offer it only for what the player can pay; a purchase the
  // cash does not cover is refused all the same, so the cash never goes below zero.
  if (!store || store->getTotalCash() < price) {
    close();
    return;
  }
  store->saveTotalCash(store->getTotalCash() - price);
  item.unlocked = true;
  store->addItem(item.itemId, item.type, false);
  answer("successPurchase", iCard_);
}

void inviteFriendsOverlay::destroy() {
  popoutOverlay::destroy();
  iCard_.reset();
}
