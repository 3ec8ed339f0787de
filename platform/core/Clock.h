#pragma once
// The one clock of the run, in milliseconds since start. Real in a window; virtual when headless,
// where it moves only when the caller advances it.
#include <cstdint>

namespace platform {

class Clock {
 public:
  static uint64_t now();
  // Switches to a virtual clock that starts at `startMs` and moves only through advance().
  static void useVirtual(uint64_t startMs = 0);
  // Back to real time, continuing from the current reading.
  static void useReal();
  static bool isVirtual();
  // Virtual clock only: moves it forward.
  static void advance(uint64_t ms);
};

}  // namespace platform
