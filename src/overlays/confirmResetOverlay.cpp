#include "overlays/confirmResetOverlay.h"

#include "config/global.h"
#include "datatables/catalog.h"
#include "dbManager.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"

namespace {

platform::SceneRegistrar<confirmResetOverlay> registration("overlays.confirmResetOverlay");

}  // namespace

void confirmResetOverlay::create(const platform::ValueMap&) { buildPanel("confirmreset", "reset", 14); }

void confirmResetOverlay::enter(const platform::ValueMap&) {
  if (dimmer_) return;
  const auto& sc = platform::screen();
  dimmer_ = platform::display::newRect(view(), sc.screenOriginX + sc.actualContentWidth / 2,
                                       sc.screenOriginY + sc.actualContentHeight / 2, sc.actualContentWidth,
                                       sc.actualContentHeight);
  dimmer_->setFillColor(0, 0, 0, 130);
  dimmer_->name = "dimmer";
  dimmer_->toBack();
}

void confirmResetOverlay::confirm() {
  logEvent("Reset Game");
  for (const char* type : kResetTypes) {
    const CatalogTable* table = datatables::byType(type);
    if (!table) continue;
    for (const auto& row : table->list) {
      row->unlocked = false;
      row->inUse = false;
    }
  }
  auto& scenes = platform::sceneManager();
  if (auto store = scenes.state().object<dbManager>("dbManager")) store->resetGame();
  else
    platform::logMessage(platform::LogCategory::App, "confirmResetOverlay: no store in the shared state");
  scenes.state().set("reset", true);
  close();
}

void confirmResetOverlay::close() {
  if (dimmer_) dimmer_->removeSelf();
  dimmer_.reset();
  platform::sceneManager().hideOverlay(false, "zoomOutIn", 200);
}

void confirmResetOverlay::destroy() {
  dimmer_.reset();
  confirmPanel::destroy();
}
