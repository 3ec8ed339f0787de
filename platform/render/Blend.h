#pragma once
// A picture blended onto the output with a colour and alpha factor (a fade, a tint that changes),
// the blit SDL does slowest. The result is SDL's own, to the bit.
#include <SDL.h>

#include "platform/display/Geometry.h"

namespace platform {

// Blends `src` (ARGB8888) onto `dst` (ARGB8888 or RGB888) with its top left corner at `x`, `y`,
// within `dst`'s clip rectangle, its colours and alpha multiplied by `tint` and `alpha` first.
// False (nothing drawn) for other pixel formats: SDL's blit is the one to use then.
bool blendWithFactors(const SDL_Surface* src, SDL_Surface* dst, int x, int y, Color tint, int alpha);

}  // namespace platform
