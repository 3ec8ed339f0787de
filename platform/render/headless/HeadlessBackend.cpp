// No window: SDL's software renderer draws into a surface in memory, so screenshots work anywhere.
#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Backend.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/SdlCanvas.h"

namespace platform {

// Draws frames into a 32-bit surface in memory through SDL's software renderer, with no window and
// no input. The factory makes the surface, then a renderer bound to it, and hands both to the
// backend, which owns them from then on. A frame runs from beginFrame through the canvas to
// present, and savePng writes that same surface to disk.
std::unique_ptr<Backend> makeHeadlessBackend(int w, int h);

namespace {
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(SDL_Surface* s, SDL_Renderer* r) : surface_(s), renderer_(r), canvas_(r, s) {
    canvas_.showsScreen();
  }
  ~HeadlessBackend() override {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  std::string name() const override { return "headless"; }
  std::string rendererName() const override { return "surface"; }
  int outputWidth() const override { return surface_->w; }
  int outputHeight() const override { return surface_->h; }
  Canvas& canvas() override { return canvas_; }
  void beginFrame() override { canvas_.beginFrame(); }
  void present() override {
    canvas_.finishFrame();
    SDL_RenderFlush(renderer_);
  }
  void poll(std::vector<InputEvent>&) override {}
  bool savePng(const std::string& path) override {
    // With batching on, draw calls may still be queued: they must reach the surface before its
    // pixels are read.
    canvas_.finishFrame();
    SDL_RenderFlush(renderer_);
    if (imagelib::savePng(surface_, path.c_str()) != 0) {
      logMessage(LogCategory::Render, "cannot save %s: %s", path.c_str(), SDL_GetError());
      return false;
    }
    return true;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SdlCanvas canvas_;
};
}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(int w, int h) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    logMessage(LogCategory::Render, "headless: no surface of %dx%d: %s", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    logMessage(LogCategory::Render, "headless: no software renderer: %s", SDL_GetError());
    // No backend exists yet to own the surface, so it is freed here.
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::make_unique<HeadlessBackend>(s, r);
}

}  // namespace platform
