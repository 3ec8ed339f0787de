#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/app/AppEvents.h"
#include "platform/app/AppLifecycle.h"
#include "platform/core/Frame.h"

using namespace platform;

namespace {

struct Recorder {
  std::vector<std::string> seen;
  int id;
  Recorder() : id(AppEvents::addListener([this](const AppEvent& e) { seen.push_back(e.type); })) {}
  ~Recorder() { AppEvents::removeListener(id); }
};

TEST(AppLifecycle, WindowStateChangesBecomeOneSuspendOrResumeEach) {
  AppLifecycle::reset();
  Recorder a, b;
  // minimised, then unfocused as well, then restored, then focused again
  for (bool fg : {false, false, true, true, false, true}) AppLifecycle::setForeground(fg);
  const std::vector<std::string> want{"applicationSuspend", "applicationResume", "applicationSuspend",
                                      "applicationResume"};
  EXPECT_EQ(a.seen, want);
  EXPECT_EQ(b.seen, want);  // every listener hears every event
}

TEST(AppLifecycle, SigtermRunsTheExitHandlersOnceOnTheMainThread) {
  AppLifecycle::reset();
  AppLifecycle::installSignalHandlers();
  Recorder r;
  std::raise(SIGTERM);
  EXPECT_TRUE(r.seen.empty());  // nothing runs inside the signal handler
  Frame::run(0);
  EXPECT_EQ(r.seen, std::vector<std::string>{"applicationExit"});
  EXPECT_TRUE(AppLifecycle::exitRequested());
  AppLifecycle::requestExit();  // the window closed as well
  Frame::run(0);
  EXPECT_EQ(r.seen.size(), 1u);
  AppLifecycle::setForeground(false);  // no suspend once the run is ending
  EXPECT_EQ(r.seen.size(), 1u);
  AppLifecycle::reset();
}

}  // namespace
