#pragma once
// Renderer-side access to the loaded pictures and raster pixels (SDL surfaces). Private to render/.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Canvas.h"
#include "platform/render/Pictures.h"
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
  uint64_t id = 0;                     // the file's for the run: the same when it is loaded again
  bool often = false;                  // came back soon after it went: kept kKeepOftenShownPictureMs
  std::string file;
  mutable uint64_t lastUse = 0;    // the picture frame it was last drawn or asked for in
  mutable uint64_t lastUseMs = 0;  // and when, on the clock
  mutable uint64_t lastTurn = 0;   // and in which turn of the loop
};

// The pixels of an ARGB8888 surface, row by row.
PixelImage pixelsOf(const SDL_Surface* argb);

// The picture for the current screen's scale, or nullptr when missing (which is recorded).
// `recheck`: look for a file that was missing before (it may have been downloaded since).
const LoadedPicture* loadPicture(const std::string& path, bool recheck = false);
// Makes sure `path` was looked for (a missing file is recorded), without loading it again.
void resolvePicture(const std::string& path);
// The picture for `path` through the drawing object's slot: no look-up while the slot is current.
const LoadedPicture* loadPicture(const std::string& path, PictureSlot& slot);
// Bumped whenever a loaded picture goes or a path comes to stand for other pixels; slots made
// before are stale.
uint64_t pictureGeneration();
// Bumped only when a draw call that stays the same may come to show other pixels (a path missing
// before is found, a picture that may be on show is dropped, another screen or folder, the caches
// cleared): what is on show must then be drawn again. A picture loaded for the first time does not
// count (no draw call on show stands for it yet: one drawn has loaded it or found it missing), nor
// does one let go because nothing showed it.
uint64_t pictureContentGeneration();
// How many files the loader has decoded since the start (for tests).
uint64_t picturesDecoded();
// What a mask picture shows at (u, v), each 0..1 across it: brightness times alpha.
double coverageAt(const LoadedPicture& pic, double u, double v);
// Starts a frame of drawing on the screen's canvas, at `nowMs` on the clock.
void notePictureFrame(uint64_t nowMs);
// Lets go of every picture that was neither drawn in the last frame nor asked for since, and has not
// been for `keepMs` (a canvas may still hold its pixels until it drops its own copies). Looks at
// most every quarter of a second unless `keepMs` is 0; then what was asked for in this turn of the
// loop stays too (a scene just made may not show its pictures yet). One call per turn.
void releaseIdlePictures(uint64_t nowMs, uint64_t keepMs);
// Whether a scene's view went since the last call (see releaseUnshownPictures).
bool takePictureReleaseRequest();

// Pixels held by the copies canvases make of pictures (scaled, turned, tinted, run-length encoded,
// textures): positive for a copy made, negative for one freed.
void countCopyBytes(long long bytes);

// A copy in ARGB8888 (the format every texture and scaled copy uses); frees nothing.
SDL_Surface* toArgb(SDL_Surface* s);

}  // namespace platform
