#pragma once
// How the run is suspended, resumed and ended. The backends call these from window events; a
// SIGTERM or SIGINT asks for exit the same way as closing the window. Each turns into one
// application event (AppEvents), so exit handlers, such as closing the database, run before the
// main loop stops.
namespace platform {

class AppLifecycle {
 public:
  // SIGTERM and SIGINT ask for exit. The request is taken up in the next frame, on the main thread.
  static void installSignalHandlers();

  // Emits "applicationExit" once, however often exit is asked for; the main loop then ends.
  static void requestExit();
  static bool exitRequested();

  // The window went to the background (minimised, lost focus) or came back. Emits
  // "applicationSuspend" or "applicationResume" only when the state really changes, so a window
  // that is both minimised and unfocused suspends once.
  static void setForeground(bool foreground);
  static bool isForeground();

  // Emits "applicationStart" (start-up calls it once the first scene may listen).
  static void start();

  // A fresh run in the same process (the test harness): not exiting, in the foreground.
  static void reset();
};

}  // namespace platform
