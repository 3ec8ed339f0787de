#pragma once
// The scene "hallOfFame": an empty list as wide as the content and 50 points less tall, without
// row lines. It has no control and gives the back key no meaning of its own; no scene opens it.
//
// The page background lies under it, over the whole screen.
//
// Display names: "background", "hallOfFameList".
#include "platform/scene/Scene.h"
#include "platform/widgets/ScrollView.h"

class hallOfFame : public platform::Scene {
 public:
  void create(const platform::ValueMap& params) override;
  void destroy() override { list_.reset(); }

 private:
  platform::ScrollViewPtr list_;
};
