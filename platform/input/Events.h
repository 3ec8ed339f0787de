#pragma once
// The input events the game sees: touches (from a finger or the mouse), taps and keys.
// Positions are in content units.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class DisplayObject;

struct TouchEvent {
  std::string name = "touch";
  std::string phase;  // "began", "moved", "ended", "cancelled"
  double x = 0;
  double y = 0;
  double xStart = 0;  // where this touch began
  double yStart = 0;
  uint64_t time = 0;                      // Clock::now() when it happened
  int id = 0;                             // one per finger; the mouse is 0
  std::shared_ptr<DisplayObject> target;  // the object whose listener is being called
};

struct TapEvent {
  std::string name = "tap";
  double x = 0;
  double y = 0;
  int numTaps = 1;
  uint64_t time = 0;
  std::shared_ptr<DisplayObject> target;
};

struct KeyEvent {
  std::string name = "key";
  std::string keyName;  // "back" for Escape and Android's back; otherwise SDL's key name, lower case
  std::string phase;    // "down", "up"
};

}  // namespace platform
