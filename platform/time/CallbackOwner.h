#pragma once
// Callbacks, timers and transitions that belong to one object and end with it, as a node's
// actions stop when it leaves the tree: whatever the owner made through these calls is cancelled
// by cancelOwned() (the scene manager calls it as it discards a scene) and by the destructor.
//
// guarded(fn) wraps any callable: the wrapper calls fn until the owner cancels, and afterwards
// does nothing (a callback returning a value then answers the value's default, e.g. false).
// It suits the callbacks whose caller may outlive the owner: answers from the network, the social
// network or the store, listeners of the application, timers of someone else's manager. A
// callback that must run on after its owner has gone (a payment through the store) wraps only
// the owner's part: a guarded part returning true tells whether the owner was still there.
// Timers and transitions made here need no guard: cancelled, they never fire nor complete.
// Cancelling from inside one of the owned callbacks is safe; what the owner makes afterwards is
// owned afresh.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/time/Timer.h"
#include "platform/time/Transition.h"

namespace platform {

class CallbackOwner {
 public:
  CallbackOwner() = default;
  ~CallbackOwner() { cancelOwned(); }
  CallbackOwner(const CallbackOwner&) = delete;
  CallbackOwner& operator=(const CallbackOwner&) = delete;

  template <class F>
  auto guarded(F fn) const {
    return [life = std::weak_ptr<const int>(life_),
            fn = std::move(fn)](auto&&... args) mutable -> std::invoke_result_t<F&, decltype(args)...> {
      using R = std::invoke_result_t<F&, decltype(args)...>;
      if (life.expired()) {
        if constexpr (std::is_void_v<R>)
          return;
        else
          return R{};
      }
      return std::invoke(fn, std::forward<decltype(args)>(args)...);
    };
  }

  // As timer::performWithDelay, owned.
  Timer performWithDelay(uint64_t ms, TimerListener fn, int iterations = 1);
  template <class F>
  requires(std::is_invocable_v<F&> && !std::is_invocable_v<F&, const TimerEvent&>) Timer
      performWithDelay(uint64_t ms, F fn, int iterations = 1) {
    return performWithDelay(ms, TimerListener([f = std::move(fn)](const TimerEvent&) mutable { f(); }),
                            iterations);
  }
  // As transition::to and transition::from, owned.
  Transition transitionTo(const std::shared_ptr<Tweenable>& target, TweenParams params);
  Transition transitionFrom(const std::shared_ptr<Tweenable>& target, TweenParams params);

  // Cancels every owned timer and transition and silences every guarded callback made so far.
  void cancelOwned();
  // Owned timers and transitions still to fire or complete.
  size_t ownedActiveCount() const;

 private:
  void prune();
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
  std::vector<Timer> timers_;
  std::vector<Transition> transitions_;
  size_t pruneAt_ = 64;
};

}  // namespace platform
