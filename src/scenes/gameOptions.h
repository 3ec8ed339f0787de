#pragma once
// The scene "gameOptions": two switches, sound effects and music, and the way back to the main
// menu (the Return button or the back key). Each switch is saved at once and takes effect on its
// channel's volume; its button's label shows the switch as it stands. No parameters.
//
// Display names: "background", "header", "returnButton", "title", "soundButton", "musicButton".
#include <memory>

#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"

class dbManager;

class gameOptions : public platform::Scene {
 public:
  ~gameOptions() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

 private:
  std::shared_ptr<platform::Button> switchButton(const char* id, double y, void (gameOptions::*action)());
  dbManager& store() const;
  void refreshLabels();
  void toggleSound();
  void toggleMusic();
  void back();

  std::shared_ptr<platform::Button> soundBtn_, musicBtn_;
};
