/*
 * Lays the pause overlay over the day: a column with the sound and music switches and the recipe
 * book, and a board with the home, resume and cash buttons. The switches act in place and leave
 * the overlay open. Home, resume and the cash buttons close it through answer(), whose key tells
 * the day what was chosen, while the recipe book is reached by a plain scene change without an
 * answer. The japan_version setting drops the cash row and shows ads while the overlay is up.
 */
#include "scenes/gamePause.h"

#include <string>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "helpers/adHelper.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"
#include "scenes/game.h"
#include "shopRules.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

// The switch column at the top left.
constexpr double kSwitchMargin = 8;
constexpr double kSwitchGap = 6;
// The board, from the centre of the content.
constexpr double kTitleAbove = 50;
constexpr double kPlateAside = 65;
constexpr double kJapanPlatesBelow = 15;
constexpr double kCashRowBelow = 55;
constexpr double kCashButtonAside = 65;

platform::SceneRegistrar<gamePause> registration("gamePause");

}  // namespace

// The dark layer comes with the view and goes with it.
gamePause::gamePause()
    : dialogOverlay({.alpha = 170, .name = "pauseLayer", .withView = true, .goesFirst = false}, {}) {}

gamePause::~gamePause() = default;

dbManager& gamePause::db() const {
  return *dbManager::shared();
}

void gamePause::create(const platform::ValueMap&) {
  // Added first so that the switches and the board are drawn above the dark layer.
  addDimmer();
  buildSwitches();
  buildBoard();
}

void gamePause::buildSwitches() {
  const auto& sc = platform::screen();
  const bool soundOn = db().isSoundOn();
  const bool musicOn = db().isMusicOn();
  // Pictures are placed by their centres, hence the half size. If the switch size were 40, the
  // first centre would be 28 from the screen's origin and the step 46, giving rows at 28, 74 and
  // 120.
  const double x = sc.screenOriginX + kSwitchMargin + kSwitchSize / 2;
  const double top = sc.screenOriginY + kSwitchMargin + kSwitchSize / 2;
  const double step = kSwitchSize + kSwitchGap;
  auto makeSwitch = [&](const char* name, const char* picture, double y, void (gamePause::*action)()) {
    auto img = platform::display::newImage(view(), picture, x, y, kSwitchSize, kSwitchSize);
    img->name = name;
    // The listener outlives this method, so it takes action by value; the locals that makeSwitch
    // holds by reference are used only while building.
    img->addTapListener([this, action](platform::TapEvent&) {
      (this->*action)();
      return true;
    });
    return img;
  };
  sound_ = makeSwitch("soundSwitch", soundPicture(soundOn), top, &gamePause::toggleSound);
  music_ = makeSwitch("musicSwitch", musicPicture(musicOn), top + step, &gamePause::toggleMusic);

  platform::ButtonOptions o;
  o.id = "recipeBookButton";
  o.defaultFile = "media/game/ui/recipebook.png";
  o.width = o.height = kSwitchSize;
  o.onRelease = [this](platform::TouchEvent&) { openRecipeBook(); };
  auto book = platform::Button::create(o);
  book->x = x;
  book->y = top + 2 * step;
  view()->insert(book);
}

void gamePause::buildBoard() {
  const auto& sc = platform::screen();
  const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;
  const bool japan = config::settings().japan_version;
  // Large enough that the plates and the cash row stand inside its border.
  auto border = platform::display::newImage(view(), "media/game/ui/pause_border.png", cx, cy, 310, 204);
  border->name = "pauseBorder";
  auto title = platform::display::newText(view(), i18n("gamepaused"), cx, cy - kTitleAbove, hoboFont, 35);
  title->setTextColor(96, 57, 19);
  title->name = "pauseTitle";

  auto plate = [&](const char* id, const char* picture, const std::string& label, double x, double y,
                   void (gamePause::*action)()) {
    buttonhelper::Plate p{.id = id,
                          .picture = picture,
                          .width = 110,
                          .height = 40,
                          .label = label,
                          .fontSize = 20,
                          .color = {0, 0, 0, 255}};
    buttonhelper::plateButton(
        p, x, y, [this, action] { (this->*action)(); }, view());
  };
  // Without a cash row the plates move 15 down towards the middle of the space under the title.
  // Otherwise they sit on the centre line and the row follows 55 below; its 40-high pictures end
  // at 75, inside the border's half height of 102.
  const double platesY = japan ? cy + kJapanPlatesBelow : cy;
  plate("pauseHome", "media/game/ui/pause_home.png", i18n("home"), cx - kPlateAside, platesY,
        &gamePause::home);
  plate("pauseResume", "media/game/ui/pause_resume.png", i18n("resume"), cx + kPlateAside, platesY,
        &gamePause::resume);
  if (japan) return;

  // The cash row: a picture and its small button to the right.
  const double rowY = platesY + kCashRowBelow;
  auto pair = [&](const char* pictureName, const char* picture, const char* id, const std::string& label,
                  double x) {
    auto img = platform::display::newImage(view(), picture, x, rowY, 40, 40);
    img->name = pictureName;
    platform::ButtonOptions o = commonFunctions::coinsButtonOptions(id, label, 73, 25, 10);
    o.labelColorDefault = o.labelColorOver = {255, 255, 255, 255};
    // Copied into a string that the release handler owns, since it becomes the value of the answer
    // long after this method has returned.
    const std::string which = id;
    o.onRelease = [this, which](platform::TouchEvent&) { getCoin(which); };
    auto b = platform::Button::create(o);
    b->x = x + kCashButtonAside;
    b->y = rowY;
    view()->insert(b);
  };
  // On Kindle the buy pair is left out and the free pair moves towards the middle: its picture
  // stands at cx - 30 and its button, 65 further right, at cx + 35.
  if (!isKindle) {
    pair("coinsPicture", "media/store/ui/coins.png", shopRules::kBuyCoin, i18n("buycoin"), cx - 110);
    pair("freeCoinsPicture", "media/store/ui/coins_free.png", shopRules::kFreeCoin, i18n("getfree"), cx + 20);
  } else {
    pair("freeCoinsPicture", "media/store/ui/coins_free.png", shopRules::kFreeCoin, i18n("getfree"), cx - 30);
  }
}

void gamePause::enter(const platform::ValueMap&) {
  // Coming back through the recipe book: its view is no longer needed.
  if (scenes().getPrevious() == "recipeBook") scenes().purgeScene("recipeBook");
  if (config::settings().japan_version) adHelper::showMediumAds();
}

void gamePause::exit() {
  // Tests the same setting as enter, so the ads shown there are hidden again however the overlay
  // is left, be it by an answer or for the recipe book.
  if (config::settings().japan_version) adHelper::hideMediumAds();
}

void gamePause::destroy() {
  dialogOverlay::destroy();
  sound_.reset();
  music_.reset();
}

void gamePause::toggleSound() {
  // The picture handle is null after destroy, and then the setting is left untouched as well.
  if (!sound_) return;
  audiohelper::toggleSound(db());
  // Read back from the store after the toggle, so the picture shows the saved state.
  sound_->setPath(soundPicture(db().isSoundOn()));
}

void gamePause::toggleMusic() {
  if (!music_) return;
  audiohelper::toggleMusic(db());
  music_->setPath(musicPicture(db().isMusicOn()));
}

void gamePause::openRecipeBook() {
  // Once an answer has begun to close the overlay, a tap on the book must not start a second scene
  // change.
  if (isClosing()) return;
  audiohelper::playButtonSound();
  scenes().gotoScene("recipeBook", "fromRight", 300);
}

void gamePause::resume() {
  // The day looks for this key when the overlay ends and resumes its timers, customers and desk on
  // finding it.
  answer(game::kResumeGame, true, {.effect = "slideUp", .ms = 300});
}

void gamePause::home() {
  answer(game::kEndGame, true);
}

void gamePause::getCoin(const std::string& which) {
  // The value is the id of the tapped button, kBuyCoin or kFreeCoin, so one key serves both cash
  // buttons and the day can tell them apart.
  answer(shopRules::kGetCoin, which);
}
