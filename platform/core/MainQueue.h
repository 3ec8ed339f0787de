#pragma once
// Work handed to the one main thread. Worker threads (the net) post; the frame loop drains.
#include <functional>

namespace platform {

class MainQueue {
 public:
  // Thread-safe. The task runs later, on the main thread, inside drain().
  static void post(std::function<void()> task);
  // Main thread only. Runs every task posted before the call, in posting order.
  // Tasks posted while draining wait for the next drain.
  static void drain();
  // Drops every pending task without running it (used when the application exits).
  static void clear();
  static size_t pending();
  // Called (on the posting thread) after every post, so a loop asleep waiting for input wakes up.
  // Set once by the window backend; thread-safe to call.
  static void setWake(void (*wake)());
};

}  // namespace platform
