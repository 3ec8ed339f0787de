// Frames are drawn only when something on the stage changed; screenshots always show the stage as it is.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/render/Engine.h"
#include "platform/render/FrameRecord.h"
#include "platform/render/Pictures.h"
#include "platform/render/SdlCanvas.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "platform/time/Timer.h"
#include "platform/time/Transition.h"
#include "support/ContentArea.h"
#include "support/ResourceFolder.h"

using namespace platform;
using platform::testing::Harness;
using testsupport::area;

namespace {

// argb is packed as 0xAARRGGBB, so 0xff336699 is opaque and 0x8040c0ff is about half transparent.
// Which of the two a file is decides whether it can hide what lies beneath it.
void writePicture(const std::filesystem::path& file, int w, int h, uint32_t argb) {
  PixelImage img{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb)};
  ASSERT_TRUE(writePng(file.string(), img));
}

// Goes through a PNG on disk, as any screenshot does. Each call overwrites the same file, so the
// image is read back before returning. The checks are EXPECT because a function with a return
// value cannot use ASSERT.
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

  // Builds on the current stage, so a Harness has to exist first. The members are the handles
  // through which a test later changes one object at a time.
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
    // Covers y 190 to 210, so the group's clip, which ends at 200, cuts it in half.
    inGroup = display::newRect(group, 100, 200, 20, 20);
    masked = display::newGroup(layer);
    masked->x = 300;
    masked->y = 200;
    masked->setCircleMask(40);
    // The corners of this square are about 42.4 from its centre (30 times the root of 2), so a
    // mask of 40 cuts them off and the mask has a visible effect.
    inMask = display::newRect(masked, 0, 0, 60, 60);
  }
};

// The stage drawn straight onto a canvas of its own, call by call, as nothing leaves anything out.
PixelImage drawnWhole(int frames) {
  const Screen& sc = screen();
  // In ARGB8888 each pixel read as a uint32_t has the same layout as PixelImage::argb, so rows can
  // be copied without converting.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, sc.pixelWidth, sc.pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  PixelImage out{s->w, s->h, {}};
  {
    // The inner block makes the canvas go away before the renderer and surface it was given are
    // destroyed.
    SdlCanvas canvas(r, s);
    // Scales first, then shifts by the offset. On the iphone4 profile used here the scale is 2, so
    // content (100, 100) lands on pixel (200, 200).
    const Affine toPixels =
        Affine::translate(sc.offsetX, sc.offsetY) * Affine::scale(sc.contentScale, sc.contentScale);
    for (int i = 0; i < frames; ++i) {  // as many frames as the game's, so the same copies are made
      canvas.beginFrame();
      Stage::instance()->draw(canvas, toPixels);
      canvas.finishFrame();
      // SDL may queue draw commands; the flush carries them out, so that the surface memory read
      // below holds the finished frame.
      SDL_RenderFlush(r);
    }
    for (int y = 0; y < s->h; ++y) {
      // Rows are stepped by pitch, in bytes, since a surface row may be longer than its visible
      // pixels.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      out.argb.insert(out.argb.end(), row, row + s->w);
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  return out;
}

// Draw calls as a canvas gets them; pictures named "opaque..." say they paint their whole box.
struct CallLog : Canvas {
  std::vector<std::string> calls;
  std::vector<Bounds> clearCovers;
  double contentScale() const override { return 1; }
  void fillPolygon(const std::vector<Vec2>&, Color, bool) override { calls.push_back("polygon"); }
  void drawPicture(const std::string& path, double, double, const Affine&, Color, double,
                   PictureSlot*) override {
    calls.push_back(path);
  }
  void drawRaster(const std::shared_ptr<const RasterImage>&, double, double, const Affine&, Color,
                  double) override {
    calls.push_back("raster");
  }
  void pushClip(const Bounds& b) override {
    calls.push_back("clip " + std::to_string(int(b.xMin)) + "," + std::to_string(int(b.yMin)) + " " +
                    std::to_string(int(b.xMax)) + "," + std::to_string(int(b.yMax)));
  }
  void popClip() override { calls.push_back("pop"); }
  // The content draws into this same log, so whatever is inside a mask would appear between "mask"
  // and "unmask".
  void drawMasked(const Bounds&, const MaskShape&, const std::function<void(Canvas&)>& content) override {
    calls.push_back("mask");
    content(*this);
    calls.push_back("unmask");
  }
  // An empty Bounds means the picture hides nothing; that is the answer for names that do not
  // begin with "opaque" and for an alpha under 1. The box is centred on the origin before m moves
  // it. applyBounds gives an upright box, which matches the painted area as long as the picture is
  // not turned, as holds for the opaque ones here.
  Bounds opaqueCover(const std::string& path, double w, double h, const Affine& m, Color, double alpha,
                     PictureSlot*) override {
    if (path.rfind("opaque", 0) != 0 || alpha < 1) return {};
    return m.applyBounds(Bounds::of(-w / 2, -h / 2, w / 2, h / 2));
  }
  void clearOnlyOutside(const std::vector<Bounds>& covers) override { clearCovers = covers; }
};

}  // namespace

TEST(Redraw, WhatLaterOpaquePicturesPaintOverIsLeftOut) {
  const Bounds output = Bounds::of(0, 0, 480, 320);
  struct Case {
    const char* what;
    std::vector<Bounds> covers;
    Bounds bare;
  };
  // The answer is a single rectangle, so a cover can trim it only by spanning a full side of what
  // is left. With the top and left covers, y first shrinks to 40..320 and then x to 100..480. A
  // cover starting at x 1 leaves a strip one unit wide, and an island leaves a ring; neither
  // remainder is a rectangle, so the whole output is kept.
  const std::vector<Case> cases = {
      {"nothing over it", {}, output},
      {"all of it", {Bounds::of(-5, -5, 500, 400)}, Bounds{}},
      {"the bottom half", {Bounds::of(0, 160, 480, 320)}, Bounds::of(0, 0, 480, 160)},
      {"the top and the left",
       {Bounds::of(0, 0, 480, 40), Bounds::of(0, 0, 100, 320)},
       Bounds::of(100, 40, 480, 320)},
      {"two halves together", {Bounds::of(0, 0, 240, 320), Bounds::of(240, 0, 480, 320)}, Bounds{}},
      {"an island (kept whole)", {Bounds::of(100, 100, 200, 200)}, output},
      {"not quite across", {Bounds::of(1, 160, 480, 320)}, output},
  };
  for (const auto& c : cases) {
    const Bounds got = uncoveredPart(output, c.covers);
    EXPECT_EQ(got.empty(), c.bare.empty()) << c.what;
    // The edges are compared only when both are non-empty, because an empty Bounds need not have
    // any particular coordinates.
    if (!got.empty() && !c.bare.empty()) {
      EXPECT_EQ(got.xMin, c.bare.xMin) << c.what;
      EXPECT_EQ(got.yMin, c.bare.yMin) << c.what;
      EXPECT_EQ(got.xMax, c.bare.xMax) << c.what;
      EXPECT_EQ(got.yMax, c.bare.yMax) << c.what;
    }
  }

  // A wall over the output, a desk over its bottom half, things under the desk, across its edge and on it.
  FrameRecord record;
  auto at = [](double x, double y) { return Affine::translate(x, y); };
  const Color white{};
  record.begin(1);
  // The desk recorded later spans y 160 to 320 over the full width, so this wall needs drawing
  // only in y 0 to 160. The things in between are placed against that edge: "under" lies at y 230
  // to 270 and vanishes, while "across-the-edge" lies at 140 to 180 and must stay.
  record.drawPicture("opaque-wall", 480, 320, at(240, 160), white, 1);
  record.drawPicture("under", 40, 40, at(100, 250), white, 1);
  record.drawRaster(nullptr, 60, 20, at(300, 280), white, 1);
  record.fillPolygon({{10, 200}, {50, 200}, {50, 230}}, Color{255, 0, 0, 255}, true);
  // The clip and its pop survive the replay although the picture between them is dropped, so the
  // pushes and pops still balance.
  record.pushClip(Bounds::of(0, 170, 200, 300));
  record.drawPicture("clipped-under", 30, 30, at(60, 260), white, 1);
  record.popClip();
  record.drawMasked(Bounds::of(380, 200, 440, 260), MaskShape{},
                    [&](Canvas& c) { c.drawPicture("masked-under", 60, 60, at(410, 230), white, 1); });
  record.drawPicture("across-the-edge", 40, 40, at(200, 160), white, 1);
  record.drawPicture("turned-under", 40, 40, at(400, 260) * Affine::rotate(30), white, 1);
  record.drawPicture("opaque-faded", 480, 160, at(240, 240), white, 0.5);  // not a cover
  record.drawPicture("opaque-desk", 480, 160, at(240, 240), white, 1);
  record.drawPicture("on-the-desk", 40, 40, at(100, 250), white, 1);
  EXPECT_TRUE(record.end());
  CallLog log;
  record.replay(log);
  // The wall is cut by an added clip to the part left bare, whereas the small picture across the
  // edge is drawn whole. The mask disappears together with its content.
  const std::vector<std::string> expected = {"clip 0,0 480,160",   "opaque-wall", "pop",
                                             "clip 0,170 200,300", "pop",         "across-the-edge",
                                             "opaque-desk",        "on-the-desk"};
  EXPECT_EQ(log.calls, expected);
  // The wall and the desk. The faded picture has the desk's size and place but an alpha of 0.5, so
  // it is not counted.
  ASSERT_EQ(log.clearCovers.size(), 2u);

  // Without covers every call is drawn as it came.
  record.begin(1);
  record.drawPicture("under", 40, 40, at(100, 250), white, 1);
  // Even 0.99 lets something through, so this picture is no cover and "under" has to be drawn.
  // Beginning again has also discarded the calls of the first recording.
  record.drawPicture("opaque-desk", 480, 160, at(240, 240), white, 0.99);
  record.end();
  CallLog plain;
  record.replay(plain);
  EXPECT_EQ(plain.calls, (std::vector<std::string>{"under", "opaque-desk"}));
  EXPECT_TRUE(plain.clearCovers.empty());
}

TEST(Redraw, LeavingOutWhatIsPaintedOverChangesNoPixel) {
  testsupport::ResourceFolder res("brindosa-redraw-hidden");
  writePicture(res.dir / "media" / "wall.png", 480, 320, 0xff336699);
  writePicture(res.dir / "media" / "desk.png", 480, 160, 0xff806040);
  writePicture(res.dir / "media" / "side.png", 100, 320, 0xff205020);
  writePicture(res.dir / "media" / "box.png", 40, 40, 0xffc04020);
  writePicture(res.dir / "media" / "glass.png", 40, 40, 0x8040c0ff);
  Harness h("iphone4", area(320, 480));
  auto layer = stage().scenes();
  // Wall, desk and side are the covers that the steps below hide, fade or move, which is why their
  // handles are kept.
  auto wall = display::newImage(layer, "media/wall.png", 240, 160, 480, 320);
  // Under the desk, and across its edge: every kind of call.
  display::newImage(layer, "media/glass.png", 100, 250);
  auto turned = display::newImage(layer, "media/box.png", 200, 280);
  turned->rotation = 30;
  auto flipped = display::newImage(layer, "media/box.png", 300, 250);
  flipped->xScale = -1.5;
  display::newText(layer, "€ 120", 380, 290, "hoboFont", 20);
  display::newCircle(layer, 440, 200, 30)->setFillColor(250, 250, 0);
  auto clipped = display::newGroup(layer);
  clipped->setClip(Bounds::of(0, 150, 200, 320));
  // Covers y 155 to 195, so it shows 5 units above the desk's top edge at 160 and must not be
  // dropped with the things wholly under it.
  display::newImage(clipped, "media/glass.png", 60, 175);
  auto masked = display::newGroup(layer);
  masked->x = 150;
  masked->y = 230;
  masked->setCircleMask(30);
  display::newRect(masked, 0, 0, 60, 60)->setFillColor(0, 200, 200);
  display::newImage(layer, "media/glass.png", 240, 160, 300, 60);
  auto desk = display::newImage(layer, "media/desk.png", 240, 240, 480, 160);
  // Covers x 380 to 480 at full height, a second cover that overlaps the right end of the desk.
  auto side = display::newImage(layer, "media/side.png", 430, 160, 100, 320);
  // Lies on top of the desk and is half transparent, so its colour is right only if the desk under
  // it was painted.
  display::newImage(layer, "media/glass.png", 240, 230);

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps add up: the wall stays hidden until the last one, and the desk is still scaled by
  // 1.2 when it is turned. That scale makes it 576 wide, beyond both sides of the output, and
  // after the turn its painted area is no longer an upright box. Moving a step changes what the
  // later ones test.
  const std::vector<Step> steps = {
      {"wall, desk and side", [] {}},
      {"no wall: the top is cleared", [&] { wall->isVisible = false; }},
      {"the desk faded: it hides nothing", [&] { desk->alpha = 0.6; }},
      {"the desk scaled up",
       [&] {
         desk->alpha = 1;
         desk->xScale = 1.2;
       }},
      {"the desk turned", [&] { desk->rotation = 5; }},
      {"the side alone",
       [&] {
         desk->isVisible = false;
         wall->isVisible = true;
         // Moves the side from the right edge to the left, where it covers x 0 to 100.
         side->x = 50;
       }},
  };
  for (const auto& step : steps) {
    step.change();
    // A level of difference is a faded copy made a frame sooner or later on one canvas than on the
    // other; a call left out wrongly shows as whole shapes.
    for (int i = 0; i < 3; ++i) h.advance(16);
    const PixelImage got = shoot(h), want = drawnWhole(2);
    ASSERT_EQ(got.argb.size(), want.argb.size());
    size_t differ = 0;
    // Channels are compared one by one, because one level of red changes the packed number by
    // 65536. The break leaves the channel loop, so a pixel counts once however many of its
    // channels differ.
    for (size_t i = 0; i < got.argb.size(); ++i)
      for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((got.argb[i] >> shift) & 255) - int((want.argb[i] >> shift) & 255)) > 1) {
          ++differ;
          break;
        }
    EXPECT_EQ(differ, 0u) << step.what;
  }
}

TEST(Redraw, EveryChangeOnTheStageIsDrawnAndNothingElse) {
  testsupport::ResourceFolder res("brindosa-redraw");
  writePicture(res.dir / "media" / "box.png", 40, 40, 0xffc04020);
  writePicture(res.dir / "media" / "other.png", 40, 40, 0xff2040c0);
  Harness h("iphone4", area(320, 480));
  EveryKind s;
  // All changes act on the same stage in this order. The child of the clipped group is moved to x
  // 140 to 160 first; narrowing the clip to 120 then hides it. Every entry has to alter the
  // picture that the entries before it left behind, or no frame would be due.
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
      {"reference point",
       [&] {
         s.rect->setReferenceLocal({5, 5});
       }},
      {"order", [&] { s.rect->toBack(); }},
      {"inserted", [&] { display::newRect(stage().overlays(), 10, 10, 5, 5); }},
      {"removed", [&] { s.line->removeSelf(); }},
      {"child of a clipped group", [&] { s.inGroup->x = 150; }},
      {"clip", [&] { s.group->setClip(Bounds::of(0, 0, 120, 200)); }},
      {"mask", [&] { s.masked->setCircleMask(30); }},
      {"inside a mask", [&] { s.inMask->rotation = 45; }},
      {"group alpha", [&] { s.group->alpha = 0.4; }},
  };
  // The first frame shows the new stage and the second finds nothing to do. The loop repeats this
  // pair, so each change starts from a stage already shown and the true result belongs to that
  // change alone.
  EXPECT_TRUE(Engine::frame());
  EXPECT_FALSE(Engine::frame()) << "a still stage is not drawn again";
  for (auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(Engine::frame()) << what;
    EXPECT_FALSE(Engine::frame()) << what << ": drawn again without a change";
  }
  // A change undone within the frame leaves nothing to draw.
  s.rect->x += 5;
  // x goes from 300 to 305 and back exactly, so the next frame matches the last one drawn. What
  // counts is the state when the frame is made, not that a property was written.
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
  // The waiting image is not touched: asking for the same path finds the file now on disk, and
  // that alone must make the next frame due.
  EXPECT_TRUE(pictureSize("media/friend.png").found);
  EXPECT_TRUE(Engine::frame()) << "the image on show now has its picture";
  EXPECT_EQ(shoot(h).at(200, 200), 0xff00ff00u);
}

TEST(Redraw, AScreenshotShowsTheStageAsItIsWhateverWasShown) {
  Harness h("iphone4", area(320, 480));
  // Red is shown by a frame, blue is set with no frame after it, and green is followed by undrawn
  // frames of the virtual clock. The colour at one pixel therefore tells which state a screenshot
  // caught.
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
  // White is drawn first so that old pixels would be noticed: a spot painted neither by the wall
  // nor by the clear could still show it.
  auto bright = display::newRect(stage().scenes(), 240, 160, 480, 320);
  bright->setFillColor(255, 255, 255);
  EXPECT_EQ(shoot(h).at(5, 5), 0xffffffffu);
  bright->removeSelf();
  auto wall = display::newImage(stage().scenes(), "media/wall.png", 240, 160, 480, 320);
  EXPECT_EQ(shoot(h).at(5, 5), 0xff336699u);
  // Smaller than the output it no longer covers it: the rest is cleared to black.
  wall->setWidth(400);
  wall->setHeight(240);
  // At 400 x 240 around (240, 160) the wall spans content x 40 to 440 and y 40 to 280. At scale 2
  // pixel (5, 5) is well outside that and pixel (480, 320) is its centre.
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
  // The run times below are real milliseconds, so the clock has to move by itself. The switch
  // comes after the skip above, so a skipped test does not change the clock.
  Clock::useReal();
  auto r = display::newRect(stage().scenes(), 240, 160, 480, 320);
  r->setFillColor(255, 0, 0);
  // framesShown is a running total, so each part of the test takes its own starting value and
  // compares the difference.
  const uint64_t before = Engine::framesShown();
  Engine::run(300);
  EXPECT_LE(Engine::framesShown() - before, 2u) << "a still screen is shown once";

  bool fired = false;
  auto t = timer::performWithDelay(150, [&] {
    fired = true;
    r->setFillColor(0, 0, 255);
  });
  // Taken before the run that contains the timer: of its 400 ms the change comes at about 150, and
  // the one new frame must be that change.
  const uint64_t shown = Engine::framesShown();
  const auto t0 = std::chrono::steady_clock::now();
  Engine::run(400);
  EXPECT_TRUE(fired);
  EXPECT_EQ(Engine::framesShown() - shown, 1u) << "the timer's change is drawn, once";
  // The run has to last its full time and not return once the timer has fired; 10 ms are allowed
  // for rounding.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(390));

  // A running transition keeps the frames coming.
  TweenParams fade;
  fade.alpha = 0.2;
  fade.time = 300;
  transition::to(r, fade);
  const uint64_t moving = Engine::framesShown();
  Engine::run(300);
  // 8 frames in 300 ms is one about every 37 ms, far more than the still stage gave above.
  EXPECT_GE(Engine::framesShown() - moving, 8u);
  Engine::shutdown();
  // The clock is shared by the whole process, so it is made virtual again for the tests that
  // follow.
  Clock::useVirtual(0);
}

TEST(Redraw, TheWindowLoopRunInShortSlicesDrawsNoFasterThanInOneGo) {
  // A benchmark's player runs the loop a few milliseconds at a time between its touches.
  Harness h("android-480x320");
  EngineOptions window;
  window.backend = "sdl";
  if (!Engine::boot(window)) GTEST_SKIP() << "no video driver here";
  Clock::useReal();
  auto r = display::newRect(stage().scenes(), 240, 160, 480, 320);
  TweenParams fade;
  fade.alpha = 0.1;
  fade.time = 2000;
  transition::to(r, fade);
  Engine::run(50);
  const uint64_t before = Engine::framesShown();
  const auto t0 = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(480)) Engine::run(5);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
  const uint64_t frames = Engine::framesShown() - before;
  EXPECT_LE(frames, static_cast<uint64_t>(ms.count() / 16 + 2)) << "in " << ms.count() << " ms";
  EXPECT_GE(frames, 10u) << "the fade still moves";
  Engine::shutdown();
  Clock::useVirtual(0);
}
