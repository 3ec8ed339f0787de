/*
 * Feeds window events, a signal and an exit call into the engine and checks which application
 * events the listeners hear. Recorder subscribes for its own lifetime and stores the event types
 * in order.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/app/AppEvents.h"
#include "platform/core/Frame.h"
#include "platform/native/Native.h"
#include "platform/render/Engine.h"
#include "platform/testing/Harness.h"

using namespace platform;

namespace {

// seen is declared before id, so the list exists before the listener that writes to it is
// registered.
struct Recorder {
  std::vector<std::string> seen;
  int id;
  Recorder() : id(AppEvents::addListener([this](const AppEvent& e) { seen.push_back(e.type); })) {}
  ~Recorder() { AppEvents::removeListener(id); }
};

void windowEvent(const std::string& phase) {
  InputEvent e;
  e.kind = InputEvent::Window;
  e.phase = phase;
  Engine::handle(e);
}

TEST(AppEvents, WindowStateChangesBecomeOneSuspendOrResumeEach) {
  platform::testing::Harness h;
  Recorder a, b;
  // minimised, then unfocused as well, then restored, then focused again
  for (const char* p : {"suspend", "suspend", "resume", "resume", "suspend", "resume"}) windowEvent(p);
  const std::vector<std::string> want{"applicationSuspend", "applicationResume", "applicationSuspend",
                                      "applicationResume"};
  EXPECT_EQ(a.seen, want);
  EXPECT_EQ(b.seen, want);  // every listener hears every event
}

TEST(AppEvents, SigtermAndExitEndTheLoopAfterTheExitHandlersRanOnce) {
  for (bool bySignal : {true, false}) {
    platform::testing::Harness h;
    Recorder r;
    int frames = 0;
    int step = Frame::addStep(kPhaseLate, [&](uint64_t) {
      // The cast gives both branches of the conditional the type void.
      if (++frames == 3) bySignal ? (void)std::raise(SIGTERM) : native::exit();
    });
    EXPECT_EQ(Engine::run(), 0);
    Frame::removeStep(step);
    EXPECT_EQ(r.seen, std::vector<std::string>{"applicationExit"}) << (bySignal ? "SIGTERM" : "exit");
    // The request comes in frame 3, so the loop may finish at most one more.
    EXPECT_LE(frames, 4);
  }
}

}  // namespace
