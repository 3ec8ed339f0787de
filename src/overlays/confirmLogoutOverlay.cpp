#include "overlays/confirmLogoutOverlay.h"

#include <cstdio>

#include "facebookUtil.h"
#include "overlays/menuDialog.h"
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
  if (isClosing()) return;
  auto& scenes = platform::sceneManager();
  if (auto fb = scenes.state().object<facebookUtil>("fbUtil")) fb->logout();
  else std::fprintf(stderr, "confirmLogoutOverlay: no social-network object in the shared state\n");
  answer("logout", true);
}
