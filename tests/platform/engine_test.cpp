#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/AppEvents.h"
#include "platform/core/Frame.h"
#include "platform/display/Display.h"
#include "platform/input/Touches.h"
#include "platform/render/Engine.h"
#include "platform/testing/Harness.h"

using namespace platform;
using platform::testing::Harness;

namespace {
InputEvent window(const std::string& phase) {
  InputEvent e;
  e.kind = InputEvent::Window;
  e.phase = phase;
  return e;
}
}  // namespace

TEST(Engine, WindowEventsBecomeApplicationEventsOnce) {
  Harness h;
  std::vector<std::string> events;
  int id = AppEvents::addListener([&](const AppEvent& e) { events.push_back(e.type); });
  // A finger down when the window goes away is cancelled, not left hanging.
  std::vector<std::string> phases;
  auto r = display::newRect(stage().scenes(), 100, 100, 50, 50);
  r->addTouchListener([&](TouchEvent& e) {
    phases.push_back(e.phase);
    return true;
  });
  h.touch("began", 100, 100);
  for (auto p : {"suspend", "suspend", "resume", "resume", "suspend", "resume", "exit", "exit"})
    Engine::handle(window(p));
  AppEvents::removeListener(id);
  EXPECT_EQ(events, (std::vector<std::string>{"applicationSuspend", "applicationResume", "applicationSuspend",
                                              "applicationResume", "applicationExit"}));
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "cancelled"}));
  EXPECT_TRUE(Engine::exitRequested());
}

TEST(Engine, AdvanceRunsTheFramesInBetweenInOrder) {
  Harness h;
  std::vector<uint64_t> frames;
  int id = Frame::addStep(kPhaseTimers, [&](uint64_t now) { frames.push_back(now); });
  h.advance(40);
  Frame::removeStep(id);
  EXPECT_EQ(frames, (std::vector<uint64_t>{16, 32, 40}));
  EXPECT_EQ(h.now(), 40u);
}

TEST(Harness, GivesEachRunItsOwnFoldersAndPutsTheEnvironmentBack) {
  std::string before = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string root;
  {
    Harness h("ipad");
    root = h.rootDir();
    EXPECT_EQ(std::string(std::getenv("XDG_DATA_HOME")) + "/brindosa", h.documentsDir());
    EXPECT_EQ(std::string(std::getenv("XDG_CACHE_HOME")) + "/brindosa", h.cachesDir());
    EXPECT_TRUE(std::filesystem::is_directory(h.documentsDir()));
    EXPECT_EQ(currentDevice().id, "ipad");
    auto named = display::newRect(stage().top(), 10, 10, 5, 5);
    named->name = "toast";
    EXPECT_EQ(h.find("toast"), named);
    EXPECT_TRUE(h.isShown(named));
    named->isVisible = false;
    EXPECT_FALSE(h.isShown(named));
  }
  EXPECT_FALSE(std::filesystem::exists(root));
  std::string after = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  EXPECT_EQ(before, after);
  Harness fresh;
  EXPECT_EQ(fresh.find("toast"), nullptr);  // a new stage each time
}
