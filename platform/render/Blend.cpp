#include "platform/render/Blend.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {
template <bool kKeepAlpha>
void blendRows(const SDL_Surface* src, SDL_Surface* dst, int sx, int sy, int dx, int dy, int w, int h, uint32_t mr,
               uint32_t mg, uint32_t mb, uint32_t ma) {
  for (int row = 0; row < h; ++row) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                      (sy + row) * src->pitch) +
                    sx;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (dy + row) * dst->pitch) + dx;
    for (int i = 0; i < w; ++i) {
      const uint32_t p = s[i];
      // The steps and roundings of SDL's blitter for these formats, one by one.
      const uint32_t a = (p >> 24) * ma / 255;
      if (a == 0) continue;  // it would write the same pixel back
      uint32_t r = ((p >> 16) & 0xff) * mr / 255, g = ((p >> 8) & 0xff) * mg / 255, b = (p & 0xff) * mb / 255;
      if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
      }
      const uint32_t q = d[i], keep = 255 - a;
      const uint32_t outR = r + keep * ((q >> 16) & 0xff) / 255, outG = g + keep * ((q >> 8) & 0xff) / 255,
                     outB = b + keep * (q & 0xff) / 255;
      uint32_t out = (outR << 16) | (outG << 8) | outB;
      if constexpr (kKeepAlpha) out |= (a + keep * (q >> 24) / 255) << 24;
      d[i] = out;
    }
  }
}
}  // namespace

bool blendWithFactors(const SDL_Surface* src, SDL_Surface* dst, int x, int y, Color tint, int alpha) {
  if (!src || !dst || src->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(src) || SDL_MUSTLOCK(dst))
    return false;
  const Uint32 to = dst->format->format;
  if (to != SDL_PIXELFORMAT_ARGB8888 && to != SDL_PIXELFORMAT_RGB888) return false;
  const SDL_Rect& clip = dst->clip_rect;
  const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
  const int x1 = std::min(x + src->w, clip.x + clip.w), y1 = std::min(y + src->h, clip.y + clip.h);
  if (x1 <= x0 || y1 <= y0) return true;
  const uint32_t ma = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
  if (to == SDL_PIXELFORMAT_ARGB8888)
    blendRows<true>(src, dst, x0 - x, y0 - y, x0, y0, x1 - x0, y1 - y0, tint.r, tint.g, tint.b, ma);
  else
    blendRows<false>(src, dst, x0 - x, y0 - y, x0, y0, x1 - x0, y1 - y0, tint.r, tint.g, tint.b, ma);
  return true;
}

}  // namespace platform
