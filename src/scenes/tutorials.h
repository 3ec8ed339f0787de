#pragma once
// The scene "tutorials": the picker of the picture-book topics. One tile per topic opens the page
// book "singleTutorial" for it; Return and the back key lead to the main menu. Each entry removes
// the page book, so every book opens afresh on page 1. No parameters.
//
// Display names: "background", "header", "returnButton", "title", and the tiles
// "makePizzaTile", "shoppingTile", "getCoinsTile" (the last not in the Japanese edition) with their
// captions "<tile>Caption".
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Group.h"
#include "platform/scene/Scene.h"

// The frame both tutorial scenes share with the options scene: background, header band, the
// Return button (calling `onReturn`) and the embossed title at height `titleY`, `titleSize` high.
void buildTutorialFrame(const platform::GroupPtr& view, const std::string& title, double titleY,
                        std::function<void()> onReturn, double titleSize = 25);

class tutorials : public platform::Scene {
 public:
  ~tutorials() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

 private:
  void addTile(const std::string& topic, int k, const std::string& caption, double x, double y);
};
