#pragma once
// The game's labelled plate: a picture button (with an optional pressed picture) carrying a
// `hoboFont` label, white in both states unless told otherwise.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/Group.h"
#include "platform/widgets/Button.h"

namespace buttonhelper {

struct Plate {
  std::string id{};  // the button's name
  std::string picture{};
  double width = 0, height = 0;
  std::string label{};
  double fontSize = 14;
  platform::Color color{255, 255, 255, 255};
  std::optional<platform::Color> pressedColor{};  // absent: the same as `color`
  std::string pressedPicture{};                   // empty: none
  bool emboss = false;
  double labelYOffset = 0;  // positive moves the label down
};

// The shop's and the recipe book's return plate (89 x 41, pressed picture, the text of "return"
// in white, size 18).
Plate returnPlate();

// The plate centred at (x, y), in `parent` when there is one; `onTap` runs when a touch that began
// on it ends on it.
platform::ButtonPtr plateButton(const Plate& plate, double x, double y, std::function<void()> onTap,
                                const platform::GroupPtr& parent = nullptr);

}  // namespace buttonhelper
