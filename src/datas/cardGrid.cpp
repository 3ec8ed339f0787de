#include "datas/cardGrid.h"

#include "config/global.h"
#include "platform/system/Screen.h"

namespace cardGrid {

double left() {
  return platform::screen().contentWidth / 2 - 100;
}
double top() {
  return isHD ? 120 : 100;
}

platform::Vec2 centre(int slot) {
  return {left() + 50 + 100 * (slot % 3), top() + (slot < 3 ? 45 : 135)};
}

}  // namespace cardGrid
