/*
 * Builds a framed settings screen whose two buttons flip the stored sound and music settings. Each
 * tap goes through audiohelper and then refreshLabels, which reads the store again, so the labels
 * follow the saved state and not a copy kept here. The Return button and the back key share
 * back().
 */
#include "scenes/gameOptions.h"

#include "config/global.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "scenes/tutorials.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

platform::SceneRegistrar<gameOptions> registration("gameOptions");

}  // namespace

gameOptions::~gameOptions() = default;

dbManager& gameOptions::store() const {
  return *dbManager::shared();
}

std::shared_ptr<platform::Button> gameOptions::switchButton(const char* id, double y,
                                                            void (gameOptions::*action)()) {
  // No label is set on the plate; create() has to call refreshLabels once both buttons exist.
  buttonhelper::Plate p{.id = id,
                        .picture = "media/main_menu/menubutton.png",
                        .width = 145,
                        .height = 36,
                        .fontSize = 18,
                        .pressedColor = platform::Color{100, 100, 100, 255}};
  return buttonhelper::plateButton(
      p, platform::screen().contentWidth / 2, y, [this, action] { (this->*action)(); }, view());
}

void gameOptions::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  const double H = sc.contentHeight;
  const auto& v = view();

  buildTutorialFrame(
      v, i18n("settings"), 25, [this] { back(); }, 29);

  soundBtn_ = switchButton("soundButton", H / 2 - 30, &gameOptions::toggleSound);
  // The centres are 70 apart and the plates 36 high, which leaves a gap of 34. For a content
  // height of 320 they stand at 130 and 200.
  musicBtn_ = switchButton("musicButton", H / 2 - 30 + 70, &gameOptions::toggleMusic);
  refreshLabels();
}

void gameOptions::refreshLabels() {
  const bool sound = store().isSoundOn();
  const bool music = store().isMusicOn();
  // The checks cover the time before create and after destroy, when the buttons are null.
  if (soundBtn_) soundBtn_->setLabel(i18n(sound ? "soundon" : "soundoff"));
  if (musicBtn_) musicBtn_->setLabel(i18n(music ? "musicon" : "musicoff"));
}

void gameOptions::enter(const platform::ValueMap&) {
  scenes().purgeScene("mainMenu");
  scenes().purgeScene("selectLanguage");
  listenForBack([this] { back(); });
}

void gameOptions::exit() {
  removeKeyListeners();
}

void gameOptions::destroy() {
  // Repeats the removal done in exit, so the back listener, which captures this, is also dropped
  // when the scene is destroyed.
  removeKeyListeners();
  soundBtn_.reset();
  musicBtn_.reset();
}

void gameOptions::toggleSound() {
  audiohelper::toggleSound(store());
  refreshLabels();
}

void gameOptions::toggleMusic() {
  audiohelper::toggleMusic(store());
  refreshLabels();
}

void gameOptions::back() {
  audiohelper::playButtonSound();
  scenes().gotoScene("mainMenu", "slideUp", 300);
}
