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
  static int addStep(int phase, Step step);
  static void removeStep(int id);
  // Runs every step in phase order (registration order within a phase), then drains MainQueue
  // at kPhaseMainQueue.
  static void run(uint64_t nowMs);
};

}  // namespace platform
