// Frames are drawn only when something on the stage changed; screenshots always show the stage as it is.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/display/Display.h"
#include "platform/render/Engine.h"
#include "platform/render/Pictures.h"
#include "platform/time/Timer.h"
#include "platform/time/Transition.h"
#include "platform/testing/Harness.h"
#include "support/ContentArea.h"
#include "support/ResourceFolder.h"

using namespace platform;
using platform::testing::Harness;
using testsupport::area;

namespace {

void writePicture(const std::filesystem::path& file, int w, int h, uint32_t argb) {
  PixelImage img{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb)};
  ASSERT_TRUE(writePng(file.string(), img));
}

PixelImage shoot(Harness& h) {
  PixelImage out;
  const std::string file = h.rootDir() + "/shot.png";
  EXPECT_TRUE(h.screenshot(file));
  EXPECT_TRUE(readPng(file, out));
  return out;
}

// A small stage of every kind of display object.
struct EveryKind {
  ImagePtr picture;
  TextPtr text;
  DisplayObjectPtr rect, line, circle;
  GroupPtr group, masked;
  DisplayObjectPtr inGroup, inMask;

  EveryKind() {
    auto layer = stage().scenes();
    display::newRect(layer, 240, 160, 480, 320)->setFillColor(20, 30, 40);
    picture = display::newImage(layer, "media/box.png", 60, 60, 40, 40);
    text = display::newText(layer, "€ 120", 200, 60, "hoboFont", 20);
    rect = display::newRect(layer, 300, 60, 30, 30);
    line = display::newLine(layer, {{10, 300}, {100, 310}});
    circle = display::newCircle(layer, 400, 60, 20);
    group = display::newGroup(layer);
    group->setClip(Bounds::of(0, 0, 200, 200));
    inGroup = display::newRect(group, 100, 200, 20, 20);
    masked = display::newGroup(layer);
    masked->x = 300;
    masked->y = 200;
    masked->setCircleMask(40);
    inMask = display::newRect(masked, 0, 0, 60, 60);
  }
};

}  // namespace

TEST(Redraw, EveryChangeOnTheStageIsDrawnAndNothingElse) {
  testsupport::ResourceFolder res("brindosa-redraw");
  writePicture(res.dir / "media" / "box.png", 40, 40, 0xffc04020);
  writePicture(res.dir / "media" / "other.png", 40, 40, 0xff2040c0);
  Harness h("iphone4", area(320, 480));
  EveryKind s;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"x", [&] { s.picture->x += 1; }},
      {"y", [&] { s.rect->y += 0.5; }},
      {"xScale", [&] { s.circle->xScale = 1.5; }},
      {"yScale", [&] { s.text->yScale = 0.9; }},
      {"rotation", [&] { s.picture->rotation = 10; }},
      {"alpha", [&] { s.rect->alpha = 0.5; }},
      {"hidden", [&] { s.circle->isVisible = false; }},
      {"tint", [&] { s.picture->setFillColor(200, 200, 200); }},
      {"fill", [&] { s.rect->setFillColor(0, 255, 0); }},
      {"text", [&] { s.text->setText("€ 121"); }},
      {"text colour", [&] { s.text->setTextColor(0, 0, 0); }},
      {"text size", [&] { s.text->setSize(22); }},
      {"picture", [&] { s.picture->setPath("media/other.png"); }},
      {"size", [&] { s.picture->setWidth(44); }},
      {"reference point", [&] { s.rect->setReferenceLocal({5, 5}); }},
      {"order", [&] { s.rect->toBack(); }},
      {"inserted", [&] { display::newRect(stage().overlays(), 10, 10, 5, 5); }},
      {"removed", [&] { s.line->removeSelf(); }},
      {"child of a clipped group", [&] { s.inGroup->x = 150; }},
      {"clip", [&] { s.group->setClip(Bounds::of(0, 0, 120, 200)); }},
      {"mask", [&] { s.masked->setCircleMask(30); }},
      {"inside a mask", [&] { s.inMask->rotation = 45; }},
      {"group alpha", [&] { s.group->alpha = 0.4; }},
  };
  EXPECT_TRUE(Engine::frame());
  EXPECT_FALSE(Engine::frame()) << "a still stage is not drawn again";
  for (auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(Engine::frame()) << what;
    EXPECT_FALSE(Engine::frame()) << what << ": drawn again without a change";
  }
  // A change undone within the frame leaves nothing to draw.
  s.rect->x += 5;
  s.rect->x -= 5;
  EXPECT_FALSE(Engine::frame());
}

TEST(Redraw, APictureArrivingForAnImageOnShowIsDrawn) {
  // The picture of an image on show turns up later (a download), and another image asks for it.
  testsupport::ResourceFolder res("brindosa-redraw-late");
  Harness h("iphone4", area(320, 480));
  auto waiting = display::newImage(stage().scenes(), "media/friend.png", 100, 100, 50, 50);
  EXPECT_TRUE(Engine::frame());
  EXPECT_FALSE(Engine::frame());
  writePicture(res.dir / "media" / "friend.png", 50, 50, 0xff00ff00);
  EXPECT_TRUE(pictureSize("media/friend.png").found);
  EXPECT_TRUE(Engine::frame()) << "the image on show now has its picture";
  EXPECT_EQ(shoot(h).at(200, 200), 0xff00ff00u);
}

TEST(Redraw, AScreenshotShowsTheStageAsItIsWhateverWasShown) {
  Harness h("iphone4", area(320, 480));
  auto r = display::newRect(stage().scenes(), 240, 160, 480, 320);
  r->setFillColor(255, 0, 0);
  EXPECT_TRUE(Engine::frame());
  r->setFillColor(0, 0, 255);  // no frame in between
  EXPECT_EQ(shoot(h).at(10, 10), 0xff0000ffu);
  r->setFillColor(0, 255, 0);
  h.advance(100);  // the virtual clock runs frames without drawing
  EXPECT_EQ(shoot(h).at(10, 10), 0xff00ff00u);
  EXPECT_FALSE(Engine::frame()) << "the screenshot drew the frame on show";
}

TEST(Redraw, AnOpaquePictureOverTheWholeOutputStandsForTheClear) {
  testsupport::ResourceFolder res("brindosa-redraw-cover");
  writePicture(res.dir / "media" / "wall.png", 480, 320, 0xff336699);
  Harness h("iphone4", area(320, 480));
  auto bright = display::newRect(stage().scenes(), 240, 160, 480, 320);
  bright->setFillColor(255, 255, 255);
  EXPECT_EQ(shoot(h).at(5, 5), 0xffffffffu);
  bright->removeSelf();
  auto wall = display::newImage(stage().scenes(), "media/wall.png", 240, 160, 480, 320);
  EXPECT_EQ(shoot(h).at(5, 5), 0xff336699u);
  // Smaller than the output it no longer covers it: the rest is cleared to black.
  wall->setWidth(400);
  wall->setHeight(240);
  const PixelImage out = shoot(h);
  EXPECT_EQ(out.at(5, 5), 0xff000000u);
  EXPECT_EQ(out.at(480, 320), 0xff336699u);
}

TEST(Redraw, TheWindowLoopSleepsOnAStillScreenAndWakesForTimers) {
  // Under SDL's dummy video driver the window backend runs for real, on the real clock.
  Harness h("android-480x320");
  EngineOptions window;
  window.backend = "sdl";
  if (!Engine::boot(window)) GTEST_SKIP() << "no video driver here";
  EXPECT_EQ(Engine::rendererName(), "surface") << "no GPU here: direct blits onto the window surface";
  Clock::useReal();
  auto r = display::newRect(stage().scenes(), 240, 160, 480, 320);
  r->setFillColor(255, 0, 0);
  const uint64_t before = Engine::framesShown();
  Engine::run(300);
  EXPECT_LE(Engine::framesShown() - before, 2u) << "a still screen is shown once";

  bool fired = false;
  auto t = timer::performWithDelay(150, [&] {
    fired = true;
    r->setFillColor(0, 0, 255);
  });
  const uint64_t shown = Engine::framesShown();
  const auto t0 = std::chrono::steady_clock::now();
  Engine::run(400);
  EXPECT_TRUE(fired);
  EXPECT_EQ(Engine::framesShown() - shown, 1u) << "the timer's change is drawn, once";
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(390));

  // A running transition keeps the frames coming.
  TweenParams fade;
  fade.alpha = 0.2;
  fade.time = 300;
  transition::to(r, fade);
  const uint64_t moving = Engine::framesShown();
  Engine::run(300);
  EXPECT_GE(Engine::framesShown() - moving, 8u);
  Engine::shutdown();
  Clock::useVirtual(0);
}
