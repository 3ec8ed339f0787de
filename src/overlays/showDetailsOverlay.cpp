/*
 * Shows one item and derives its button from the way the item is unlocked. The answer key decides
 * the tap: an empty one just closes, any other is answered with the card. iCard_ holds the card
 * from create() until destroy().
 */
#include "overlays/showDetailsOverlay.h"

#include "core/i18n.h"
#include "overlays/shopDialog.h"
#include "platform/scene/SceneManager.h"

namespace {
platform::SceneRegistrar<showDetailsOverlay> registration("overlays.showDetailsOverlay");
}  // namespace

showDetailsOverlay::showDetailsOverlay() : dialogOverlay(shopDialog::dimmer(), shopDialog::leave()) {}

void showDetailsOverlay::create(const platform::ValueMap& params) {
  const double cx = centreX(), cy = centreY();
  addPanel("popout");
  addCloseArea("closeArea");
  iCard_ = shopDialog::cardParam(params, "showDetailsOverlay");
  // The panel and the close area are already in place, so a dialog without a card can still be
  // closed.
  if (!iCard_) return;
  const auto& item = *iCard_->item;
  shopDialog::showItem(view(), item, cx, cy);
  // An item already unlocked, or one without a method, gives an empty string and so keeps "OK".
  const std::string method = !item.unlocked && item.unlockMethod ? *item.unlockMethod : "";
  std::string label = "OK", key;
  if (method == "invite") label = i18n("invite"), key = "inviteFriends";
  if (method == "login") label = i18n("login"), key = "loginFacebook";
  buttonhelper::plateButton(
      shopDialog::buyPlate("detailButton", label), cx, cy + 70,
      [this, key] {
        if (key.empty())
          close();
        else
          answer(key, iCard_);
      },
      view());
}

void showDetailsOverlay::destroy() {
  dialogOverlay::destroy();
  iCard_.reset();
}
