/*
 * Shows a promotion picture over a dimmer that swallows touches, and goes to the target scene when
 * the close picture is tapped. create reads the parameters and picks from promotions(), whose list
 * is built once, on the first call, and shared from then on. enter takes the back key; exit and
 * destroy let go of it. closing_ lets the first close tap through and ignores later ones while the
 * fade runs.
 */
#include "scenes/adlayer.h"

#include <algorithm>

#include "config/keys.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/native/Native.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/util/Random.h"

namespace {

platform::SceneRegistrar<adlayer> registration("adlayer");

// rfind with position 0 tests the prefix alone. The match is case-sensitive, and an empty link
// fails it.
bool isWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

const std::vector<adlayer::Promotion>& adlayer::promotions() {
  static const std::vector<Promotion> list = [] {
    std::vector<Promotion> l = {
        {"https://qmsh.link/sushi-rush", "media/fullscreenAds/promo1.png"},
        {"https://qmsh.link/burger-dash", "media/fullscreenAds/promo2.png"},
        {"https://qmsh.link/cake-shop", "media/fullscreenAds/promo3.png"},
        {"https://qmsh.link/noodle-bar", "media/fullscreenAds/promo4.png"},
    };
    // The fifth game is sold on every platform key; only Android picks it.
    if (!config::keys().platform.empty())
      l.push_back({"https://qmsh.link/taco-truck", "media/fullscreenAds/promo5.png"});
    return l;
  }();
  return list;
}

adlayer::~adlayer() = default;

void adlayer::create(const platform::ValueMap& params) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const auto& v = view();
  target_ = params.text("target", "mainMenu");
  // A target passed as empty text leads to the main menu too.
  if (target_.empty()) target_ = "mainMenu";
  closing_ = false;

  // Over the bands of a letterboxed screen too.
  auto dimmer = platform::display::newRect(v, W / 2, H / 2, sc.actualContentWidth, sc.actualContentHeight);
  dimmer->setFillColor(0, 0, 0, 200);
  dimmer->name = "dimmer";
  dimmer->addTouchListener([](platform::TouchEvent&) { return true; });

  if (params.isSet("isRotate")) {
    const auto& list = promotions();
    // Off Android the draw stops at the first four, which leaves out the fifth because it is
    // appended last. The minimum keeps the range inside a shorter list.
    const size_t choices =
        config::keys().platform == "Android" ? list.size() : std::min<size_t>(4, list.size());
    // The draw counts from 1 and the list from 0: a 4 picks list[3].
    const Promotion chosen =
        list[static_cast<size_t>(platform::Random::integer(1, static_cast<int64_t>(choices)) - 1)];
    auto picture = platform::display::newImage(v, chosen.img, W / 2, H / 2, 480, 265);
    picture->name = "promotion";
    picture->addTapListener([chosen](platform::TapEvent&) {
      if (isWebAddress(chosen.link))
        platform::native::openURL(chosen.link);
      else
        platform::logMessage(platform::LogCategory::Ads, "adlayer: not opening %s: not a web address",
                             chosen.link.c_str());
      return true;
    });
  }

  auto close = platform::display::newImage(v, "media/fullscreenAds/x.png", W - 40, 40, 39, 39);
  close->name = "closeButton";
  close->addTapListener([this](platform::TapEvent&) {
    if (!closing_) {
      closing_ = true;
      platform::sceneManager().gotoScene(target_, "fade", 200);
    }
    return true;
  });
}

void adlayer::enter(const platform::ValueMap&) {
  // Clearing first keeps a repeated enter from stacking a second listener.
  removeKeyListeners();
  addKeyListener([](const platform::KeyEvent& e) { return e.keyName == "back"; });
}

void adlayer::exit() {
  removeKeyListeners();
}

void adlayer::destroy() {
  removeKeyListeners();
  closing_ = false;
}
