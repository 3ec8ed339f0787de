// A picture blended with colour and alpha factors comes out as SDL's own blit gives it, to the bit.
#include "platform/render/Blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace platform;

namespace {

// Fills a 32-bit surface with pseudo-random pixels. The generator comes by reference, so each call
// continues its sequence, and the fixed seeds make runs repeat. The caller frees the surface.
SDL_Surface* surfaceOf(int w, int h, Uint32 format, std::mt19937& rng) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes, so the row's start is found on a byte pointer before the cast to
    // pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t p = rng();
      // Fully see-through and fully opaque pixels, as pictures mostly have them.
      if (x % 5 == 0) p &= 0x00ffffff;
      if (x % 5 == 1) p |= 0xff000000;
      row[x] = p;
    }
  }
  return s;
}

}  // namespace

TEST(BlendWithFactors, GivesSdlsOwnBlitToTheBit) {
  std::mt19937 rng(7);
  SDL_Surface* src = surfaceOf(37, 23, SDL_PIXELFORMAT_ARGB8888, rng);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  struct Case {
    Color tint;
    int alpha;
  };
  // The first five vary alpha alone, the sixth colour alone, the last two both.
  const std::vector<Case> cases = {{{255, 255, 255, 255}, 0},   {{255, 255, 255, 255}, 1},
                                   {{255, 255, 255, 255}, 128}, {{255, 255, 255, 255}, 179},
                                   {{255, 255, 255, 255}, 254}, {{200, 120, 60, 255}, 255},
                                   {{200, 120, 60, 255}, 77},   {{0, 0, 0, 255}, 200}};
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " tint " << int(c.tint.r) << ","
                                      << int(c.tint.g) << "," << int(c.tint.b) << " alpha " << c.alpha);
      SDL_Surface* theirs = surfaceOf(50, 40, format, rng);
      // The copy is taken before either blend, so both start from the same pixels.
      SDL_Surface* ours = SDL_DuplicateSurface(theirs);
      // Partly off the output's top left and cut by a clip on the right.
      const SDL_Rect clip{0, 0, 30, 40};
      SDL_SetClipRect(theirs, &clip);
      SDL_SetClipRect(ours, &clip);
      // SDL reads the factors from the source surface, where they stay until set again;
      // blendWithFactors gets the same ones as arguments.
      SDL_SetSurfaceColorMod(src, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetSurfaceAlphaMod(src, static_cast<Uint8>(c.alpha));
      // At -5, -3 the 37 x 23 source spans x -5..31 and y -3..19; the clip leaves x 0..29, y
      // 0..19. SDL writes the clipped rectangle back into this variable, so each case makes its
      // own.
      SDL_Rect at{-5, -3, src->w, src->h};
      ASSERT_EQ(SDL_BlitSurface(src, nullptr, theirs, &at), 0);
      ASSERT_TRUE(blendWithFactors(src, ours, -5, -3, c.tint, c.alpha));
      // RGB888 has no alpha in its top byte, so that byte is left out of the comparison.
      const uint32_t mask = format == SDL_PIXELFORMAT_ARGB8888 ? 0xffffffff : 0x00ffffff;
      int differ = 0;
      for (int y = 0; y < theirs->h; ++y)
        for (int x = 0; x < theirs->w; ++x) {
          const auto p = [&](SDL_Surface* s) {
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                     y * s->pitch)[x] &
                   mask;
          };
          // The whole 50 x 40 surface is compared, so a write outside the clip counts too.
          differ += p(theirs) != p(ours);
        }
      EXPECT_EQ(differ, 0);
      SDL_FreeSurface(theirs);
      SDL_FreeSurface(ours);
    }
  SDL_FreeSurface(src);
}

TEST(BlendWithFactors, LeavesOtherFormatsToSdl) {
  std::mt19937 rng(1);
  SDL_Surface* src = surfaceOf(4, 4, SDL_PIXELFORMAT_ABGR8888, rng);
  SDL_Surface* dst = surfaceOf(4, 4, SDL_PIXELFORMAT_ARGB8888, rng);
  // Made directly, since surfaceOf writes four bytes per pixel and would run past 16-bit rows.
  SDL_Surface* rgb565 = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* argb = surfaceOf(4, 4, SDL_PIXELFORMAT_ARGB8888, rng);
  EXPECT_FALSE(blendWithFactors(src, dst, 0, 0, Color{}, 128));
  EXPECT_FALSE(blendWithFactors(argb, rgb565, 0, 0, Color{}, 128));
  for (SDL_Surface* s : {src, dst, rgb565, argb}) SDL_FreeSurface(s);
}
