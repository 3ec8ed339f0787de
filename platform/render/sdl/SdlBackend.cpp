// A real window, with the accelerated renderer when there is one and the software one otherwise.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/render/Backend.h"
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

class SdlBackend : public Backend {
 public:
  SdlBackend(SDL_Window* w, SDL_Renderer* r) : window_(w), renderer_(r), canvas_(r) {}
  ~SdlBackend() override {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::string name() const override { return "sdl"; }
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
  Canvas& canvas() override { return canvas_; }
  void beginFrame() override { canvas_.beginFrame(); }
  void present() override { SDL_RenderPresent(renderer_); }
  bool savePng(const std::string& path) override {
    SDL_Surface* s = canvas_.readOutput();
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
              ev.phase = "resized";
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
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SdlCanvas canvas_;
  bool mouseDown_ = false;
};
}  // namespace

std::unique_ptr<Backend> makeSdlBackend(int w, int h, const std::string& title) {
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
  SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    std::fprintf(stderr, "sdl: no window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    std::fprintf(stderr, "sdl: no renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlBackend>(win, r);
}

}  // namespace platform
