/*
 * Runs the life of a dialog: entry adds the dimmer, close and answer compete for one latch, and
 * the winner leaves at once or after a delay. Both ways out pass through takeClose, then leave,
 * then hide, which is where the overlay is really taken off the screen. Destroying the view clears
 * the latch and the dimmer for the next showing.
 */
#include "overlays/dialogOverlay.h"

#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"

dialogOverlay::dialogOverlay(Dimmer dimmer, Leave leave)
    : dimmerSpec_(std::move(dimmer)), leave_(std::move(leave)) {}

double dialogOverlay::centreX() const {
  return platform::screen().contentWidth / 2;
}
double dialogOverlay::centreY() const {
  return platform::screen().contentHeight / 2;
}

void dialogOverlay::enter(const platform::ValueMap&) {
  if (!dimmerSpec_.withView) addDimmer();
}

void dialogOverlay::addDimmer() {
  // Repeated calls are harmless: an existing dimmer, a closing dialog, a discarded view or alpha 0
  // each end the call here.
  if (dimmer_ || closing_ || !view() || dimmerSpec_.alpha <= 0) return;
  const auto& sc = platform::screen();
  // The rectangle is placed by its centre, so half the actual size is added to the screen origin.
  // This covers the letterbox bands, which the content size would miss.
  dimmer_ = platform::display::newRect(view(), sc.screenOriginX + sc.actualContentWidth / 2,
                                       sc.screenOriginY + sc.actualContentHeight / 2, sc.actualContentWidth,
                                       sc.actualContentHeight);
  dimmer_->name = dimmerSpec_.name;
  dimmer_->setFillColor(dimmerSpec_.r, dimmerSpec_.g, dimmerSpec_.b, dimmerSpec_.alpha);
  if (dimmerSpec_.swallows) {
    dimmer_->addTouchListener([](platform::TouchEvent&) { return true; });
    dimmer_->addTapListener([](platform::TapEvent&) { return true; });
  }
  // On entry the panel is already in the view, so the new rectangle has to be moved beneath it.
  dimmer_->toBack();
}

platform::ImagePtr dialogOverlay::addPanel(const std::string& name, const std::string& picture, double w,
                                           double h) {
  auto panel = platform::display::newImage(view(), picture, centreX(), centreY(), w, h);
  panel->name = name;
  return panel;
}

std::shared_ptr<platform::Rect> dialogOverlay::addCloseArea(const std::string& name, int r, int g, int b) {
  auto area = platform::display::newRect(view(), centreX() + kCloseRight, centreY() - kCloseAbove, kCloseSize,
                                         kCloseSize);
  area->setFillColor(r, g, b, 1);
  area->isHitTestable = true;
  area->name = name;
  area->addTapListener([this](platform::TapEvent&) {
    close();
    return true;
  });
  return area;
}

bool dialogOverlay::takeClose() {
  if (closing_) return false;
  // Set before willClose runs, so a close or answer made from inside that hook is refused instead
  // of recursing.
  closing_ = true;
  willClose();
  return true;
}

void dialogOverlay::close() {
  close(leave_);
}

void dialogOverlay::close(const Leave& how) {
  if (takeClose()) leave(how);
}

void dialogOverlay::answer(const std::string& key, platform::Value value) {
  answer(key, std::move(value), leave_);
}

void dialogOverlay::answer(const std::string& key, platform::Value value, const Leave& how) {
  if (!takeClose()) return;
  // Written before leaving, so the key is already there when the overlay is hidden. An answer that
  // loses the latch writes nothing.
  platform::sceneManager().state().set(key, std::move(value));
  leave(how);
}

void dialogOverlay::leave(const Leave& how) {
  if (how.delayMs == 0) {
    hide(how);
    return;
  }
  // The settings are captured by copy because the caller's object may be gone when the timer
  // fires.
  performWithDelay(how.delayMs, [this, how] { hide(how); });
}

void dialogOverlay::hide(const Leave& how) {
  // With goesFirst off, the dimmer stays in the view and leaves together with the dialog.
  if (dimmerSpec_.goesFirst && dimmer_) {
    dimmer_->removeSelf();
    dimmer_.reset();
  }
  auto& scenes = platform::sceneManager();
  // A dialog that has been replaced by another hides nothing.
  if (scenes.getOverlayName() == sceneName()) scenes.hideOverlay(how.purge, how.effect, how.ms);
}

void dialogOverlay::destroy() {
  dimmer_.reset();
  closing_ = false;
}
