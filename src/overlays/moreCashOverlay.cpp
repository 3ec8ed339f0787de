/*
 * Builds a coin dialog whose two buttons differ in id, label, picture and side. The dialog base
 * supplies the panel, the close area and the centre. A released button hands its id to answer()
 * under shopRules::kGetCoin with the exit from shopDialog::soon(), while the constructor sets
 * shopDialog::leave() as the usual way out.
 */
#include "overlays/moreCashOverlay.h"

#include "commonFunctions.h"
#include "config/global.h"
#include "overlays/shopDialog.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/Button.h"
#include "shopRules.h"

namespace {
platform::SceneRegistrar<moreCashOverlay> registration("overlays.moreCashOverlay");
}  // namespace

moreCashOverlay::moreCashOverlay() : dialogOverlay(shopDialog::dimmer(), shopDialog::leave()) {}

void moreCashOverlay::create(const platform::ValueMap&) {
  const double cx = centreX(), cy = centreY();
  const auto& v = view();
  addPanel("popout");
  addCloseArea("closeArea");
  auto title = platform::display::newText(v, "GET MORE COINS", cx, cy - 72, hoboFont, 25);
  title->setTextColor(96, 57, 19);
  title->name = "moreCashTitle";

  // Capturing the locals by reference holds because both calls run inside create(). The release
  // handler lives on after it and so keeps its own copy of `id`.
  auto choice = [&](const std::string& id, const std::string& label, const std::string& picture, double x) {
    platform::display::newImage(v, picture, x, cy - 8, 60, 60);
    platform::ButtonOptions o = commonFunctions::coinsButtonOptions(id, label, 95, 32, 16);
    o.labelColorDefault = {238, 229, 171, 255};
    o.labelColorOver = {218, 209, 151, 255};
    o.onRelease = [this, id](platform::TouchEvent&) { answer(shopRules::kGetCoin, id, shopDialog::soon()); };
    auto b = platform::Button::create(o);
    b->x = x;
    b->y = cy + 50;
    v->insert(b);
  };
  choice(shopRules::kBuyCoin, "BUY COIN", "media/store/ui/coins.png", cx - 70);
  choice(shopRules::kFreeCoin, "GET FREE", "media/store/ui/coins_free.png", cx + 70);
}
