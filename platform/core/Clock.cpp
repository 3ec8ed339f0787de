/*
 * Readings come from either a hand-moved virtual counter or the steady clock, chosen by one flag
 * in a state that every call shares.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace platform {
namespace {
using steady = std::chrono::steady_clock;
struct State {
  bool isVirtual = false;
  uint64_t virtualNow = 0;
  uint64_t realOffset = 0;  // added to the steady reading so switching never jumps back
  steady::time_point origin = steady::now();
};
State& state() {
  static State s;
  return s;
}
uint64_t realNow() {
  auto& s = state();
  return s.realOffset +
         static_cast<uint64_t>(
             std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - s.origin).count());
}
}  // namespace

uint64_t Clock::now() {
  return state().isVirtual ? state().virtualNow : realNow();
}

void Clock::useVirtual(uint64_t startMs) {
  state().isVirtual = true;
  state().virtualNow = startMs;
}

void Clock::useReal() {
  auto& s = state();
  // When the clock is already real, going on would restart it from the last virtual reading.
  if (!s.isVirtual) return;
  s.isVirtual = false;
  // Elapsed time counts from here on top of the virtual reading: leaving virtual time at 5000
  // gives 5000, then 5016 after 16 ms.
  s.origin = steady::now();
  s.realOffset = s.virtualNow;
}

bool Clock::isVirtual() {
  return state().isVirtual;
}

void Clock::advance(uint64_t ms) {
  if (state().isVirtual) state().virtualNow += ms;
}

}  // namespace platform
