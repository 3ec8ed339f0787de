#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/time/TimeCore.h"

namespace platform {
namespace detail {
namespace {
// While the application is in the background every clock of the game stands still, as on a phone:
// nothing fires, and on coming back each timer and transition goes on with the time it had left.
bool suspended = false;
uint64_t suspendedAt = 0;
}  // namespace

uint64_t timeNow() {
  return suspended ? suspendedAt : Clock::now();
}

void listenForSuspend() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  AppEvents::addListener([](const AppEvent& e) {
    if (e.type == "applicationSuspend" && !suspended) {
      suspended = true;
      suspendedAt = Clock::now();
    } else if (e.type == "applicationResume" && suspended) {
      suspended = false;
      uint64_t now = Clock::now();
      if (now > suspendedAt) {
        shiftTimers(now - suspendedAt);
        shiftTweens(now - suspendedAt);
      }
    }
  });
}

}  // namespace detail

namespace time {
void fireDue(uint64_t now) {
  if (detail::suspended) return;
  detail::advanceTimers(now);
  detail::advanceTransitions(now);
}
void cancelEverything() {
  detail::suspended = false;
  detail::cancelAllTimersEverywhere();
  detail::cancelAllTweensEverywhere();
}
size_t liveTimerCount() {
  return detail::liveTimers();
}
size_t liveTransitionCount() {
  return detail::liveTweens();
}
std::optional<uint64_t> msUntilNextChange(uint64_t now) {
  if (detail::suspended) return std::nullopt;
  if (detail::tweensMoving()) return 0;
  auto due = detail::nextTimerDue();
  if (!due) return std::nullopt;
  return *due > now ? *due - now : 0;
}
}  // namespace time

}  // namespace platform
