/*
 * Builds a yes-or-close question on a panel and, on confirming, signs out through the shared
 * social-network object before answering the menu. The answer also closes the dialog, so both
 * steps belong to one tap.
 */
#include "overlays/confirmLogoutOverlay.h"

#include "facebookUtil.h"
#include "overlays/menuDialog.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

platform::SceneRegistrar<confirmLogoutOverlay> registration("overlays.confirmLogoutOverlay");

}  // namespace

confirmLogoutOverlay::confirmLogoutOverlay() : dialogOverlay({}, {}) {}

void confirmLogoutOverlay::create(const platform::ValueMap&) {
  addPanel("dialogPanel");
  menuDialog::addQuestion(view(), centreX(), centreY(), "confirmlogout", "logout", 13, [this] { confirm(); });
  addCloseArea("closeArea");
}

void confirmLogoutOverlay::confirm() {
  // Without this check, a second tap during closing would call logout again, since only the answer
  // below is latched.
  if (isClosing()) return;
  auto& scenes = platform::sceneManager();
  if (auto fb = scenes.state().object<facebookUtil>(facebookUtil::kStateKey))
    fb->logout();
  else
    platform::logMessage(platform::LogCategory::App,
                         "confirmLogoutOverlay: no social-network object in the shared state");
  // Answered even when no network object was found, so the menu still gets its flag.
  answer(kLogout, true);
}
