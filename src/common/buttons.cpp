/*
 * Fills in the options for a coin-pictured button and fits a text into a horizontal span by moving
 * or shrinking it.
 */
#include "common/buttons.h"

#include <algorithm>

#include "config/global.h"

namespace commonFunctions {

platform::ButtonOptions coinsButtonOptions(const std::string& id, const std::string& label, double w,
                                           double h, double fontSize) {
  platform::ButtonOptions o;
  o.id = id;
  o.defaultFile = "media/store/ui/coinsbutton.png";
  o.overFile = "media/store/ui/coinsbuttonpressed.png";
  o.width = w;
  o.height = h;
  o.label = label;
  o.font = hoboFont;
  o.fontSize = fontSize;
  return o;
}

void fitTextBetween(const platform::DisplayObjectPtr& text, double x, double left, double right) {
  // An empty or reversed span leaves the text untouched.
  if (!text || right <= left) return;
  const double w = text->localBounds().width();
  const double room = right - left;
  if (w > room) {
    // A text 200 wide in a span of 150 is drawn at 0.75.
    text->xScale = text->yScale = room / w;
    text->x = (left + right) / 2;
    return;
  }
  // The text fits here, so the lower bound can't exceed the upper one, as clamp requires.
  text->x = std::clamp(x, left + w / 2, right - w / 2);
}

}  // namespace commonFunctions
