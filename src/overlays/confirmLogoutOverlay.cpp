#include "overlays/confirmLogoutOverlay.h"

#include "facebookUtil.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

platform::SceneRegistrar<confirmLogoutOverlay> registration("overlays.confirmLogoutOverlay");

}  // namespace

void confirmLogoutOverlay::create(const platform::ValueMap&) { buildPanel("confirmlogout", "logout", 13); }

void confirmLogoutOverlay::confirm() {
  auto& scenes = platform::sceneManager();
  if (auto fb = scenes.state().object<facebookUtil>("fbUtil")) fb->logout();
  else
    platform::logMessage(platform::LogCategory::App,
                         "confirmLogoutOverlay: no social-network object in the shared state");
  scenes.state().set("logout", true);
  close();
}

void confirmLogoutOverlay::close() { platform::sceneManager().hideOverlay(); }
