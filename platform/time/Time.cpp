#include "platform/core/Frame.h"
#include "platform/time/TimeCore.h"

namespace platform {
namespace detail {

void ensureFrameStep() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Frame::addStep(kPhaseTimers, [](uint64_t now) {
    advanceTimers(now);
    advanceTransitions(now);
  });
}

}  // namespace detail

namespace time {
void cancelEverything() {
  detail::cancelAllTimersEverywhere();
  detail::cancelAllTweensEverywhere();
}
size_t liveTimerCount() { return detail::liveTimers(); }
size_t liveTransitionCount() { return detail::liveTweens(); }
}  // namespace time

}  // namespace platform
