#pragma once
// Application events: "start", "suspend", "resume" and "exit", delivered to every listener.
// The backends emit them (window minimised or unfocused = suspend, back = resume, close/SIGTERM = exit).
#include <functional>
#include <string>

namespace platform {

struct AppEvent {
  std::string type;  // "applicationStart", "applicationSuspend", "applicationResume", "applicationExit"
};

class AppEvents {
 public:
  using Listener = std::function<void(const AppEvent&)>;
  // Returns an id for removeListener. Listeners run in the order they were added.
  static int addListener(Listener listener);
  static void removeListener(int id);
  // Delivers one event to every listener (main thread).
  static void emit(const std::string& type);
};

}  // namespace platform
