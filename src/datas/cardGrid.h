#pragma once
// Where the shop lays out its pages of item cards on this device: two rows of three slots in a
// card area centred on the screen. The shop places its cards by it, and the coach mark that
// points at a card finds it by it.
#include "platform/display/Geometry.h"

namespace cardGrid {

// The card area's top-left corner, in content units.
double left();
double top();
// The centre, in content units, of the card in grid slot `slot` (0 to 5, row by row).
platform::Vec2 centre(int slot);

}  // namespace cardGrid
