/*
 * Carries a small dialog from its frame to its exit. buildFrame() sets the centre and draws the
 * panel, showItem() and addButton() lay the content over it, and close(), answer() or answerSoon()
 * ends it. The three exits share closing_, so the first one through wins. buildFrame() has to run
 * before showItem(), since cx and cy are 0 until then.
 */
#include "overlays/popoutOverlay.h"

#include <algorithm>

#include "config/global.h"
#include "core/i18n.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/Timer.h"
#include "platform/widgets/Button.h"

popoutOverlay::~popoutOverlay() = default;

void popoutOverlay::buildFrame() {
  const auto& sc = platform::screen();
  cx = sc.contentWidth / 2;
  cy = sc.contentHeight / 2;
  // Clearing the flag lets an instance that was closed before be built and closed again.
  closing_ = false;
  const auto& v = view();
  panel_ = platform::display::newImage(v, "media/store/ui/popout.png", cx, cy, kPanelW, kPanelH);
  panel_->name = "popout";
  // Practically invisible, yet it takes taps; the panel picture carries the close mark.
  closeArea_ = platform::display::newRect(v, cx + 140, cy - 85, 40, 40);
  closeArea_->setFillColor(0, 0, 0, 1);
  closeArea_->isHitTestable = true;
  closeArea_->name = "closeArea";
  closeArea_->addTapListener([this](platform::TapEvent&) {
    close();
    return true;
  });
}

void popoutOverlay::showItem(const CatalogItem& item) {
  const auto& v = view();
  auto name = platform::display::newText(v, i18n(item.name), cx, cy - 80, hoboFont, 18);
  name->setTextColor(0, 0, 0);
  name->name = "itemName";
  if (!item.name.empty() && !item.desc.empty()) {
    platform::TextOptions o;
    o.text = item.desc;
    o.font = hoboFont;
    o.fontSize = 15;
    o.width = 150;
    auto desc = platform::display::newText(v, o, 0, 0);
    desc->setTextColor(80, 80, 80);
    desc->setReferencePoint(platform::ReferencePoint::TopLeft);
    desc->x = cx - 15;
    desc->y = cy - 50;
    desc->name = "itemDesc";
  }
  // Toppings have no `img`; their shop picture stands in.
  const std::string path =
      item.img.empty() && item.type == "ingredient" ? "media/store/" + item.imgName + ".png" : item.img;
  // At the table's size, yet never wider or taller than the panel's left half holds.
  const double longer = std::max(item.width, item.height), s = longer > 85 ? 85 / longer : 1;
  // An item of 170 x 100 gets s = 85 / 170 = 0.5 and is drawn at 85 x 50; one of 60 x 40 keeps s =
  // 1.
  auto picture = platform::display::newImage(v, path, cx - 80, cy - 5, item.width * s, item.height * s);
  picture->name = "itemPicture";
}

void popoutOverlay::addButton(const std::string& id, const std::string& label, double x, double y,
                              std::function<void()> onTap) {
  platform::ButtonOptions o;
  o.id = id;
  o.defaultFile = "media/store/ui/buybutton.png";
  o.width = 114;
  o.height = 25;
  o.label = label;
  o.font = hoboFont;
  o.fontSize = 13;
  o.emboss = true;
  o.labelColorDefault = o.labelColorOver = {255, 255, 255, 255};
  // An empty function is accepted: the button then takes the tap and does nothing.
  o.onRelease = [onTap = std::move(onTap)](platform::TouchEvent&) {
    if (onTap) onTap();
  };
  auto b = platform::Button::create(o);
  b->x = x;
  b->y = y;
  view()->insert(b);
}

// The rectangle is placed by its centre, hence origin plus half the size. With an origin of -44
// and an actual width of 568 the centre falls at 240.
std::shared_ptr<platform::Rect> newScreenDimmer(const platform::GroupPtr& parent, int r, int g, int b,
                                                int a) {
  const auto& sc = platform::screen();
  auto rect = platform::display::newRect(parent, sc.screenOriginX + sc.actualContentWidth / 2,
                                         sc.screenOriginY + sc.actualContentHeight / 2, sc.actualContentWidth,
                                         sc.actualContentHeight);
  rect->setFillColor(r, g, b, a);
  return rect;
}

ICardPtr popoutOverlay::cardParam(const platform::ValueMap& params, const char* dialog) {
  auto card = params.object<ICard>("iCard");
  // A card without an item counts as no card, so a caller that has checked for nullptr may use
  // card->item.
  if (card && card->item) return card;
  platform::logMessage(platform::LogCategory::App, "%s: no card to show", dialog);
  return nullptr;
}

void popoutOverlay::enter(const platform::ValueMap&) {
  // A second entry adds no second dimmer. The panel is already in the view by now, so without
  // toBack() the dimmer would cover it.
  if (dimmer_ || !view()) return;
  dimmer_ = newScreenDimmer(view(), 0, 0, 0, 130);
  dimmer_->name = "dimmer";
  dimmer_->toBack();
}

void popoutOverlay::hide(const std::string& effect, uint64_t ms) {
  // The dimmer goes at once and takes no part in the closing effect.
  if (dimmer_) dimmer_->removeSelf();
  dimmer_.reset();
  platform::sceneManager().hideOverlay(true, effect, ms);
}

void popoutOverlay::close() {
  if (closing_) return;
  closing_ = true;
  hide("zoomOutIn", 200);
}

// The value is written before close(), so it is in the state when the overlay is told to hide. The
// check is needed here as well: the one in close() would stop a second hide, but not a second
// write.
void popoutOverlay::answer(const std::string& key, platform::Value value) {
  if (closing_) return;
  platform::sceneManager().state().set(key, std::move(value));
  close();
}

void popoutOverlay::answerSoon(const std::string& key, platform::Value value) {
  if (closing_) return;
  // This path does not go through close(), so it sets the flag itself. The dialog stays on show
  // for the 10 ms, and another tap in that time would otherwise replace the answer.
  closing_ = true;
  platform::sceneManager().state().set(key, std::move(value));
  performWithDelay(10, [this] { hide("", 0); });
}

void popoutOverlay::destroy() {
  panel_.reset();
  closeArea_.reset();
  dimmer_.reset();
}
