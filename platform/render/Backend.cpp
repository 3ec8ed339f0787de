/*
 * Maps a backend's name to its factory and supplies the wait that backends inherit.
 */
#include "platform/render/Backend.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<Backend> makeHeadlessBackend(int w, int h);
std::unique_ptr<Backend> makeSdlBackend(int w, int h, const std::string& title);

void Backend::waitForEvent(uint32_t ms) {
  // Sleeps the full time: neither input nor a main-queue post ends it early.
  if (ms > 0) SDL_Delay(ms);
}

std::unique_ptr<Backend> Backend::create(const std::string& name, int w, int h, const std::string& title) {
  if (name == "headless") return makeHeadlessBackend(w, h);
  if (name == "sdl") return makeSdlBackend(w, h, title);
  logMessage(LogCategory::Render, "unknown backend \"%s\" (use sdl or headless)", name.c_str());
  // Names match exactly, so "SDL" ends here and Engine::boot returns false.
  return nullptr;
}

}  // namespace platform
