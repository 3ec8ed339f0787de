#include "platform/render/Engine.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/Frame.h"
#include "platform/core/MainQueue.h"
#include "platform/display/Stage.h"
#include "platform/input/Touches.h"
#include "platform/render/FrameRecord.h"
#include "platform/render/Pictures.h"
#include "platform/render/SdlPictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/Timer.h"

namespace platform {

namespace {
// The signal handler does no more than set this flag, since little else is allowed inside one.
// run() reads it at the start of each turn.
std::atomic<bool> terminateSignal{false};
extern "C" void onTerminate(int) {
  terminateSignal = true;
}

Backend* abandonedBackend = nullptr;  // see ~EngineState

struct EngineState {
  // A process that ends without Engine::shutdown (Xlib ends it when the display's connection
  // breaks, for one) must not tear its window down: the window system may no longer answer, and
  // SDL would wait for it forever. The backend is left as it stands for the system to reclaim.
  ~EngineState() {
    if (backend) abandonedBackend = backend.release();
  }
  EngineState() = default;
  EngineState(EngineState&&) = default;
  EngineState& operator=(EngineState&&) = default;
  std::unique_ptr<Backend> backend;
  bool exitRequested = false;
  bool exited = false;
  bool suspended = false;
  bool textInput = false;
  FrameRecord record;            // the draw calls of the frame on show
  bool redraw = true;            // the output must be drawn afresh (first frame, exposed, resized)
  uint64_t shownGeneration = 0;  // the pictures' generation when it was drawn
  uint64_t framesShown = 0;
  uint64_t lastShownMs = 0;  // when the loop last drew a frame in a window (SDL's clock)
};
EngineState& st() {
  static EngineState s;
  return s;
}

void updateScreen() {
  auto* b = st().backend.get();
  if (!b) return;
  setScreen(computeScreen(b->outputWidth(), b->outputHeight(), contentConfig()));
}

Affine contentToPixels() {
  const Screen& s = screen();
  return Affine::translate(s.offsetX, s.offsetY) * Affine::scale(s.contentScale, s.contentScale);
}

// Records the stage's draw calls; whether they differ from the frame kept before.
bool recordStage() {
  st().record.begin(screen().contentScale);
  Stage::instance()->draw(st().record, contentToPixels());
  return st().record.end();
}

// Draws the recorded frame: whole, or only within `parts` over the frame shown before.
void paint(Backend& b, const std::vector<Bounds>* parts = nullptr) {
  b.beginFrame();
  if (parts) {
    for (const Bounds& part : *parts) {
      if (!(part.width() > 0 && part.height() > 0)) continue;
      b.canvas().setArea(&part);
      st().record.replay(b.canvas());
    }
    b.canvas().setArea(nullptr);
  } else {
    st().record.replay(b.canvas());
  }
  st().shownGeneration = pictureContentGeneration();
  st().redraw = false;
}

// At most this many parts of the window are drawn anew in one frame.
constexpr size_t kMostParts = 4;

// The shortest time from one frame drawn in a window to the next: about 60 a second.
constexpr uint64_t kFrameMs = 16;

// How long the loop may sleep after a frame that changed nothing; 0 keeps the frame rate.
constexpr uint64_t kLongestSleep = 500;
uint64_t idleMs() {
  if (Frame::hasEveryFrameSteps() || SceneManager::instance().isChanging() || MainQueue::pending() > 0)
    return 0;
  auto next = time::msUntilNextChange(Clock::now());
  return next ? std::min(*next, kLongestSleep) : kLongestSleep;
}

// Pictures and copies that the frame on show does not draw go after a while, or at once when a
// scene's view went (what only it showed is then not needed by the next frames).
// `shown`: the frame on show is the stage as it stands (a turn of the window's loop), so what it
// does not draw is not on screen.
void releaseIdle(Backend& b, bool shown = true) {
  const uint64_t now = Clock::now();
  const bool sceneWent = shown && takePictureReleaseRequest();
  b.canvas().releaseIdle(now, sceneWent ? 0 : kKeepUnshownCopyMs);
  releaseIdlePictures(now, sceneWent ? 0 : kKeepUnshownPictureMs);
}

// The flag is set before the event goes out, so a listener that calls requestExit() does not emit
// it a second time.
void emitExitOnce() {
  if (st().exited) return;
  st().exited = true;
  AppEvents::emit("applicationExit");
}
}  // namespace

bool Engine::boot(const EngineOptions& options) {
  shutdown();
  // A stop asked for from now on ends the run, also while start-up has not reached the loop yet:
  // SDL is kept from taking the signals over as quit events that a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::signal(SIGTERM, onTerminate);
  std::signal(SIGINT, onTerminate);
  std::string name = options.backend;
  if (name.empty()) {
    const char* env = std::getenv("BRINDOSA_BACKEND");
    name = env && *env ? env : "sdl";
  }
  const DeviceProfile& d = currentDevice();
  // The longer side becomes the width, so a 1080 by 1920 device opens as 1920 by 1080.
  int w = std::max(d.pixelWidth, d.pixelHeight), h = std::min(d.pixelWidth, d.pixelHeight);
  // Clears exit flags, the kept frame and counters of an earlier run; the old backend is already
  // gone through shutdown().
  st() = EngineState{};
  st().backend = Backend::create(name, w, h, options.title);
  if (!st().backend) return false;
  // A virtual clock that is already set keeps its time instead of starting again at 0.
  if (name == "headless" && !Clock::isVirtual()) Clock::useVirtual(0);
  updateScreen();
  return true;
}

void Engine::shutdown() {
  if (st().backend) {
    st().backend.reset();
    resetScreen();
  }
}

bool Engine::isBooted() {
  return st().backend != nullptr;
}
std::string Engine::backendName() {
  return st().backend ? st().backend->name() : "";
}
Backend* Engine::backend() {
  return st().backend.get();
}

void Engine::handle(const InputEvent& e) {
  const Screen& s = screen();
  switch (e.kind) {
    case InputEvent::Touch:
      Touches::dispatch(e.phase, s.toContentX(e.x), s.toContentY(e.y), e.id);
      break;
    case InputEvent::Key:
      Keys::dispatch(e.key, e.phase);
      break;
    case InputEvent::Text:
      TextInput::dispatch(e.text);
      break;
    case InputEvent::Window:
      if (e.phase == "suspend" && !st().suspended) {
        st().suspended = true;
        // Open touches end before the suspend listeners run. The suspended flag lets repeated
        // window events through once.
        Touches::cancelAll();
        AppEvents::emit("applicationSuspend");
      } else if (e.phase == "resume" && st().suspended) {
        st().suspended = false;
        AppEvents::emit("applicationResume");
      } else if (e.phase == "resized") {
        updateScreen();
        st().redraw = true;
      } else if (e.phase == "exposed") {
        st().redraw = true;
      } else if (e.phase == "exit") {
        requestExit();
      }
      break;
  }
}

void Engine::injectTouch(const std::string& phase, double px, double py, int id) {
  InputEvent e;
  e.kind = InputEvent::Touch;
  e.phase = phase;
  e.x = px;
  e.y = py;
  e.id = id;
  handle(e);
}

void Engine::injectKey(const std::string& keyName, const std::string& phase) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = keyName;
  e.phase = phase;
  handle(e);
}

// Paints even when nothing changed, but neither presents nor counts the frame. The recording made
// here is the one the next frame() compares with.
void Engine::draw() {
  auto* b = st().backend.get();
  if (!b) return;
  recordStage();
  paint(*b);
}

bool Engine::frame() {
  auto* b = st().backend.get();
  if (!b) return false;
  std::vector<InputEvent> events;
  b->poll(events);
  for (auto& e : events) handle(e);
  if (TextInput::isActive() != st().textInput) {
    st().textInput = TextInput::isActive();
    b->setTextInput(st().textInput);
  }
  Frame::run(Clock::now());
  b = st().backend.get();
  if (!b) return false;
  const bool changed = recordStage();
  if (!changed && !st().redraw && pictureContentGeneration() == st().shownGeneration) {
    releaseIdle(*b);
    return false;
  }
  std::vector<Bounds> parts;
  if (!st().redraw && pictureContentGeneration() == st().shownGeneration && b->paintsInParts())
    parts = st().record.changedParts(Bounds::of(0, 0, b->outputWidth(), b->outputHeight()), kMostParts);
  if (parts.empty()) {
    paint(*b);
    b->present();
  } else {
    paint(*b, &parts);
    b->presentParts(parts);
  }
  ++st().framesShown;
  releaseIdle(*b);
  return true;
}

int Engine::run(uint64_t forMs) {
  if (!st().backend) return 1;
  std::signal(SIGTERM, onTerminate);
  std::signal(SIGINT, onTerminate);
  const bool headless = st().backend->name() == "headless";
  const uint64_t until = forMs ? SDL_GetTicks64() + forMs : 0;
  while (!st().exitRequested) {
    if (until && SDL_GetTicks64() >= until) return 0;
    uint64_t start = SDL_GetTicks64();
    if (!headless && st().lastShownMs && start < st().lastShownMs + kFrameMs) {
      // At most a frame every 16 ms, also when the caller runs the loop in short slices one after
      // another (a benchmark's player): each slice would draw at once otherwise.
      uint64_t wait = st().lastShownMs + kFrameMs - start;
      if (until) wait = std::min(wait, until - start);
      SDL_Delay(static_cast<uint32_t>(wait));
      continue;
    }
    if (terminateSignal) requestExit();
    if (headless) Clock::advance(16);
    const bool shown = frame();
    if (shown && !headless) st().lastShownMs = start;
    if (st().exitRequested || !st().backend) break;
    // Vsync paces a window that draws; without it, hold roughly 60 frames a second. A frame that
    // changed nothing sleeps until something can change.
    uint64_t spent = SDL_GetTicks64() - start;
    uint64_t wait = spent < 15 ? 16 - spent : 0;
    if (!shown && !headless) wait = std::max(wait, idleMs());
    if (until) wait = std::min(wait, until > SDL_GetTicks64() ? until - SDL_GetTicks64() : 0);
    if (wait == 0) continue;
    if (shown || headless)
      SDL_Delay(static_cast<uint32_t>(wait));
    else
      st().backend->waitForEvent(static_cast<uint32_t>(wait));
  }
  emitExitOnce();
  return 0;
}

std::string Engine::rendererName() {
  return st().backend ? st().backend->rendererName() : "";
}

uint64_t Engine::framesShown() {
  return st().framesShown;
}

// Listeners run at once, inside this call, and already see exitRequested() as true.
void Engine::requestExit() {
  st().exitRequested = true;
  emitExitOnce();
}

bool Engine::exitRequested() {
  return st().exitRequested;
}

void Engine::advance(uint64_t ms, uint64_t stepMs) {
  if (stepMs == 0) stepMs = 16;
  while (ms > 0) {
    uint64_t step = std::min(ms, stepMs);
    Clock::advance(step);
    Frame::run(Clock::now());
    if (st().backend) releaseIdle(*st().backend, false);
    ms -= step;
  }
}

bool Engine::screenshot(const std::string& path) {
  auto* b = st().backend.get();
  if (!b) return false;
  // Drawn afresh, so the file shows the stage as it is now rather than the last presented frame.
  draw();
  return b->savePng(path);
}

}  // namespace platform
