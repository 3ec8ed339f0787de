#include "platform/app/AppLifecycle.h"

#include <csignal>

#include "platform/app/AppEvents.h"
#include "platform/core/Frame.h"

namespace platform {
namespace {
volatile std::sig_atomic_t signalled = 0;
bool exiting = false;
bool foreground = true;

extern "C" void onTerminate(int) { signalled = 1; }
}  // namespace

void AppLifecycle::installSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::signal(SIGTERM, onTerminate);
  std::signal(SIGINT, onTerminate);
  // Only a flag is touched inside the handler; the exit event itself runs on the main thread.
  Frame::addStep(kPhaseTimers - 1, [](uint64_t) {
    if (signalled) requestExit();
  });
}

void AppLifecycle::requestExit() {
  if (exiting) return;
  exiting = true;
  AppEvents::emit("applicationExit");
}

bool AppLifecycle::exitRequested() {
  if (signalled && !exiting) requestExit();  // a loop that asks before the next frame still runs the handlers
  return exiting;
}

void AppLifecycle::setForeground(bool fg) {
  if (fg == foreground || exiting) return;
  foreground = fg;
  AppEvents::emit(fg ? "applicationResume" : "applicationSuspend");
}

bool AppLifecycle::isForeground() { return foreground; }

void AppLifecycle::start() { AppEvents::emit("applicationStart"); }

void AppLifecycle::reset() {
  signalled = 0;
  exiting = false;
  foreground = true;
}

}  // namespace platform
