/*
 * Turns a Plate, a plain description of a look, into a platform button: plateButton copies it into
 * the button's options, wraps the tap handler and places the result, and returnPlate only fills in
 * such a description.
 */
#include "helpers/buttonhelper.h"

#include "config/global.h"
#include "core/i18n.h"

namespace buttonhelper {

Plate returnPlate() {
  Plate p;
  p.id = "returnButton";
  p.picture = "media/store/ui/btn_return.png";
  p.pressedPicture = "media/store/ui/btn_return_pressed.png";
  p.width = 89;
  p.height = 41;
  p.label = i18n("return");
  p.fontSize = 18;
  return p;
}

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
  // Without a pressed colour of its own the label keeps its normal colour while touched.
  o.labelColorOver = plate.pressedColor.value_or(plate.color);
  o.emboss = plate.emboss;
  o.labelYOffset = plate.labelYOffset;
  o.onRelease = [fn = std::move(onTap)](platform::TouchEvent&) {
    // Calling an empty std::function throws, so a plate without a handler simply ignores the tap.
    if (fn) fn();
  };
  auto b = platform::Button::create(std::move(o));
  b->x = x;
  b->y = y;
  if (parent) parent->insert(b);
  return b;
}

}  // namespace buttonhelper
