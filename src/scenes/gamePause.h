#pragma once
// The scene "gamePause": the modal overlay over a paused day (the day scene pauses its timers and
// shows it, "fromTop", 300 ms). It offers the music and sound switches, the recipe book, buying
// cash or getting free cash (not in the Japanese edition), resuming and going home. Its answer to
// the day is at most one shared-state key per showing, set just before it closes:
//   "resumeGame" = true          resume button (closes sliding up, 300 ms)
//   "endGame" = true             home button (closes at once)
//   "getCoin" = "buyCoin"/"freeCoin"  the cash buttons, by their names (closes at once)
// The recipe book button goes to "recipeBook", which closes the overlay with no answer.
// The view is built anew on every showing from the stored switch states.
//
// Display names, for tests and the play bot:
//   "pauseLayer"        the dark layer over the whole screen
//   "soundSwitch", "musicSwitch"  the switches (pictures, their path shows the state)
//   "recipeBookButton", "pauseBorder", "pauseTitle"
//   "pauseHome", "pauseResume"    the home and resume plates
//   "coinsPicture", "buyCoin", "freeCoinsPicture", "freeCoin"  the cash row
#include <memory>

#include "overlays/dialogOverlay.h"
#include "platform/display/Image.h"

class dbManager;

class gamePause : public dialogOverlay {
 public:
  gamePause();
  ~gamePause() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

  // The switches' pictures for a state.
  static const char* soundPicture(bool on) {
    return on ? "media/game/ui/sfxon.png" : "media/game/ui/sfxoff.png";
  }
  static const char* musicPicture(bool on) {
    return on ? "media/game/ui/bgmon.png" : "media/game/ui/bgmoff.png";
  }

  static constexpr double kSwitchSize = 44;

 private:
  dbManager& db() const;
  void buildSwitches();
  void buildBoard();
  void toggleSound();
  void toggleMusic();
  void openRecipeBook();
  void resume();
  void home();
  void getCoin(const std::string& which);

  platform::ImagePtr sound_, music_;
};
