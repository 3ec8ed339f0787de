#pragma once
// Timers on the one clock: performWithDelay with a repeat count, cancel, pause and resume.
// Timers fire in the frame's timer phase. Several due in one frame fire in the order of their due
// times (then in the order they were made); a repeating timer that fell behind catches up in the
// same frame. A cancelled timer never fires, and cancelling from inside any callback is safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {
struct TimerRec;
}

// A handle on one timer. Copies refer to the same timer; an empty or finished handle is harmless.
class Timer {
 public:
  Timer() = default;

  // The timer fires no more. Harmless on a finished or cancelled timer.
  void cancel() const;
  // Freezes the timer; returns the milliseconds that were left. No effect unless it is running.
  uint64_t pause() const;
  // Goes on with exactly the time that was left when it was paused; returns that time.
  uint64_t resume() const;

  // Still to fire at least once (paused or not).
  bool isActive() const;
  bool isPaused() const;
  // Milliseconds until the next firing (frozen while paused); 0 when not active.
  uint64_t remaining() const;
  int count() const;  // times fired so far

  explicit operator bool() const { return rec_ != nullptr; }
  bool operator==(const Timer& other) const { return rec_ == other.rec_; }

 private:
  friend class TimerManager;
  friend Timer makeTimer(std::shared_ptr<detail::TimerRec> rec);
  std::shared_ptr<detail::TimerRec> rec_;
};

struct TimerEvent {
  int count = 0;  // how many times the timer has fired, this time included
  Timer source;   // the timer itself, e.g. to cancel it from its own callback
};

using TimerListener = std::function<void(const TimerEvent&)>;

namespace timer {

// Calls `fn` after `ms`, `iterations` times in all (0 = for ever), `ms` apart.
// A timer made with 0 ms fires in the next frame, and at most once per frame.
Timer performWithDelay(uint64_t ms, TimerListener fn, int iterations = 1);

template <class F>
requires(std::is_invocable_v<F&> && !std::is_invocable_v<F&, const TimerEvent&>) Timer
    performWithDelay(uint64_t ms, F fn, int iterations = 1) {
  return performWithDelay(ms, TimerListener([f = std::move(fn)](const TimerEvent&) mutable { f(); }),
                          iterations);
}

inline void cancel(const Timer& t) {
  t.cancel();
}
inline uint64_t pause(const Timer& t) {
  return t.pause();
}
inline uint64_t resume(const Timer& t) {
  return t.resume();
}

}  // namespace timer

namespace time {
// The frame's timer phase (Frame::run): fires the timers due by `now`, then moves the transitions;
// nothing while the application is in the background.
void fireDue(uint64_t now);
// Drops every timer and transition of the run without firing anything (a fresh harness in the
// same process starts from nothing).
void cancelEverything();
// Live timers and transitions, for the benchmark and leak checks.
size_t liveTimerCount();
size_t liveTransitionCount();
// How long until the clock next makes something happen, from `now`: 0 while a transition moves,
// the time to the next timer due, or nothing when neither will (all paused, or the application
// is in the background). The window's loop sleeps that long when the screen stands still.
std::optional<uint64_t> msUntilNextChange(uint64_t now);
}  // namespace time

}  // namespace platform
