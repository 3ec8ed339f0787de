#pragma once
// Touch and tap delivery. A touch goes to the topmost object under the point that listens; a
// listener returning true consumes it, otherwise it goes on to what lies below, and last to the
// runtime listeners. A touch with focus goes only to the focused object. A touch that ends close
// to where it began is also a tap, delivered the same way to tap listeners.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class Touches {
 public:
  static constexpr int kAllTouches = -1;
  // Content units a touch may travel and still count as a tap.
  static constexpr double kTapSlop = 10;

  // Delivers one phase of touch `id` at content (x, y). Returns whether a listener consumed it.
  static bool dispatch(const std::string& phase, double x, double y, int id = 0);
  // Delivers a tap at content (x, y) to the tap listeners.
  static bool dispatchTap(double x, double y);
  // Ends every touch in progress with "cancelled" (the window lost focus).
  static void cancelAll();

  static void setFocus(const DisplayObjectPtr& object, int id = kAllTouches);
  static DisplayObjectPtr focus(int id = 0);

  // Every object under content (x, y) that takes hits, topmost first (groups after their children).
  static std::vector<DisplayObjectPtr> hitTest(double x, double y);

  // Listeners that hear every touch no object consumed.
  static int addRuntimeListener(DisplayObject::TouchListener l);
  static void removeRuntimeListener(int id);

  // While blocked (a scene change runs), touches and taps reach nobody.
  static void setBlocked(bool blocked);
  static bool isBlocked();

  // Forgets touches in progress, focus and runtime listeners.
  static void reset();
};

// Hardware keys. Escape and Android's back arrive as "back".
class Keys {
 public:
  using Listener = std::function<bool(const KeyEvent&)>;
  // The most recently added listener hears a key first; one returning true stops it there.
  static int addListener(Listener l);
  static void removeListener(int id);
  static bool dispatch(const std::string& keyName, const std::string& phase);
  static void reset();
};

// Typed text for text fields, in UTF-8, while some field has asked for it.
class TextInput {
 public:
  using Listener = std::function<void(const std::string& utf8)>;
  static int addListener(Listener l);
  static void removeListener(int id);
  static void dispatch(const std::string& utf8);
  // A field asks for typed text (and a screen keyboard where there is one) and gives it back.
  static void start();
  static void stop();
  static bool isActive();
  static void reset();
};

}  // namespace platform
