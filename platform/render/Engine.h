#pragma once
// The application loop on one thread. Each frame: poll the input and dispatch it, read the clock,
// run the frame steps (timers, transitions, main-queue completions, scene effects), then draw, but
// only when something on the stage moved, appeared, went or changed since the frame shown (the
// frame's draw calls are kept and compared with the last ones). When nothing changed, the window's
// loop sleeps until input, a post to the main queue, or the next timer; while a transition, a
// scene change or a physics world runs it keeps to about 60 frames a second.
// Window events become application events: minimised or unfocused = "applicationSuspend", back =
// "applicationResume", closed or SIGTERM = "applicationExit".
#include <cstdint>
#include <string>

#include "platform/render/Backend.h"

namespace platform {

struct EngineOptions {
  // "sdl" or "headless"; empty = BRINDOSA_BACKEND, else "sdl".
  std::string backend;
  std::string title = "Brindosa";
};

class Engine {
 public:
  // Starts the backend at the current device's size and sets the screen from it and the content
  // configuration. Headless runs on the virtual clock. Returns false when no backend could start.
  static bool boot(const EngineOptions& options = {});
  static void shutdown();
  static bool isBooted();
  static std::string backendName();
  static Backend* backend();

  // One turn of the loop (input, frame steps, drawing). Headless: input comes only through inject*.
  // Returns whether the frame was drawn and shown (false when nothing on the stage changed).
  static bool frame();
  // Loops until the application exits (window closed, SIGTERM, requestExit), or for `forMs` of
  // wall time when given (a benchmark). Returns the exit code.
  static int run(uint64_t forMs = 0);
  // "surface" (direct blits onto a surface) or the SDL renderer's name; "" before boot.
  static std::string rendererName();
  // How many frames frame() has drawn and shown since boot.
  static uint64_t framesShown();
  static void requestExit();
  static bool exitRequested();

  // Virtual clock: moves time on by `ms` in steps of `stepMs` (the last one shorter), running the
  // frame steps after each, so timers due in between fire in order. Nothing is drawn.
  static void advance(uint64_t ms, uint64_t stepMs = 16);

  // Draws the stage into the output now, changed or not.
  static void draw();
  // Draws and saves the output as a PNG.
  static bool screenshot(const std::string& path);

  // Input as if it came from the window, in output pixels (mapped to content units here).
  static void injectTouch(const std::string& phase, double pixelX, double pixelY, int id = 0);
  static void injectKey(const std::string& keyName, const std::string& phase);
  // Handles one raw event (what poll() gives; tests may feed their own).
  static void handle(const InputEvent& e);
};

}  // namespace platform
