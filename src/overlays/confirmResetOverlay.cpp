/*
 * Asks before wiping progress, then clears the flags of the loaded catalogue rows, resets the
 * store and answers the menu. The rows are shared in memory, so they are changed here as well as
 * in the store.
 */
#include "overlays/confirmResetOverlay.h"

#include "config/global.h"
#include "datatables/catalog.h"
#include "dbManager.h"
#include "overlays/menuDialog.h"
#include "platform/scene/SceneManager.h"

namespace {

platform::SceneRegistrar<confirmResetOverlay> registration("overlays.confirmResetOverlay");

}  // namespace

confirmResetOverlay::confirmResetOverlay()
    : dialogOverlay({.alpha = 130}, {.effect = "zoomOutIn", .ms = 200}) {}

void confirmResetOverlay::create(const platform::ValueMap&) {
  addPanel("dialogPanel");
  menuDialog::addQuestion(view(), centreX(), centreY(), "confirmreset", "reset", 14, [this] { confirm(); });
  addCloseArea("closeArea");
}

void confirmResetOverlay::confirm() {
  // The event and the reset below come before the answer's own latch, so repeated taps have to be
  // stopped here.
  if (isClosing()) return;
  logEvent("Reset Game");
  for (const char* type : kResetTypes) {
    const CatalogTable* table = datatables::byType(type);
    // A type without a table is skipped and the remaining types are still reset.
    if (!table) continue;
    for (const auto& row : table->list) {
      row->unlocked = false;
      row->inUse = false;
    }
  }
  dbManager::shared()->resetGame();
  answer(kReset, true);
}
