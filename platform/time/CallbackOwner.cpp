#include "platform/time/CallbackOwner.h"

#include <algorithm>

namespace platform {

Timer CallbackOwner::performWithDelay(uint64_t ms, TimerListener fn, int iterations) {
  prune();
  Timer t = timer::performWithDelay(ms, std::move(fn), iterations);
  timers_.push_back(t);
  return t;
}

Transition CallbackOwner::transitionTo(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  prune();
  Transition t = transition::to(target, std::move(params));
  transitions_.push_back(t);
  return t;
}

Transition CallbackOwner::transitionFrom(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  prune();
  Transition t = transition::from(target, std::move(params));
  transitions_.push_back(t);
  return t;
}

void CallbackOwner::cancelOwned() {
  life_ = std::make_shared<const int>(0);
  // Taken out first: a cancelled one is never called, but keep the lists out of reach anyway.
  auto timers = std::move(timers_);
  auto transitions = std::move(transitions_);
  timers_.clear();
  transitions_.clear();
  pruneAt_ = 64;
  for (auto& t : timers) t.cancel();
  for (auto& t : transitions) t.cancel();
}

size_t CallbackOwner::ownedActiveCount() const {
  auto active = [](const auto& t) { return t.isActive(); };
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), active) +
                             std::count_if(transitions_.begin(), transitions_.end(), active));
}

void CallbackOwner::prune() {
  if (timers_.size() + transitions_.size() < pruneAt_) return;
  std::erase_if(timers_, [](const Timer& t) { return !t.isActive(); });
  std::erase_if(transitions_, [](const Transition& t) { return !t.isActive(); });
  pruneAt_ = std::max<size_t>(64, 2 * (timers_.size() + transitions_.size()));
}

}  // namespace platform
