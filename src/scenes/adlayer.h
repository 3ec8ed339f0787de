#pragma once
// The scene "adlayer": a full-screen promotion of one of the maker's other games over a dimmer,
// with a close picture. Params: `isRotate` (show a promotion picture, chosen at random; the fifth
// only on Android), `target` (the scene the close picture leads to, "fade" 200 ms; "mainMenu" when
// absent). A tap on the picture opens the game's page in the system browser. The back key is
// taken and does nothing. No scene opens it.
//
// Display names: "dimmer", "promotion", "closeButton".
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

class adlayer : public platform::Scene {
 public:
  struct Promotion {
    std::string link;
    std::string img;  // 480 x 265
  };
  // The promotion list: four games, and a fifth for Android, which only Android picks.
  static const std::vector<Promotion>& promotions();

  ~adlayer() override;
  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

 private:
  std::string target_;
  bool closing_ = false;
};
