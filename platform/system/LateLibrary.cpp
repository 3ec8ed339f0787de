/*
 * Opens a library through SDL and looks up its functions, keeping the first failure's text, whose
 * emptiness is what loaded() tests.
 */
#include "platform/system/LateLibrary.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <utility>

namespace platform {

LateLibrary::LateLibrary(std::string soname) : soname_(std::move(soname)) {
  handle_ = SDL_LoadObject(soname_.c_str());  // never unloaded
  if (!handle_) why_ = SDL_GetError();
}

void* LateLibrary::find(const char* name) {
  if (!handle_) return nullptr;
  void* fn = SDL_LoadFunction(handle_, name);
  // Later successes do not clear it, so loaded() stays false.
  if (!fn && why_.empty()) why_ = SDL_GetError();
  return fn;
}

bool LateLibrary::check() const {
  if (!loaded()) SDL_SetError("%s", why_.c_str());
  return loaded();
}

}  // namespace platform
