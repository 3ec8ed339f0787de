/*
 * Drives the engine through a headless harness: window messages become application events, time is
 * advanced in frames, and one scene is drawn by two backends and compared pixel by pixel. Each
 * test builds its own Harness, and the calls to stage(), screen() and Engine then act on the state
 * it set up. The last test boots the engine again while its harness is still alive, so the
 * headless picture has to be saved before that boot.
 */
#include "platform/render/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/AppEvents.h"
#include "platform/core/Frame.h"
#include "platform/display/Display.h"
#include "platform/input/Touches.h"
#include "platform/render/Pictures.h"
#include "platform/system/Screen.h"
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
  // The repeats matter: eight window messages must give five application events, because a second
  // suspend, resume or exit in the same state reports nothing.
  for (auto p : {"suspend", "suspend", "resume", "resume", "suspend", "resume", "exit", "exit"})
    Engine::handle(window(p));
  AppEvents::removeListener(id);
  EXPECT_EQ(events, (std::vector<std::string>{"applicationSuspend", "applicationResume", "applicationSuspend",
                                              "applicationResume", "applicationExit"}));
  // The first suspend cancels the finger. The later one finds no finger down, so "cancelled" comes
  // once.
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "cancelled"}));
  EXPECT_TRUE(Engine::exitRequested());
}

TEST(Engine, AdvanceRunsTheFramesInBetweenInOrder) {
  Harness h;
  std::vector<uint64_t> frames;
  int id = Frame::addStep(kPhaseTimers, [&](uint64_t now) { frames.push_back(now); });
  h.advance(40);
  Frame::removeStep(id);
  // Steps of 16 ms fit twice into 40, and the last frame is shortened to 8 ms so that the clock
  // ends exactly on the requested time.
  EXPECT_EQ(frames, (std::vector<uint64_t>{16, 32, 40}));
  EXPECT_EQ(h.now(), 40u);
}

TEST(Harness, GivesEachRunItsOwnFoldersAndPutsTheEnvironmentBack) {
  // A std::string cannot be built from the null that getenv gives for an unset variable, hence the
  // fallback to an empty string.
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

TEST(Engine, TheWindowBackendDrawsWhatTheHeadlessOneDraws) {
  // Under SDL's dummy video driver the window backend runs for real, with a software window.
  auto build = [] {
    auto layer = stage().scenes();
    auto bg = display::newRect(layer, 240, 160, 480, 320);
    bg->setFillColor(248, 221, 178);
    auto c = display::newCircle(layer, 120, 160, 60);
    c->setFillColor(156, 40, 0, 180);
    auto t = display::newEmbossedText(layer, "DAY 3", 330, 160, "hoboFont", 40);
    t->setFillColor(84, 31, 17);
  };
  Harness h("android-480x320");
  build();
  std::string headlessShot = h.rootDir() + "/headless.png", windowShot = h.rootDir() + "/window.png";
  ASSERT_TRUE(h.screenshot(headlessShot));

  EngineOptions window;
  window.backend = "sdl";
  // Nothing calls build() again, so the scene has to survive this second boot for the two pictures
  // to match.
  if (!Engine::boot(window)) GTEST_SKIP() << "no video driver here";
  EXPECT_EQ(Engine::backendName(), "sdl");
  EXPECT_EQ(screen().pixelWidth, 480);
  Engine::frame();
  ASSERT_TRUE(Engine::screenshot(windowShot));
  PixelImage a, b;
  ASSERT_TRUE(readPng(headlessShot, a));
  ASSERT_TRUE(readPng(windowShot, b));
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  // Counts pixels, not channels: the break leaves after the first of the three low bytes that
  // differs by more than 6. The top byte, alpha, is not compared.
  int off = 0;
  for (size_t i = 0; i < a.argb.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(int((a.argb[i] >> shift) & 0xff) - int((b.argb[i] >> shift) & 0xff)) > 6) {
        ++off;
        break;
      }
  // One pixel in a thousand may differ: a 480 x 320 picture has 153600 pixels, so up to 153.
  EXPECT_LE(off, static_cast<int>(a.argb.size() / 1000));
  Engine::shutdown();
}
