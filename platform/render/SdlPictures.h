#pragma once
// Renderer-side access to the loaded pictures and raster pixels (SDL surfaces). Private to render/.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/render/Raster.h"

namespace platform {

struct RasterImage::Pixels {
  SDL_Surface* surface = nullptr;  // ARGB8888
  explicit Pixels(SDL_Surface* s) : surface(s) {}
  ~Pixels() {
    if (surface) SDL_FreeSurface(surface);
  }
};

struct LoadedPicture {
  SDL_Surface* surface = nullptr;  // ARGB8888, owned by the cache
  double factor = 1;               // pixels of the file per content unit ("@2" = 2)
  bool opaque = false;             // no pixel with alpha below 255: drawn without blending
  uint64_t id = 0;                 // unique for the run
  std::string file;
};

// The picture for the current screen's scale, or nullptr when missing (which is recorded).
const LoadedPicture* loadPicture(const std::string& path);

// A copy in ARGB8888 (the format every texture and scaled copy uses); frees nothing.
SDL_Surface* toArgb(SDL_Surface* s);

}  // namespace platform
