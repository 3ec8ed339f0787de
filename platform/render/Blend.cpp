#include "platform/render/Blend.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {
// x / 255 rounded down, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}
// The same for the two 16-bit halves of `x` at once (red and blue of a pixel masked 0x00ff00ff).
inline uint32_t div255x2(uint32_t x) {
  return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// One row; the colour factors are known to be white when not `kTinted`.
template <bool kKeepAlpha, bool kTinted>
[[gnu::always_inline]] inline void blendSpan(const uint32_t* s, uint32_t* d, int w, uint32_t mr, uint32_t mg,
                                             uint32_t mb, uint32_t ma) {
  for (int i = 0; i < w; ++i) {
    // SDL's steps, each rounded down as it rounds them: the factors, the colour times its alpha,
    // then the output's colour times what the alpha leaves of it. Red and blue go side by side.
    const uint32_t p = s[i], q = d[i];
    const uint32_t a = div255((p >> 24) * ma), keep = 255 - a;
    uint32_t rb = p & 0x00ff00ffu, g = (p >> 8) & 0xffu;
    if constexpr (kTinted) {
      rb = div255x2((((rb >> 16) * mr) << 16) | ((rb & 0xffu) * mb));
      g = div255(g * mg);
    }
    rb = div255x2(rb * a) + div255x2((q & 0x00ff00ffu) * keep);
    g = div255(g * a) + div255(((q >> 8) & 0xffu) * keep);
    uint32_t out = rb | (g << 8);
    if constexpr (kKeepAlpha) out |= (a + div255((q >> 24) * keep)) << 24;
    d[i] = out;
  }
}

// Each kind of row built for the processor's wider vectors too, the widest it has chosen at run time.
#define BRINDOSA_BLEND_SPAN(name, keepAlpha, tinted)                                                      \
  [[gnu::target_clones("avx2", "default")]] void name(const uint32_t* s, uint32_t* d, int w, uint32_t mr, \
                                                      uint32_t mg, uint32_t mb, uint32_t ma) {            \
    blendSpan<keepAlpha, tinted>(s, d, w, mr, mg, mb, ma);                                                \
  }
BRINDOSA_BLEND_SPAN(spanOntoArgb, true, false)
BRINDOSA_BLEND_SPAN(spanOntoArgbTinted, true, true)
BRINDOSA_BLEND_SPAN(spanOntoRgb, false, false)
BRINDOSA_BLEND_SPAN(spanOntoRgbTinted, false, true)
#undef BRINDOSA_BLEND_SPAN
}  // namespace

bool blendWithFactors(const SDL_Surface* src, SDL_Surface* dst, int x, int y, Color tint, int alpha) {
  if (!src || !dst || src->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(src) ||
      SDL_MUSTLOCK(dst))
    return false;
  const Uint32 to = dst->format->format;
  if (to != SDL_PIXELFORMAT_ARGB8888 && to != SDL_PIXELFORMAT_RGB888) return false;
  const SDL_Rect& clip = dst->clip_rect;
  const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
  const int x1 = std::min(x + src->w, clip.x + clip.w), y1 = std::min(y + src->h, clip.y + clip.h);
  if (x1 <= x0 || y1 <= y0) return true;
  const uint32_t ma = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
  const bool tinted = !(tint.r == 255 && tint.g == 255 && tint.b == 255);
  const auto span = to == SDL_PIXELFORMAT_ARGB8888 ? (tinted ? spanOntoArgbTinted : spanOntoArgb)
                                                   : (tinted ? spanOntoRgbTinted : spanOntoRgb);
  for (int row = y0; row < y1; ++row) {
    const auto* s =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (row - y) * src->pitch) +
        (x0 - x);
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch) + x0;
    span(s, d, x1 - x0, tint.r, tint.g, tint.b, ma);
  }
  return true;
}

}  // namespace platform
