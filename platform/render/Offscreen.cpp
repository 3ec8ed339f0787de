#include "platform/render/Offscreen.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/SdlPictures.h"

namespace platform {

namespace {
// Larger than any screen this game runs on; guards against a size computed from nonsense.
constexpr int kMaxSide = 8192;
}  // namespace

std::shared_ptr<const RasterImage> renderOffscreen(int w, int h, const std::function<void(Canvas&)>& draw) {
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    logMessage(LogCategory::Render, "offscreen: no surface of %dx%d: %s", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    logMessage(LogCategory::Render, "offscreen: no software renderer: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  {
    SdlCanvas canvas(renderer, surface);
    // A see-through start: what is not drawn stays see-through in the picture.
    canvas.setClearColor({0, 0, 0, 0});
    canvas.beginFrame();
    if (draw) draw(canvas);
    canvas.finishFrame();
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  return std::make_shared<RasterImage>(std::make_unique<RasterImage::Pixels>(surface));
}

PixelImage rasterPixels(const RasterImage& image) {
  SDL_Surface* s = image.pixels().surface;
  return s ? pixelsOf(s) : PixelImage{};
}

bool saveRasterPng(const RasterImage& image, const std::string& path) {
  if (!image.pixels().surface) return false;
  // Blending onto the see-through start leaves every colour multiplied by its alpha; PNG readers
  // expect straight alpha, so translucent pixels are divided back out before writing.
  PixelImage straight = rasterPixels(image);
  for (uint32_t& p : straight.argb) {
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    auto channel = [&](int shift) {
      const uint32_t c = (p >> shift) & 0xff;
      return std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    p = (a << 24) | channel(16) | channel(8) | channel(0);
  }
  if (!writePng(path, straight)) {
    logMessage(LogCategory::Render, "cannot save %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
