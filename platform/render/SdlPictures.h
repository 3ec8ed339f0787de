#pragma once
// Renderer-side access to the loaded pictures and raster pixels (SDL surfaces). Private to render/.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Canvas.h"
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
  std::shared_ptr<SDL_Surface> owner;  // shared with the canvases drawing from it
  SDL_Surface* surface = nullptr;      // owner.get(): ARGB8888
  double factor = 1;                   // pixels of the file per content unit ("@2" = 2)
  bool opaque = false;                 // no pixel with alpha below 255: drawn without blending
  uint64_t id = 0;                     // unique for the run
  std::string file;
  mutable uint64_t lastUse = 0;        // the picture frame it was last drawn in
};

// The picture for the current screen's scale, or nullptr when missing (which is recorded).
// `recheck`: look for a file that was missing before (it may have been downloaded since).
const LoadedPicture* loadPicture(const std::string& path, bool recheck = false);
// The picture for `path` through the drawing object's slot: no look-up while the slot is current.
const LoadedPicture* loadPicture(const std::string& path, PictureSlot& slot);
// Bumped whenever a loaded picture goes or a path comes to stand for other pixels; slots made
// before are stale.
uint64_t pictureGeneration();
// What a mask picture shows at (u, v), each 0..1 across it: brightness times alpha.
double coverageAt(const LoadedPicture& pic, double u, double v);
// Starts a frame of drawing; pictures not used for `keepFrames` frames are let go (a canvas may
// still hold their pixels until it drops its own copy).
void notePictureFrame(uint64_t keepFrames = 1800);

// A copy in ARGB8888 (the format every texture and scaled copy uses); frees nothing.
SDL_Surface* toArgb(SDL_Surface* s);

}  // namespace platform
