#include "helpers/buttonhelper.h"

#include "config/global.h"

namespace buttonhelper {

platform::ButtonPtr plateButton(const Plate& plate, double x, double y, std::function<void()> onTap,
                                const platform::GroupPtr& parent) {
  platform::ButtonOptions o;
  o.id = plate.id;
  o.defaultFile = plate.picture;
  o.overFile = plate.pressedPicture;
  o.width = plate.width;
  o.height = plate.height;
  o.label = plate.label;
  o.font = hoboFont;
  o.fontSize = plate.fontSize;
  o.labelColorDefault = plate.color;
  o.labelColorOver = plate.pressedColor.value_or(plate.color);
  o.emboss = plate.emboss;
  o.labelYOffset = plate.labelYOffset;
  o.onRelease = [fn = std::move(onTap)](platform::TouchEvent&) {
    if (fn) fn();
  };
  auto b = platform::Button::create(std::move(o));
  b->x = x;
  b->y = y;
  if (parent) parent->insert(b);
  return b;
}

}  // namespace buttonhelper
