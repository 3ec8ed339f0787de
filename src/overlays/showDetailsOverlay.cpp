/*
 * Shows one item and turns its unlock method into the single button's label and answer key. An
 * empty key means the button only closes; a missing card leaves the bare frame, whose close area
 * still works.
 */
#include "overlays/showDetailsOverlay.h"

#include "core/i18n.h"
#include "platform/scene/SceneManager.h"

namespace {
platform::SceneRegistrar<showDetailsOverlay> registration("overlays.showDetailsOverlay");
}  // namespace

void showDetailsOverlay::create(const platform::ValueMap& params) {
  buildFrame();
  iCard_ = cardParam(params, "showDetailsOverlay");
  if (!iCard_) return;
  const auto& item = *iCard_->item;
  showItem(item);
  // An item already unlocked, or one with no method, ends up with an empty string and gets "OK".
  const std::string method = !item.unlocked && item.unlockMethod ? *item.unlockMethod : "";
  std::string label = "OK", key;
  if (method == "invite") label = i18n("invite"), key = "inviteFriends";
  if (method == "login") label = i18n("login"), key = "loginFacebook";
  addButton("detailButton", label, cx, cy + 70, [this, key] {
    if (key.empty())
      close();
    else
      answer(key, iCard_);
  });
}

void showDetailsOverlay::destroy() {
  popoutOverlay::destroy();
  iCard_.reset();
}
