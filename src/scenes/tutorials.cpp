/*
 * Shows a picker whose tiles each open the page book with their topic's id as the tutId parameter.
 * buildTutorialFrame() draws the common background, header, Return button and title, and is a free
 * function so that other scenes can call it with their own title and return action. The tiles go
 * in after the frame and therefore lie over its background.
 */
#include "scenes/tutorials.h"

#include "config/global.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "platform/audio/Audio.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

platform::SceneRegistrar<tutorials> registration("tutorials");

}  // namespace

// Call this before adding anything else to the view: later pictures cover earlier ones, and the
// background fills the screen. Its centre is worked out from the screen's real top edge: with an
// origin of -20 and an actual height of 360 it lies at -20 + 180 = 160, the middle of a content
// area 320 high.
void buildTutorialFrame(const platform::GroupPtr& v, const std::string& title, double titleY,
                        std::function<void()> onReturn, double titleSize) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth;
  // As tall as the screen, not only the content area: a letterboxed screen shows no band.
  auto bg = platform::display::newImage(v, "media/tutorials/page/bg.png", W / 2,
                                        sc.screenOriginY + sc.actualContentHeight / 2, sc.actualContentWidth,
                                        sc.actualContentHeight);
  bg->name = "background";
  auto header =
      platform::display::newImage(v, "media/tutorials/page/header.png", W / 2, 30, sc.actualContentWidth, 60);
  header->name = "header";

  // The return plate with a black label, size 14, a little high.
  auto ret = buttonhelper::returnPlate();
  ret.fontSize = 14;
  ret.color = {0, 0, 0, 255};
  ret.labelYOffset = -5;
  buttonhelper::plateButton(ret, 55, 25, std::move(onReturn), v);

  auto t = platform::display::newEmbossedText(v, title, W / 2, titleY, hoboFont, titleSize);
  t->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  t->name = "title";
}

tutorials::~tutorials() = default;

void tutorials::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  buildTutorialFrame(view(), i18n("tutorials"), 20, [] {
    audiohelper::playButtonSound();
    scenes().gotoScene("mainMenu", "fromLeft", 300);
  });
  addTile("makePizza", 1, "makepizza", W / 4, H / 4 + 35);
  addTile("shopping", 2, "shopping", W * 3 / 4, H / 4 + 35);
  // On 480 x 320 the first two tiles stand at (120, 115) and (360, 115), and this one is centred
  // below them at (240, 225). Without it the other two keep their places.
  if (!config::settings().japan_version) addTile("getCoins", 3, "getcoins", W / 2, H * 3 / 4 - 15);
}

// The topic must be an id that singleTutorial::topic() knows, or the book opens without pages. k
// selects the pair of tile pictures, and caption is a text key, not the text itself.
void tutorials::addTile(const std::string& topic, int k, const std::string& caption, double x, double y) {
  const std::string base = "media/tutorials/page/tutorial" + std::to_string(k);
  platform::ButtonOptions o;
  o.id = topic + "Tile";
  o.defaultFile = base + "_a.png";
  o.overFile = base + "_b.png";
  o.width = 160;
  o.height = 99;
  // The topic is captured by value, because the caller's string is gone by the time the tile is
  // tapped.
  o.onRelease = [topic](platform::TouchEvent&) {
    audiohelper::playButtonSound();
    platform::ValueMap params;
    params.set("tutId", topic);
    scenes().gotoScene("singleTutorial", "slideLeft", 300, params);
  };
  auto b = platform::Button::create(o);
  b->x = x;
  b->y = y;
  view()->insert(b);

  // The caption is a separate object placed at an offset from the tile's centre and tilted to suit
  // the picture, so a change to the tile's size or position needs a look at these offsets too.
  const double dx = isHD ? 43.10 : 37, dy = isHD ? 27.36 : 25.29;
  auto t = platform::display::newEmbossedText(view(), i18n(caption), x + dx, y + dy, hoboFont, isHD ? 9 : 15);
  t->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  t->rotation = -18;
  t->name = o.id + "Caption";
}

void tutorials::enter(const platform::ValueMap&) {
  // singleTutorial reads its topic only when it is created. If its old view stayed, choosing
  // another tile would show the previous topic again.
  scenes().removeScene("singleTutorial");
  scenes().purgeScene("mainMenu");
  listenForBack([] { scenes().gotoScene("mainMenu", "slideRight", 300); });
}

void tutorials::exit() {
  removeKeyListeners();
}

void tutorials::destroy() {
  removeKeyListeners();
}
