// What pictures hold follows what is on screen: copies only where a blit needs one, one scaled copy
// per picture, and what no frame on show draws goes after a while, or at once with its scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/render/Engine.h"
#include "platform/render/Pictures.h"
#include "platform/render/SdlPictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DeviceProfile.h"
#include "platform/testing/Harness.h"
#include "support/ContentArea.h"
#include "support/ResourceFolder.h"

using namespace platform;
using platform::testing::Harness;

namespace {

constexpr uint32_t kOpaque = 0xff336699;
constexpr uint32_t kSeeThrough = 0x80c04020;
constexpr long long kWall = 480LL * 320 * 4;  // one full-screen picture, in bytes
constexpr long long kSmall = 100LL * 100 * 4;

// Pictures of one colour each in a resource folder of the test's own, on a screen of content scale
// 1 (480 x 320 content on 480 x 320 pixels), so a picture drawn at its own size needs no scaling.
struct MemoryFixture : testsupport::ResourceFolder {
  MemoryFixture() : ResourceFolder("brindosa-picture-memory") {
    write("wall1.png", 480, 320, kOpaque);
    write("wall2.png", 480, 320, 0xff206040);
    write("wall3.png", 480, 320, 0xff804020);
    write("glass.png", 200, 100, kSeeThrough);
    write("small.png", 100, 100, kSeeThrough);
    write("box.png", 40, 40, kOpaque);
  }
  void write(const std::string& name, int w, int h, uint32_t argb) {
    PixelImage img{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb)};
    ASSERT_TRUE(writePng((dir / "media" / name).string(), img));
  }
  Harness h{*findDeviceProfile("android-480x320"), testsupport::area(320, 480)};
};

long long held() {
  const PictureMemory m = pictureMemory();
  return m.sourceBytes + m.copyBytes;
}

// Two scenes: three walls and a glass, and one small see-through picture.
struct Walls : Scene {
  void create(const ValueMap&) override {
    for (const char* p : {"media/wall1.png", "media/wall2.png", "media/wall3.png"})
      display::newImage(view(), p, 240, 160)->alpha = 0.9;  // none hides the ones below
    display::newImage(view(), "media/glass.png", 240, 160);
  }
};
struct Small : Scene {
  void create(const ValueMap&) override { display::newImage(view(), "media/small.png", 240, 160); }
};
const bool registered = [] {
  SceneManager::registerScene("pictureMemory.walls", [] { return std::make_unique<Walls>(); });
  SceneManager::registerScene("pictureMemory.small", [] { return std::make_unique<Small>(); });
  return true;
}();

}  // namespace

TEST(PictureMemory, AfterASceneChangeOnlyWhatTheScreenShowsStays) {
  ASSERT_TRUE(registered);
  struct Case {
    const char* what;
    std::function<void()> afterChange;
    uint64_t waitMs;
  };
  const std::vector<Case> cases = {
      {"the old scene kept, after the wait", [] {}, kKeepUnshownPictureMs + kKeepUnshownCopyMs},
      {"the old scene purged, at once", [] { sceneManager().purgeScene("pictureMemory.walls"); }, 0},
      {"the old scene removed, at once", [] { sceneManager().removeScene("pictureMemory.walls"); }, 0},
  };
  for (const auto& c : cases) {
    MemoryFixture f;
    sceneManager().gotoScene("pictureMemory.walls");
    for (int i = 0; i < 3; ++i) Engine::frame();
    EXPECT_GE(held(), 3 * kWall) << c.what;
    sceneManager().gotoScene("pictureMemory.small");
    c.afterChange();
    EXPECT_TRUE(Engine::frame()) << c.what;
    // A still screen: nothing is drawn while the clock runs on.
    f.h.advance(c.waitMs);
    EXPECT_FALSE(Engine::frame()) << c.what;
    // The small picture and its one run-length encoded copy.
    const PictureMemory m = pictureMemory();
    EXPECT_LE(m.sourceBytes, kSmall) << c.what;
    EXPECT_LE(m.copyBytes, kSmall) << c.what;
    EXPECT_EQ(pictureSize("media/small.png").width, 100) << c.what;
  }
}

TEST(PictureMemory, WhatTheFrameOnShowDrawsStaysOnAStillScreen) {
  MemoryFixture f;
  auto wall = display::newImage(stage().scenes(), "media/wall1.png", 240, 160);
  auto glass = display::newImage(stage().scenes(), "media/glass.png", 240, 160);
  EXPECT_TRUE(Engine::frame());
  const long long shown = held();
  f.h.advance(10 * kKeepUnshownPictureMs);
  EXPECT_FALSE(Engine::frame());
  EXPECT_EQ(held(), shown);
  // Hidden, it goes once it has not been on show for the wait, though no frame is drawn meanwhile.
  const long long shownSources = pictureMemory().sourceBytes;
  glass->isVisible = false;
  EXPECT_TRUE(Engine::frame());
  f.h.advance(kKeepUnshownCopyMs - 400);
  EXPECT_EQ(held(), shown);
  f.h.advance(800);
  EXPECT_EQ(pictureMemory().copyBytes, 0) << "the glass's copy";
  f.h.advance(kKeepUnshownPictureMs - kKeepUnshownCopyMs - 800);
  EXPECT_EQ(pictureMemory().sourceBytes, shownSources);
  f.h.advance(800);
  EXPECT_EQ(held(), kWall);
}

TEST(PictureMemory, CopiesAreMadeOnlyWhereABlitNeedsThem) {
  struct Case {
    const char* what;
    const char* path;
    double scale;
    bool fading;
    long long copies;  // after a few frames
  };
  const std::vector<Case> cases = {
      {"opaque at its own size: blitted from its pixels", "media/wall1.png", 1, false, 0},
      {"opaque while it fades", "media/wall1.png", 1, true, 0},
      {"see-through at its own size: one run-length copy", "media/glass.png", 1, false, 200LL * 100 * 4},
      {"see-through while it fades", "media/glass.png", 1, true, 200LL * 100 * 4},
      {"opaque at half its size: one scaled copy", "media/wall1.png", 0.5, false, 240LL * 160 * 4},
  };
  for (const auto& c : cases) {
    MemoryFixture f;
    auto img = display::newImage(stage().scenes(), c.path, 240, 160);
    img->xScale = img->yScale = c.scale;
    // One plain frame first: the see-through picture's copy for plain blits stays while it fades.
    Engine::frame();
    for (int i = 0; i < 6; ++i) {
      if (c.fading) img->alpha = 1 - 0.1 * (i + 1);
      Engine::frame();
    }
    EXPECT_EQ(pictureMemory().copyBytes, c.copies) << c.what;
  }
}

TEST(PictureMemory, APictureGrowingKeepsOnlyItsCopyAtTheSizeItStopsAt) {
  MemoryFixture f;
  auto img = display::newImage(stage().scenes(), "media/wall1.png", 240, 160);
  // Twelve sizes, each held for two frames (long enough to be worth a copy), like a logo growing.
  for (int step = 1; step <= 12; ++step) {
    img->xScale = img->yScale = 0.1 + 0.05 * step;
    Engine::frame();
    Engine::frame();
  }
  for (int i = 0; i < 3; ++i) {
    img->x += 1;  // drawn on, at the size it stopped at
    Engine::frame();
  }
  const long long w = 336, h = 224;  // 480 x 320 at 0.7
  EXPECT_EQ(pictureMemory().copyBytes, w * h * 4);
}

TEST(PictureMemory, APictureWhollyOffTheScreenGoesYetAMissingOneIsNamed) {
  MemoryFixture f;
  // A door slid off the left edge, its right edge on the screen's.
  display::newImage(stage().scenes(), "media/wall1.png", -240, 160);
  display::newImage(stage().scenes(), "media/box.png", 600, 160);
  display::newImage(stage().scenes(), "media/gone.png", -100, -100, 40, 40);
  EXPECT_TRUE(Engine::frame());
  f.h.advance(kKeepUnshownPictureMs + 300);  // looked at every quarter of a second
  EXPECT_FALSE(Engine::frame());
  EXPECT_EQ(held(), 0);
  EXPECT_EQ(missingResources(), std::vector<std::string>{"media/gone.png"});
}

TEST(PictureMemory, PicturesLetGoAreDrawnAgainPixelForPixel) {
  // Every way a picture is drawn from a copy: scaled, turned, tinted, faded, see-through, flipped.
  auto build = [] {
    auto layer = stage().scenes();
    display::newImage(layer, "media/wall1.png", 240, 160);
    display::newImage(layer, "media/glass.png", 120, 80)->xScale = 1.3;
    display::newImage(layer, "media/box.png", 300, 200)->rotation = 30;
    display::newImage(layer, "media/box.png", 400, 250)->setFillColor(200, 100, 50);
    display::newImage(layer, "media/glass.png", 360, 80)->alpha = 0.6;
    display::newImage(layer, "media/small.png", 100, 250)->xScale = -1;
    display::newText(layer, "€ 120", 240, 300, "hoboFont", 20);
  };
  auto shoot = [](Harness& h, const std::string& name) {
    const std::string file = h.rootDir() + "/" + name;
    EXPECT_TRUE(h.screenshot(file));
    PixelImage out;
    EXPECT_TRUE(readPng(file, out));
    return out;
  };
  std::vector<PixelImage> shots;
  for (const bool wait : {false, true}) {
    MemoryFixture f;
    build();
    for (int i = 0; i < 3; ++i) Engine::draw();
    if (wait) {
      // Off the stage for a while: everything it drew is let go.
      stage().scenes()->isVisible = false;
      Engine::draw();
      f.h.advance(kKeepUnshownPictureMs + kKeepUnshownCopyMs);
      EXPECT_EQ(pictureMemory().sourceBytes, 0);
      stage().scenes()->isVisible = true;
    }
    shots.push_back(shoot(f.h, "shot.png"));
  }
  ASSERT_EQ(shots[0].argb.size(), shots[1].argb.size());
  EXPECT_TRUE(shots[0].argb == shots[1].argb);
}

TEST(PictureMemory, TheNextScenesPicturesStayWhileAFadeHidesItStill) {
  MemoryFixture f;
  sceneManager().gotoScene("pictureMemory.walls");
  Engine::frame();
  // The walls fade out first; the small scene, made now, is hidden until they are gone.
  sceneManager().gotoScene("pictureMemory.small", "fade", 400);
  sceneManager().removeScene("pictureMemory.walls");
  Engine::frame();
  const PictureMemory m = pictureMemory();
  EXPECT_GE(m.sourceBytes, 3 * kWall + 200 * 100 * 4 + kSmall)
      << "the walls and the glass still fading, and the small picture";
  f.h.advance(600);
  Engine::frame();
  EXPECT_LE(pictureMemory().sourceBytes, kSmall);
  EXPECT_GE(pictureMemory().sourceBytes, kSmall);
}

TEST(PictureMemory, APictureComingBackAgainAndAgainIsDecodedABoundedNumberOfTimes) {
  struct Case {
    const char* what;
    uint64_t gapMs;  // hidden between two frames that show it
    uint64_t decodes;
  };
  constexpr int kRounds = 5;
  const std::vector<Case> cases = {
      {"back soon after the wait let it go: kept from then on", kKeepUnshownPictureMs + 1000, 2},
      {"back within the longer wait", kKeepOftenShownPictureMs - 1000, 2},
      {"back long after it went: decoded anew", kKeepUnshownPictureMs + kRecallPictureMs + 1000, kRounds},
  };
  for (const auto& c : cases) {
    MemoryFixture f;
    const uint64_t before = picturesDecoded();
    auto box = display::newImage(stage().scenes(), "media/box.png", 240, 160);
    for (int i = 0; i < kRounds; ++i) {
      box->isVisible = true;
      Engine::frame();
      box->isVisible = false;
      Engine::frame();
      f.h.advance(c.gapMs);
    }
    EXPECT_EQ(picturesDecoded() - before, c.decodes) << c.what;
    // Memory still follows the screen: unshown, it goes after the longer wait at the most.
    f.h.advance(kKeepOftenShownPictureMs + 300);
    EXPECT_EQ(pictureMemory().sourceBytes, 0) << c.what;
  }
}

TEST(PictureMemory, APictureKeptLongerStillGoesAtOnceWithItsScene) {
  MemoryFixture f;
  sceneManager().gotoScene("pictureMemory.walls");
  Engine::frame();
  // The walls' pictures come back soon after the wait let them go: they would be kept longer.
  stage().scenes()->isVisible = false;
  Engine::frame();
  f.h.advance(kKeepUnshownPictureMs + 300);
  stage().scenes()->isVisible = true;
  Engine::frame();
  ASSERT_GE(pictureMemory().sourceBytes, 3 * kWall);
  sceneManager().gotoScene("pictureMemory.small");
  sceneManager().removeScene("pictureMemory.walls");
  Engine::frame();
  Engine::frame();
  EXPECT_LE(pictureMemory().sourceBytes, kSmall);
}

TEST(PictureMemory, OnlyAPathThatMayShowOtherPixelsNowHasTheScreenDrawnAgain) {
  struct Case {
    const char* what;
    std::function<void(MemoryFixture&)> before, act;
    bool drawnAgain;
  };
  const std::vector<Case> cases = {
      {"a picture loaded for the first time", [](MemoryFixture&) {},
       [](MemoryFixture&) { pictureSize("media/box.png"); }, false},
      {"drawn for the first time",
       [](MemoryFixture&) {
         display::newImage(stage().scenes(), "media/wall1.png", 240, 160);
         Engine::frame();
       },
       [](MemoryFixture&) {
         display::newImage(stage().scenes(), "media/glass.png", 240, 160);
         Engine::frame();
       },
       false},
      {"decoded ahead, then asked for", [](MemoryFixture&) { preloadPictures({"media/small.png"}); },
       [](MemoryFixture&) { pictureSize("media/small.png"); }, false},
      {"loaded again after the wait let it go",
       [](MemoryFixture& f) {
         pictureSize("media/box.png");
         Engine::frame();  // one that does not draw it
         f.h.advance(kKeepUnshownPictureMs + 300);
         ASSERT_EQ(pictureMemory().sourceBytes, 0);
       },
       [](MemoryFixture&) { pictureSize("media/box.png"); }, false},
      {"missing, and missing still", [](MemoryFixture&) { pictureSize("media/later.png"); },
       [](MemoryFixture&) { pictureSize("media/later.png"); }, false},
      {"missing before, found now",
       [](MemoryFixture& f) {
         pictureSize("media/later.png");
         f.write("later.png", 40, 40, kOpaque);
       },
       [](MemoryFixture&) { pictureSize("media/later.png"); }, true},
      {"the missing pictures forgotten", [](MemoryFixture&) {},
       [](MemoryFixture&) { clearMissingResources(); }, true},
  };
  for (const auto& c : cases) {
    MemoryFixture f;
    pictureSize("media/wall3.png");  // the cache has taken up the test's folder
    c.before(f);
    const uint64_t generation = pictureContentGeneration();
    c.act(f);
    EXPECT_EQ(pictureContentGeneration() != generation, c.drawnAgain) << c.what;
  }
}
