/*
 * Forwards picture loading and PNG saving to SDL2_image through function pointers bound at run
 * time. The first call of any wrapper opens the library and fills one shared table; each call then
 * checks that table before using a pointer from it.
 */
#include "platform/render/ImageLibrary.h"

#include <SDL_image.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/system/LateLibrary.h"

namespace platform::imagelib {

namespace {
struct Img {
  // decltype only borrows the signature from the header, so naming the function here creates no
  // link-time dependency.
  decltype(&::IMG_Load) Load = nullptr;
  decltype(&::IMG_LoadPNG_RW) LoadPNG_RW = nullptr;
  decltype(&::IMG_LoadJPG_RW) LoadJPG_RW = nullptr;
  decltype(&::IMG_SavePNG) SavePNG = nullptr;
  LateLibrary lib{"libSDL2_image-2.0.so.0"};

  // Loaded; else false with the reason in SDL's error of the calling thread.
  bool check() const { return lib.check(); }
};

// Opened and started once, by whichever thread asks first; the others wait for it.
const Img& img() {
  // A failed opening is kept too: it is logged once and not retried.
  static const Img i = [] {
    Img t;
    decltype(&::IMG_Init) init = nullptr;
    t.lib.bind(init, "IMG_Init");
    t.lib.bind(t.Load, "IMG_Load");
    t.lib.bind(t.LoadPNG_RW, "IMG_LoadPNG_RW");
    t.lib.bind(t.LoadJPG_RW, "IMG_LoadJPG_RW");
    t.lib.bind(t.SavePNG, "IMG_SavePNG");
    if (t.lib.loaded())
      init(IMG_INIT_PNG | IMG_INIT_JPG);
    else
      logMessage(
          LogCategory::Render,
          "no picture library %s (%s): JPEGs, pictures from outside and screenshots cannot be read or saved",
          t.lib.soname().c_str(), t.lib.why().c_str());
    return t;
  }();
  return i;
}
}  // namespace

SDL_Surface* load(const char* file) {
  const Img& i = img();
  return i.check() ? i.Load(file) : nullptr;
}

// The stream stays open whatever the result; the caller closes it.
SDL_Surface* loadPng(SDL_RWops* in) {
  const Img& i = img();
  return i.check() ? i.LoadPNG_RW(in) : nullptr;
}

SDL_Surface* loadJpg(SDL_RWops* in) {
  const Img& i = img();
  return i.check() ? i.LoadJPG_RW(in) : nullptr;
}

int savePng(SDL_Surface* surface, const char* file) {
  const Img& i = img();
  // Callers test for 0, so a missing library reads as a failed save.
  return i.check() ? i.SavePNG(surface, file) : -1;
}

}  // namespace platform::imagelib
