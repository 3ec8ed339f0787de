#include "scenes/tutorials.h"

#include "config/global.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "platform/audio/Audio.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"

namespace {

platform::SceneManager& scenes() { return platform::sceneManager(); }

void playButtonSound() {
  platform::PlayOptions o;
  o.channel = SOUND_CHANNEL;
  platform::Audio::play(button_sound, o);
}

platform::SceneRegistrar<tutorials> registration("tutorials");

}  // namespace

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

  platform::ButtonOptions r;
  r.id = "returnButton";
  r.defaultFile = "media/store/ui/btn_return.png";
  r.overFile = "media/store/ui/btn_return_pressed.png";
  r.width = 89;
  r.height = 41;
  r.label = i18n("return");
  r.font = hoboFont;
  r.labelYOffset = -5;
  r.onRelease = [onReturn = std::move(onReturn)](platform::TouchEvent&) {
    if (onReturn) onReturn();
  };
  auto ret = platform::Button::create(r);
  ret->x = 55;
  ret->y = 25;
  v->insert(ret);

  auto t = platform::display::newEmbossedText(v, title, W / 2, titleY, hoboFont, titleSize);
  t->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  t->name = "title";
}

tutorials::~tutorials() = default;

void tutorials::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  buildTutorialFrame(view(), i18n("tutorials"), 20, [] {
    playButtonSound();
    scenes().gotoScene("mainMenu", "fromLeft", 300);
  });
  addTile("makePizza", 1, "makepizza", W / 4, H / 4 + 35);
  addTile("shopping", 2, "shopping", W * 3 / 4, H / 4 + 35);
  if (!config::settings().japan_version) addTile("getCoins", 3, "getcoins", W / 2, H * 3 / 4 - 15);
}

void tutorials::addTile(const std::string& topic, int k, const std::string& caption, double x, double y) {
  const std::string base = "media/tutorials/page/tutorial" + std::to_string(k);
  platform::ButtonOptions o;
  o.id = topic + "Tile";
  o.defaultFile = base + "_a.png";
  o.overFile = base + "_b.png";
  o.width = 160;
  o.height = 99;
  o.onRelease = [topic](platform::TouchEvent&) {
    playButtonSound();
    platform::ValueMap params;
    params.set("tutId", topic);
    scenes().gotoScene("singleTutorial", "slideLeft", 300, params);
  };
  auto b = platform::Button::create(o);
  b->x = x;
  b->y = y;
  view()->insert(b);

  const double dx = isHD ? 43.10 : 37, dy = isHD ? 27.36 : 25.29;
  auto t = platform::display::newEmbossedText(view(), i18n(caption), x + dx, y + dy, hoboFont, isHD ? 9 : 15);
  t->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  t->rotation = -18;
  t->name = o.id + "Caption";
}

void tutorials::enter(const platform::ValueMap&) {
  scenes().removeScene("singleTutorial");
  scenes().purgeScene("mainMenu");
  listenForBack([] { scenes().gotoScene("mainMenu", "slideRight", 300); });
}

void tutorials::exit() { removeKeyListeners(); }

void tutorials::destroy() { removeKeyListeners(); }
