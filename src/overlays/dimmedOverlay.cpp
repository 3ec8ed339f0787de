/*
 * Puts a touch-blocking layer behind an overlay on entry and takes it away again on closing. One
 * flag covers both: once closing has begun, no layer is added and further closes are ignored. The
 * flag outlives destroy, so a derived overlay calls reopen for a new view.
 */
#include "overlays/dimmedOverlay.h"

#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/Timer.h"

dimmedOverlay::dimmedOverlay(std::string layerName, int alpha) : layerName_(std::move(layerName)), alpha_(alpha) {}

dimmedOverlay::~dimmedOverlay() = default;

void dimmedOverlay::enter(const platform::ValueMap&) {
  if (layer_ || closing_ || !view()) return;
  const auto& sc = platform::screen();
  layer_ = platform::display::newRect(view(), sc.screenOriginX + sc.actualContentWidth / 2,
                                      sc.screenOriginY + sc.actualContentHeight / 2, sc.actualContentWidth,
                                      sc.actualContentHeight);
  layer_->name = layerName_;
  layer_->setFillColor(0, 0, 0, alpha_);
  layer_->addTouchListener([](platform::TouchEvent&) { return true; });
  layer_->addTapListener([](platform::TapEvent&) { return true; });
  // The layer is created after the overlay's other objects and would otherwise cover them.
  layer_->toBack();
}

void dimmedOverlay::close() {
  if (closing_) return;
  closing_ = true;
  performWithDelay(10, [this] {
    // The view may have been destroyed during the 10 ms, in which case the layer is already gone.
    if (layer_) layer_->removeSelf();
    layer_.reset();
    auto& scenes = platform::sceneManager();
    // Another overlay may have taken over during the delay; it must not be hidden by this one.
    if (scenes.getOverlayName() == sceneName()) scenes.hideOverlay(false, "zoomOutIn", 200);
  });
}

void dimmedOverlay::destroy() {
  layer_.reset();
}
