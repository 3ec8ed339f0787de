#pragma once
// SDL2_image, opened when a picture first needs it: JPEGs, pictures from outside the game's
// folder, screenshots saved as PNG. The game's own PNGs are decoded by libpng directly, so a start
// maps neither the library nor its codecs (libjpeg, libtiff, libwebp...). Private to render/.
// Each call opens it if need be (safe from any thread); while it is missing each fails as the
// library's own would, with the reason in SDL's error.
#include <SDL.h>

namespace platform::imagelib {

SDL_Surface* load(const char* file);
SDL_Surface* loadPng(SDL_RWops* in);
SDL_Surface* loadJpg(SDL_RWops* in);
int savePng(SDL_Surface* surface, const char* file);

}  // namespace platform::imagelib
