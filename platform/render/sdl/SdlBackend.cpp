// A real window: the GPU renderer when there is a real GPU, else direct blits onto the window's
// surface (see Backend.h for the choice).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/render/Backend.h"
#include "platform/core/MainQueue.h"
#include "platform/render/SdlCanvas.h"

namespace platform {

std::unique_ptr<Backend> makeSdlBackend(int w, int h, const std::string& title);

namespace {
std::string keyName(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
  std::string n = SDL_GetKeyName(key);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  return n;
}

// A renderer that can only draw in software, where blitting onto the window surface is far cheaper.
bool isSoftwareRenderer(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  const std::string name = info.name ? info.name : "";
  if (name.rfind("opengl", 0) != 0) return false;
  // The renderer's context is current: ask OpenGL who draws.
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* who = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!who) return false;
  std::string gl = reinterpret_cast<const char*>(who);
  std::transform(gl.begin(), gl.end(), gl.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

extern "C" void wakeMainLoop() {
  static const Uint32 kind = SDL_RegisterEvents(1);
  if (kind == static_cast<Uint32>(-1)) return;
  SDL_Event e{};
  e.type = kind;
  SDL_PushEvent(&e);
}

class SdlBackend : public Backend {
 public:
  // A GPU renderer, or (r == nullptr) the window's own surface.
  SdlBackend(SDL_Window* w, SDL_Renderer* r) : window_(w), renderer_(r), vsync_(r != nullptr) {
    if (renderer_) {
      canvas_ = std::make_unique<SdlCanvas>(renderer_);
      canvas_->showsScreen();
    } else {
      attachSurface();
    }
    MainQueue::setWake(wakeMainLoop);
  }
  ~SdlBackend() override {
    MainQueue::setWake(nullptr);
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool ok() const { return canvas_ != nullptr; }
  std::string name() const override { return "sdl"; }
  std::string rendererName() const override {
    if (surface_) return "surface";
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
  }
  bool hasVsync() const override { return vsync_; }
  int outputWidth() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
  }
  int outputHeight() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
  }
  Canvas& canvas() override { return *canvas_; }
  void beginFrame() override { canvas_->beginFrame(); }
  void present() override {
    if (surface_) {
      canvas_->finishFrame();
      SDL_RenderFlush(renderer_);
      SDL_UpdateWindowSurface(window_);
    } else {
      canvas_->finishFrame();
      SDL_RenderPresent(renderer_);
    }
  }
  // The window's own surface keeps what was shown: a frame may change only parts of it, and only
  // those go to the screen.
  bool paintsInParts() const override { return surface_ != nullptr; }
  void presentParts(const std::vector<Bounds>& parts) override {
    if (!surface_) {
      present();
      return;
    }
    canvas_->finishFrame();
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    for (const Bounds& b : parts)
      if (b.width() > 0 && b.height() > 0)
        rects.push_back(SDL_Rect{static_cast<int>(b.xMin), static_cast<int>(b.yMin),
                                 static_cast<int>(b.width()), static_cast<int>(b.height())});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  bool savePng(const std::string& path) override {
    SDL_Surface* s = canvas_->readOutput();
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
  }
  void setTextInput(bool on) override {
    if (on && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!on && SDL_IsTextInputActive()) SDL_StopTextInput();
  }
  void waitForEvent(uint32_t ms) override {
    if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  }

  void poll(std::vector<InputEvent>& out) override {
    SDL_Event e;
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions come in window points; the output may have more pixels (high density).
    double kx = ww > 0 ? static_cast<double>(w) / ww : 1, ky = wh > 0 ? static_cast<double>(h) / wh : 1;
    while (SDL_PollEvent(&e)) {
      InputEvent ev;
      switch (e.type) {
        case SDL_QUIT:
          ev.kind = InputEvent::Window;
          ev.phase = "exit";
          out.push_back(ev);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          ev.phase = e.type == SDL_MOUSEBUTTONDOWN ? "began" : "ended";
          mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
          ev.x = e.button.x * kx;
          ev.y = e.button.y * ky;
          out.push_back(ev);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
          ev.phase = "moved";
          ev.x = e.motion.x * kx;
          ev.y = e.motion.y * ky;
          out.push_back(ev);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          ev.phase = e.type == SDL_FINGERDOWN ? "began" : e.type == SDL_FINGERUP ? "ended" : "moved";
          ev.x = e.tfinger.x * w;
          ev.y = e.tfinger.y * h;
          ev.id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff) + 1;
          out.push_back(ev);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          ev.kind = InputEvent::Key;
          ev.key = keyName(e.key.keysym.sym);
          if (e.key.repeat && ev.key == "back") break;
          ev.phase = e.type == SDL_KEYDOWN ? "down" : "up";
          out.push_back(ev);
          break;
        case SDL_TEXTINPUT:
          ev.kind = InputEvent::Text;
          ev.text = e.text.text;
          out.push_back(ev);
          break;
        case SDL_WINDOWEVENT:
          ev.kind = InputEvent::Window;
          switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
              ev.phase = "suspend";
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              ev.phase = "resume";
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              if (surface_) attachSurface();
              ev.phase = "resized";
              break;
            case SDL_WINDOWEVENT_EXPOSED:
              ev.phase = "exposed";
              break;
            case SDL_WINDOWEVENT_CLOSE:
              ev.phase = "exit";
              break;
            default:
              break;
          }
          if (!ev.phase.empty()) out.push_back(ev);
          break;
        default:
          break;
      }
    }
  }

 private:
  // The window's surface changes with its size: a software renderer and canvas for the new one.
  void attachSurface() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      std::fprintf(stderr, "sdl: no window surface: %s\n", SDL_GetError());
      surface_ = nullptr;
      return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, surface_);
    canvas_->showsScreen();
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  bool vsync_;
  bool mouseDown_ = false;
};
}  // namespace

std::unique_ptr<Backend> makeSdlBackend(int w, int h, const std::string& title) {
  // The engine's loop handles SIGTERM and SIGINT itself (see Audio.cpp).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "sdl: no video: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A profile larger than the desktop is shown smaller; the content area follows the window.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    double k = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
    w = static_cast<int>(w * k);
    h = static_cast<int>(h * k);
  }
  auto makeWindow = [&] {
    SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) std::fprintf(stderr, "sdl: no window: %s\n", SDL_GetError());
    return win;
  };
  SDL_Window* win = makeWindow();
  if (!win) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const char* forced = std::getenv("BRINDOSA_RENDERER");
  const std::string choice = forced ? forced : "";
  if (!choice.empty() && choice != "gpu" && choice != "surface")
    std::fprintf(stderr, "sdl: BRINDOSA_RENDERER=%s is neither gpu nor surface; choosing by the machine\n",
                 choice.c_str());
  SDL_Renderer* r = nullptr;
  if (choice != "surface") {
    r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && choice != "gpu" && isSoftwareRenderer(r)) {
      // A fresh window, so that nothing of the OpenGL one stays under the surface.
      SDL_DestroyRenderer(r);
      r = nullptr;
      SDL_DestroyWindow(win);
      win = makeWindow();
      if (!win) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
      }
    }
  }
  // The window surface is shown through the system's own framebuffer (shared memory on X11), not
  // through a texture of yet another renderer.
  if (!r) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  auto backend = std::make_unique<SdlBackend>(win, r);
  if (!backend->ok()) return nullptr;
  return backend;
}

}  // namespace platform
