#pragma once
// One object that makes timers and transitions and pauses, resumes or cancels everything it made
// at once: the working day pauses all of its clocks, walks and fades with one call, while plain
// timers and transitions run on.
//
// pauseAll pauses what is running and remembers exactly that; resumeAll resumes exactly that, so a
// timer paused on its own stays paused. While the manager is paused, what it makes starts paused
// and goes on at resumeAll, like everything else of the paused day.
#include <memory>
#include <vector>

#include "platform/time/Timer.h"
#include "platform/time/Transition.h"

namespace platform {

class TimerManager {
 public:
  TimerManager();
  ~TimerManager();  // cancels nothing: what it made runs on unmanaged
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  // The one manager of the run, and a handle on it for the shared state ("tm").
  static TimerManager& shared();
  static std::shared_ptr<TimerManager> sharedHandle();

  Timer performWithDelay(uint64_t ms, TimerListener fn, int iterations = 1);
  template <class F>
  requires(std::is_invocable_v<F&> && !std::is_invocable_v<F&, const TimerEvent&>) Timer
      performWithDelay(uint64_t ms, F fn, int iterations = 1) {
    return performWithDelay(ms, TimerListener([f = std::move(fn)](const TimerEvent&) mutable { f(); }),
                            iterations);
  }
  Transition to(const std::shared_ptr<Tweenable>& target, TweenParams params);
  Transition from(const std::shared_ptr<Tweenable>& target, TweenParams params);

  void pauseAll();
  void resumeAll();
  bool isPaused() const { return paused_; }

  void cancelAllTimers();
  void cancelAllTransitions();
  // Cancels every timer and transition it made and forgets them; the manager is running again.
  void cancelAll();

  // Timers and transitions it made that are still active.
  size_t activeTimerCount() const;
  size_t activeTransitionCount() const;

 private:
  void prune();
  std::vector<std::shared_ptr<detail::TimerRec>> timers_;
  std::vector<std::shared_ptr<detail::TweenRec>> tweens_;
  size_t pruneAt_ = 64;
  bool paused_ = false;
};

}  // namespace platform
