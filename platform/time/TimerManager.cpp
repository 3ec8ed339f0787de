/*
 * Makes timers and transitions through the shared time core and keeps a second reference to each
 * record, so that the whole group can be paused, resumed or cancelled together. Each making call
 * first prunes the lists, then creates the record, freezes it if the group is paused, stores it
 * and returns a handle on the same record.
 */
#include "platform/time/TimerManager.h"

#include <algorithm>

#include "platform/time/TimeCore.h"

namespace platform {

TimerManager::TimerManager() = default;
TimerManager::~TimerManager() = default;

std::shared_ptr<TimerManager> TimerManager::sharedHandle() {
  static std::shared_ptr<TimerManager> manager = std::make_shared<TimerManager>();
  return manager;
}

TimerManager& TimerManager::shared() {
  return *sharedHandle();
}

Timer TimerManager::performWithDelay(uint64_t ms, TimerListener fn, int iterations) {
  prune();
  auto rec = detail::newTimer(ms, std::move(fn), iterations);
  // The mark matters as much as the pause: without it resumeAll would take the new timer for one
  // paused on its own and leave it frozen.
  if (paused_ && rec->active()) {
    detail::pauseTimer(*rec);
    rec->pausedByGroup = true;
  }
  timers_.push_back(rec);
  return makeTimer(std::move(rec));
}

Transition TimerManager::to(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  prune();
  auto rec = detail::newTween(target, std::move(params), false);
  // A null or removed target gives a record that is already cancelled, so there is nothing to
  // pause.
  if (paused_ && rec->active()) {
    detail::pauseTween(*rec);
    rec->pausedByGroup = true;
  }
  tweens_.push_back(rec);
  return makeTransition(std::move(rec));
}

Transition TimerManager::from(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  prune();
  auto rec = detail::newTween(target, std::move(params), true);
  if (paused_ && rec->active()) {
    detail::pauseTween(*rec);
    rec->pausedByGroup = true;
  }
  tweens_.push_back(rec);
  return makeTransition(std::move(rec));
}

void TimerManager::pauseAll() {
  paused_ = true;
  for (auto& t : timers_)
    if (t->active() && !t->paused) {
      detail::pauseTimer(*t);
      t->pausedByGroup = true;
    }
  for (auto& t : tweens_)
    if (t->active() && !t->paused) {
      detail::pauseTween(*t);
      t->pausedByGroup = true;
    }
}

void TimerManager::resumeAll() {
  paused_ = false;
  // Only what pauseAll paused: a timer the game paused on its own stays paused.
  for (auto& t : timers_)
    if (t->active() && t->paused && t->pausedByGroup) detail::resumeTimer(t);
  for (auto& t : tweens_)
    if (t->active() && t->paused && t->pausedByGroup) detail::resumeTween(*t);
}

void TimerManager::cancelAllTimers() {
  for (auto& t : timers_) detail::cancelTimer(*t);
  timers_.clear();
}

void TimerManager::cancelAllTransitions() {
  // Clearing the list alone would stop nothing, because the transition core holds the records too.
  for (auto& t : tweens_) detail::cancelTween(*t);
  tweens_.clear();
}

void TimerManager::cancelAll() {
  cancelAllTimers();
  cancelAllTransitions();
  paused_ = false;
}

size_t TimerManager::activeTimerCount() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return t->active(); }));
}

size_t TimerManager::activeTransitionCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->active(); }));
}

// Forgets what is over, now and then, so a long day does not pile up finished records.
void TimerManager::prune() {
  if (timers_.size() + tweens_.size() < pruneAt_) return;
  std::erase_if(timers_, [](auto& t) { return !t->active(); });
  std::erase_if(tweens_, [](auto& t) { return !t->active(); });
  // Doubling what is left keeps sweeps rare: with 50 records left the next sweep comes at 100,
  // with 10 left at 64.
  pruneAt_ = std::max<size_t>(64, 2 * (timers_.size() + tweens_.size()));
}

}  // namespace platform
