#pragma once
// Transitions: a display object's numeric properties moved over time with an easing curve.
// A transition holds its target weakly. When the target is gone or has been removed from the
// display tree the transition stops where it is and its onComplete never runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Tweenable.h"
#include "platform/time/Easing.h"

namespace platform {

namespace detail {
struct TweenRec;
}

struct TweenParams {
  std::optional<double> x, y, alpha, xScale, yScale, rotation, width, height;
  uint64_t time = 500;  // ms for one way
  uint64_t delay = 0;   // ms before the move starts
  Easing transition = easing::linear;
  std::function<void()> onComplete;  // once, after the last iteration
  int iterations = 1;                // 0 = for ever
  // Each iteration goes to the values and back again (taking 2 x time), so the object ends where it
  // started; three back-and-forth cycles of 1000 ms take 6000 ms.
  bool backAndForth = false;
};

// A handle on one transition. Copies refer to the same transition; an empty handle is harmless.
class Transition {
 public:
  Transition() = default;
  void cancel() const;  // stops where it is; onComplete does not run
  void pause() const;
  void resume() const;  // goes on from exactly where it was paused
  bool isActive() const;
  bool isPaused() const;

  explicit operator bool() const { return rec_ != nullptr; }
  bool operator==(const Transition& other) const { return rec_ == other.rec_; }

 private:
  friend class TimerManager;
  friend Transition makeTransition(std::shared_ptr<detail::TweenRec> rec);
  std::shared_ptr<detail::TweenRec> rec_;
};

namespace transition {

// Moves the target from its values at the start (after the delay) to the given ones.
Transition to(const std::shared_ptr<Tweenable>& target, TweenParams params);
// Sets the given values at once and moves the target back to the values it had.
Transition from(const std::shared_ptr<Tweenable>& target, TweenParams params);

inline void cancel(const Transition& t) {
  t.cancel();
}
inline void pause(const Transition& t) {
  t.pause();
}
inline void resume(const Transition& t) {
  t.resume();
}

}  // namespace transition

}  // namespace platform
