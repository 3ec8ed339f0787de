#pragma once
// One frame of the main loop (window or headless), after input. Frame::run lists the whole frame
// in its order; the loop calls it each frame with the clock's reading. What runs in a phase only
// while something of its own is live (a running physics world, a native field that follows its
// board) adds a step to that phase.
#include <cstdint>
#include <functional>

namespace platform {

// The phases of a frame, in the order Frame::run takes them.
enum FramePhase : int {
  kPhaseTimers = 100,     // timers that are due, then transitions
  kPhasePhysics = 150,    // the physics worlds that run
  kPhaseMainQueue = 200,  // completions from worker threads
  kPhaseScenes = 300,     // scene effects and queued scene changes
  kPhaseLate = 400,       // what follows the stage, once everything on it has moved
};

class Frame {
 public:
  using Step = std::function<void(uint64_t nowMs)>;
  // Runs `step` in `phase` of every frame, after the phase's own work and after the steps added
  // to it before. Returns an id for removeStep. Registering during run() takes effect next frame.
  // `everyFrame`: the step has work in every frame (a running physics world), so the loop never
  // sleeps past a frame while it is registered; other steps are woken by input, timers and posts.
  static int addStep(FramePhase phase, Step step, bool everyFrame = false);
  static void removeStep(int id);
  // One frame: every phase in order.
  static void run(uint64_t nowMs);
  // Whether an every-frame step is registered.
  static bool hasEveryFrameSteps();
};

}  // namespace platform
