#pragma once
// The per-frame steps of the main loop. Modules register a step once; the loop (window or
// headless) calls Frame::run each frame after input, with the clock's reading.
#include <cstdint>
#include <functional>

namespace platform {

// Lower runs first. The fixed phases of a frame:
enum FramePhase : int {
  kPhaseTimers = 100,       // timers, then transitions
  kPhaseMainQueue = 200,    // completions from worker threads
  kPhaseScenes = 300,       // scene effects and queued scene changes
  kPhaseLate = 400,
};

class Frame {
 public:
  using Step = std::function<void(uint64_t nowMs)>;
  // Returns an id for removeStep. Registering during run() takes effect next frame.
  // `everyFrame`: the step has work in every frame (a running physics world), so the loop never
  // sleeps past a frame while it is registered; other steps are woken by input, timers and posts.
  static int addStep(int phase, Step step, bool everyFrame = false);
  static void removeStep(int id);
  // Runs every step in phase order (registration order within a phase), then drains MainQueue
  // at kPhaseMainQueue.
  static void run(uint64_t nowMs);
  // Whether an every-frame step is registered.
  static bool hasEveryFrameSteps();
};

}  // namespace platform
