#pragma once
// Inside the time module: the records behind Timer and Transition handles, and the scheduler that
// the frame's timer phase drives. Not for use outside platform/time.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/time/Timer.h"
#include "platform/time/Transition.h"

namespace platform::detail {

struct TimerRec {
  TimerListener fn;
  uint64_t delay = 0;
  int iterations = 1;  // 0 = for ever
  int fired = 0;
  uint64_t due = 0;
  uint64_t left = 0;  // ms left, while paused
  uint64_t seq = 0;   // order of making: ties fire in this order
  uint32_t gen = 0;   // bumped whenever the queued entry goes stale
  bool cancelled = false;
  bool paused = false;
  bool done = false;
  bool running = false;        // inside its own callback
  bool pausedByGroup = false;  // paused by a manager's pauseAll, resumed by its resumeAll

  bool active() const { return !cancelled && !done; }
};

struct TweenRec {
  struct Channel {
    TweenProp prop;
    double from;
    double to;
  };
  std::weak_ptr<Tweenable> target;
  TweenParams params;  // goal values, timing, easing, callback
  std::array<Channel, 8> channels{};
  int channelCount = 0;
  bool started = false;  // start values taken
  uint64_t begin = 0;    // when the move (after the delay) begins; shifted by pauses
  uint64_t pausedAt = 0;
  uint64_t seq = 0;
  bool cancelled = false;
  bool paused = false;
  bool done = false;
  bool pausedByGroup = false;

  bool active() const { return !cancelled && !done; }
};

// Timers
std::shared_ptr<TimerRec> newTimer(uint64_t ms, TimerListener fn, int iterations);
void cancelTimer(TimerRec& rec);
uint64_t pauseTimer(TimerRec& rec);
uint64_t resumeTimer(const std::shared_ptr<TimerRec>& rec);

// Transitions
std::shared_ptr<TweenRec> newTween(const std::shared_ptr<Tweenable>& target, TweenParams params, bool from);
void cancelTween(TweenRec& rec);
void pauseTween(TweenRec& rec);
void resumeTween(TweenRec& rec);

// The frame's timer phase (time::fireDue): timers first, then transitions.
void advanceTimers(uint64_t now);
void advanceTransitions(uint64_t now);
// Every running timer and transition moves on by `ms`, as though that time had not passed.
void shiftTimers(uint64_t ms);
void shiftTweens(uint64_t ms);
void cancelAllTimersEverywhere();
void cancelAllTweensEverywhere();
size_t liveTimers();
size_t liveTweens();
// The earliest due time of a timer that will fire, and whether a transition is moving.
std::optional<uint64_t> nextTimerDue();
bool tweensMoving();

// Has the clock stand still while the application is in the background; once, at the first timer
// or transition.
void listenForSuspend();
// The clock as timers see it: it stands still while the application is suspended.
uint64_t timeNow();

}  // namespace platform::detail

namespace platform {
Timer makeTimer(std::shared_ptr<detail::TimerRec> rec);
Transition makeTransition(std::shared_ptr<detail::TweenRec> rec);
}  // namespace platform
