// A real window: the GPU renderer when there is a real GPU, else direct blits onto the window's
// surface (see Backend.h and SdlBackend.h for the choice).
#include "platform/render/sdl/SdlBackend.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/folders/Folders.h"
#include "platform/render/Backend.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/SdlCanvas.h"

// Opens the game's window and draws in it either with an accelerated SDL renderer or with a
// software renderer on the window's own surface. makeSdlBackend starts SDL video, makes the window
// and lets choose pick the way: an environment variable, then a kept answer, then a child process
// running this same executable. The child is caught by a static initializer before main, prints
// one word and exits. SdlBackend then owns the window and renderer, and a non-null surface_ marks
// the surface path throughout. On that path a resize replaces surface, renderer and canvas
// together.
extern char** environ;

namespace platform {

std::unique_ptr<Backend> makeSdlBackend(int w, int h, const std::string& title);

namespace {
// Both Escape and Android's back key become "back"; other keys take SDL's name in lower case, so
// "Left" gives "left". A key SDL has no name for gives an empty string.
std::string keyName(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
  std::string n = SDL_GetKeyName(key);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  return n;
}

// A renderer that can only draw in software, where blitting onto the window surface is far cheaper.
bool isSoftwareRenderer(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  // A renderer that cannot be described counts as software, which leads to the surface path.
  if (SDL_GetRendererInfo(r, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  const std::string name = info.name ? info.name : "";
  // The prefix takes in "opengl" and "opengles2" alike. Other accelerated renderers have no
  // glGetString to ask and count as a GPU.
  if (name.rfind("opengl", 0) != 0) return false;
  // The renderer's context is current: ask OpenGL who draws.
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* who = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!who) return false;
  std::string gl = reinterpret_cast<const char*>(who);
  // Lower case on both sides: a driver calling itself "Software Rasterizer" matches the entry
  // "software rasterizer".
  std::transform(gl.begin(), gl.end(), gl.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

// Set in the environment of the child that askChild starts.
constexpr const char* kAskVariable = "BRINDOSA_RENDERER_ASK";

// The child of askChild: it answers on its standard output before main and ends there, so that
// whichever program of the game started it, nothing of that program runs.
[[noreturn]] void answerAsChild() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Stays "none" when video, the window or the renderer fails, so a machine without an accelerated
  // renderer still gives a definite answer that can be cached.
  const char* answer = "none";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
      // The same flags as in makeSdlBackend, so that the answer is about the renderer the game
      // would really get.
      if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        answer = isSoftwareRenderer(r) ? "software" : "gpu";
        SDL_DestroyRenderer(r);
      }
      SDL_DestroyWindow(w);
    }
  }
  std::fputs(answer, stdout);
  // _exit does not flush stdio, so without this the answer would stay in the buffer and the parent
  // would read nothing.
  std::fflush(stdout);
  // The GL driver's threads and exit handlers are not waited for.
  _exit(0);
}

// The initializer runs during start-up, before main. In the child it never returns; in a normal
// run the variable is absent and the constant is just false.
[[maybe_unused]] const bool kAnsweredAsChild = [] {
  const char* v = std::getenv(kAskVariable);
  if (v && std::strcmp(v, "1") == 0) answerAsChild();
  return false;
}();

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

extern "C" void wakeMainLoop() {
  // Registered once, on the first call; SDL returns the largest Uint32 when no event types are
  // left. The event carries no data: it only ends the wait in waitForEvent, and poll drops it in
  // its default case.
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
    // vsync_ is taken from the argument and not from renderer_, because attachSurface gives the
    // surface path a renderer too.
    if (renderer_) {
      canvas_ = std::make_unique<SdlCanvas>(renderer_);
      canvas_->showsScreen();
    } else {
      attachSurface();
    }
    MainQueue::setWake(wakeMainLoop);
  }
  ~SdlBackend() override {
    // Unhooked before SDL's video goes down, since the wake function pushes SDL events. The canvas
    // then goes before the renderer it draws with, and the renderer before its window.
    MainQueue::setWake(nullptr);
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // False when the window surface or its software renderer could not be had; makeSdlBackend then
  // drops the object, and the destructor cleans up.
  bool ok() const { return canvas_ != nullptr; }
  std::string name() const override { return "sdl"; }
  std::string rendererName() const override {
    // SDL would call this renderer "software"; the name given here tells the drawing path instead.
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
      // A software renderer only fills the surface in memory; this call copies it to the window,
      // after the flush has carried out the queued drawing.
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
    // Empty parts were left out above; when none remains, nothing is sent to the screen.
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  bool savePng(const std::string& path) override {
    // The surface read back belongs to this method, which frees it whether or not the save
    // succeeds.
    SDL_Surface* s = canvas_->readOutput();
    if (!s) return false;
    bool ok = imagelib::savePng(s, path.c_str()) == 0;
    if (!ok) logMessage(LogCategory::Render, "cannot save %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
  }
  void setTextInput(bool on) override {
    if (on && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!on && SDL_IsTextInputActive()) SDL_StopTextInput();
  }
  void waitForEvent(uint32_t ms) override {
    // With a null event SDL leaves what arrived in its queue, so the next poll still sees it. Zero
    // milliseconds returns at once.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  }

  // Turns SDL's queued events into InputEvents, appended to `out` in the order they came, with
  // positions in output pixels. The scale is measured once per call, before the queue is drained.
  // A window 800 points wide with 1600 pixels gives kx = 2, so a click at 100 becomes 200.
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
          // Mouse events that SDL makes out of touches are skipped, as the finger cases below
          // already report them; only the left button counts.
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          ev.phase = e.type == SDL_MOUSEBUTTONDOWN ? "began" : "ended";
          mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
          ev.x = e.button.x * kx;
          ev.y = e.button.y * ky;
          out.push_back(ev);
          break;
        case SDL_MOUSEMOTION:
          // Motion without the button held is hovering and is not reported, so "moved" comes only
          // between "began" and "ended".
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
          // SDL gives finger positions as fractions of the window, so 0.5 on an output 1600 wide
          // is 800.
          ev.x = e.tfinger.x * w;
          ev.y = e.tfinger.y * h;
          // The mask keeps the id within a positive int, and adding one keeps it from being 0:
          // finger 0 becomes 1.
          ev.id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff) + 1;
          out.push_back(ev);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          ev.kind = InputEvent::Key;
          ev.key = keyName(e.key.keysym.sym);
          // Holding the back key gives a single "down"; other keys go on sending "down" as they
          // repeat.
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
              // SDL's old window surface is no longer valid after a size change, so a new one is
              // attached before "resized" is reported. The canvas is a new object afterwards: a
              // reference from canvas() must not be kept across poll.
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
          // Window events not named above leave the phase empty and are dropped.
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
    // Taken down in the order of use: canvas, then renderer, then the surface fetched anew.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      logMessage(LogCategory::Render, "sdl: no window surface: %s", SDL_GetError());
      // The surface may exist while its renderer failed; clearing it keeps surface_ set only when
      // there is a canvas to draw with.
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

namespace sdlrenderer {

std::string cacheFile() {
  return (std::filesystem::path(Folders::caches()) / "renderer").string();
}

std::string cacheKey(const std::string& videoDriver) {
  std::ostringstream key;
  // The key is compared as raw text, so changing any line, its order or this number makes every
  // kept answer miss and the question is asked again.
  key << "format=1\n";
  key << "driver=" << videoDriver << "\n";
  if (SDL_GetNumVideoDisplays() > 0)
    if (const char* display = SDL_GetDisplayName(0)) key << "display=" << display << "\n";
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_VIDEO_GL_DRIVER",
        "SDL_VIDEO_X11_FORCE_EGL", "SDL_VIDEO_EGL_DRIVER", "LIBGL_ALWAYS_SOFTWARE", "LIBGL_ALWAYS_INDIRECT",
        "LIBGL_DRIVERS_PATH", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "DRI_PRIME",
        "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES", "__EGL_VENDOR_LIBRARY_DIRS",
        "LD_LIBRARY_PATH", "LD_PRELOAD"})
    if (const char* v = std::getenv(name)) key << "env." << name << "=" << v << "\n";
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  key << "sdl=" << int(sdl.major) << "." << int(sdl.minor) << "." << int(sdl.patch) << "\n";
  // Installing or updating a library (a GL driver among them) rewrites the linker's cache.
  struct stat ld {};
  if (stat("/etc/ld.so.cache", &ld) == 0)
    key << "ldcache=" << ld.st_mtim.tv_sec << "." << ld.st_mtim.tv_nsec << " " << ld.st_size << "\n";
  namespace fs = std::filesystem;
  std::vector<std::string> gpus;
  std::error_code ec;
  for (fs::directory_iterator it("/sys/class/drm", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string card = it->path().filename().string();
    // "card0" is kept; "card0-HDMI-A-1" is one of its outputs, and names such as "renderD128" do
    // not begin with "card".
    if (card.rfind("card", 0) != 0 || card.find('-') != std::string::npos) continue;  // a connector
    const fs::path device = it->path() / "device";
    std::error_code linkError;
    const fs::path driver = fs::read_symlink(device / "driver", linkError);
    // The files under /sys end in a newline, which is trimmed so that each GPU stays on one line.
    // A missing file or driver link leaves its field empty.
    gpus.push_back("gpu." + card + "=" + trimmed(readText((device / "vendor").string())) + ":" +
                   trimmed(readText((device / "device").string())) + ":" + driver.filename().string());
  }
  // A directory is listed in no fixed order; sorting keeps the key the same from run to run.
  std::sort(gpus.begin(), gpus.end());
  for (const auto& g : gpus) key << g << "\n";
  return key.str();
}

std::string askChild(int timeoutMs) {
  char self[4096];
  // readlink adds no terminator, so one byte of the buffer is left for it.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "unstarted";
  self[n] = 0;
  int out[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy that the dup2 action puts on its
  // standard output stays open.
  if (pipe2(out, O_CLOEXEC) != 0) return "unstarted";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // What the GL driver says while it is asked is no concern of the game's output.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string mark = std::string(kAskVariable) + "=";
  std::vector<std::string> env;
  // Any inherited value of the variable is left out, so the child sees just the one appended
  // below.
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, mark.c_str(), mark.size()) != 0) env.emplace_back(*e);
  env.push_back(mark + "1");
  std::vector<char*> envp;
  // These pointers lead into the strings of `env`, which must not change or grow until the spawn
  // is done.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = self;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held its own write end, the pipe would never report its end and the loop
  // below would run to the deadline.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return "unstarted";
  }
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool ended = false;  // the child closed its output
  // Reads until the child closes its output, the time is up or the answer is too long to be one of
  // the known words. The remaining time is worked out afresh on each turn, so an interrupted poll
  // does not extend the deadline.
  while (!ended && answer.size() <= 64) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buf[64];
    const ssize_t got = read(out[0], buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended = got == 0;
      break;
    }
    answer.append(buf, static_cast<size_t>(got));
  }
  close(out[0]);
  // Timed out, failed or talking too much: it is killed first, so that the waitpid below, which
  // also reaps it, does not wait on a hung driver.
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The word alone is not enough: a child that printed "gpu" but then ended by a signal or with
  // another status gives "".
  const bool clean = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!clean || (answer != "gpu" && answer != "software" && answer != "none")) return "";
  return answer;
}

Choice choose(const std::string& videoDriver) {
  const char* forced = std::getenv("BRINDOSA_RENDERER");
  const std::string wanted = forced ? forced : "";
  if (wanted == "gpu") return {Draw::Gpu, "forced"};
  if (wanted == "surface") return {Draw::Surface, "forced"};
  if (!wanted.empty())
    logMessage(LogCategory::Render,
               "sdl: BRINDOSA_RENDERER=%s is neither gpu nor surface; choosing by the machine",
               wanted.c_str());
  const std::string key = cacheKey(videoDriver);
  const std::string file = cacheFile();
  // The file holds the key it was asked under, then the answer.
  const std::string kept = readText(file);
  // The key must match in full and something must follow it. A file cut short, or one with an
  // unknown answer, falls through to asking again.
  if (kept.size() > key.size() && kept.compare(0, key.size(), key) == 0) {
    const std::string answer = kept.substr(key.size());
    if (answer == "answer=gpu\n") return {Draw::Gpu, "cache"};
    if (answer == "answer=software\n" || answer == "answer=none\n") return {Draw::Surface, "cache"};
  }
  const std::string answer = askChild();
  // Nothing is cached here, since nothing was learnt; the source "here" tells makeSdlBackend to
  // test the renderer it creates.
  if (answer == "unstarted") return {Draw::Gpu, "here"};
  // A child that crashed or hung tells nothing for good: this run draws on the surface, the next
  // one asks again.
  if (answer.empty()) return {Draw::Surface, "failed"};
  // Two games starting at once each write their own file; the last rename wins, whole.
  const std::string partial = file + "." + std::to_string(getpid()) + ".new";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << key << "answer=" << answer << "\n";
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) std::filesystem::remove(partial, ec);
  return {answer == "gpu" ? Draw::Gpu : Draw::Surface, "probe"};
}

}  // namespace sdlrenderer

std::unique_ptr<Backend> makeSdlBackend(int w, int h, const std::string& title) {
  // The engine's loop handles SIGTERM and SIGINT itself (see Audio.cpp).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logMessage(LogCategory::Render, "sdl: no video: %s", SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A profile larger than the desktop is shown smaller; the content area follows the window.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The 1.0 keeps a window from being enlarged. For 768x1024 on a usable 1920x1000 the height
    // decides: 900 / 1024 is about 0.879, giving 675x900.
    double k = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
    w = static_cast<int>(w * k);
    h = static_cast<int>(h * k);
  }
  auto makeWindow = [&] {
    SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) logMessage(LogCategory::Render, "sdl: no window: %s", SDL_GetError());
    return win;
  };
  SDL_Window* win = makeWindow();
  if (!win) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // Needs SDL video up, as the key includes the driver and the display's name.
  const sdlrenderer::Choice choice = sdlrenderer::choose(driver ? driver : "");
  SDL_Renderer* r = nullptr;
  if (choice.draw == sdlrenderer::Draw::Gpu) {
    r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Only an untested choice is checked: a cached or probed "gpu" already was, and a forced one
    // is taken as it is. If no renderer could be created, r is null and the surface is used.
    if (r && choice.source == "here" && isSoftwareRenderer(r)) {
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
  // The backend already owns the window and the video subsystem, so its destructor releases both
  // here.
  if (!backend->ok()) return nullptr;
  return backend;
}

}  // namespace platform
