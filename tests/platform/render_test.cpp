#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/display/Display.h"
#include "platform/render/Pictures.h"
#include "platform/system/ResourceDir.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "support/ContentArea.h"
#include "support/ResourceFolder.h"

using namespace platform;
using platform::testing::Harness;
namespace fs = std::filesystem;

namespace {
using testsupport::area;

// Goes through a PNG on disk, so writing and reading PNGs are tested along the way. The checks are
// EXPECT because gtest's ASSERT macros only work in functions returning void. Calls within one
// harness overwrite the same file, so earlier frames survive only in the returned images.
PixelImage shoot(Harness& h) {
  std::string file = h.rootDir() + "/shot.png";
  PixelImage img;
  EXPECT_TRUE(h.screenshot(file));
  EXPECT_TRUE(readPng(file, img));
  return img;
}

// Takes one byte out of an ARGB pixel: shift 24 is alpha, 16 red, 8 green, 0 blue. 0xfff8ddb2 with
// shift 16 gives 0xf8 = 248. The result is a signed int so that callers can subtract two channels
// without wrapping round.
int channel(uint32_t argb, int shift) {
  return static_cast<int>((argb >> shift) & 0xff);
}

// A picture written by the test: a 20 x 20 square, white inside a black border, half see-through.
void writeFixturePicture(const fs::path& file) {
  // Pixels lie row by row, (x, y) at y * 20 + x. The border is two pixels wide: rows and columns
  // 0, 1, 18 and 19.
  PixelImage p{20, 20, std::vector<uint32_t>(400)};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      p.argb[y * 20 + x] = (x < 2 || y < 2 || x > 17 || y > 17) ? 0xff000000 : 0x80ffffff;
  // A failure here leaves only this helper; the calling test runs on.
  ASSERT_TRUE(writePng(file.string(), p));
}

// The fixture scene: one of each kind of object.
void buildFixture(const fs::path& res) {
  auto layer = stage().scenes();
  // Positions are centres, so this rectangle covers the whole 480 x 320 content area. It comes
  // first because later objects are drawn over it.
  auto bg = display::newRect(layer, 240, 160, 480, 320);
  bg->setFillColor(248, 221, 178);
  auto card = display::newRoundedRect(layer, 120, 90, 180, 110, 14);
  card->setFillColor(84, 31, 17);
  card->strokeWidth = 3;
  card->setStrokeColor(255, 255, 255);
  auto title = display::newEmbossedText(layer, "DAY 12", 120, 60, "hoboFont", 28);
  title->setFillColor(255, 255, 0);
  TextOptions o;
  o.text = "Upgrade your items and pizza to earn more";
  o.font = "impactFont";
  o.fontSize = 12;
  o.width = 150;
  o.align = TextAlign::Center;
  auto body = display::newText(layer, o, 120, 110);
  auto disc = display::newCircle(layer, 330, 80, 40);
  disc->setFillColor(156, 40, 0, 160);
  auto line = display::newLine(layer, {{260, 150}, {460, 150}, {460, 300}});
  line->strokeWidth = 4;
  line->setStrokeColor(0, 120, 0);
  auto pie = display::newPolygon(layer, 400, 230, sectorPoints(50, 0, 250));
  pie->setFillColor(106, 48, 28);
  // A masked group: a square cut to a disc.
  auto clock = display::newGroup(layer);
  clock->x = 80;
  clock->y = 240;
  auto sq = display::newRect(clock, 0, 0, 70, 70);
  sq->setFillColor(0, 90, 200);
  // The square reaches 35 units from the group's centre and the mask only 30, so its corners have
  // something to lose.
  clock->setCircleMask(30);
  // Alpha multiplies down the tree: 0.5 of 0.5 of white over the background.
  auto faded = display::newGroup(layer);
  faded->alpha = 0.5;
  auto white = display::newRect(faded, 200, 260, 60, 60);
  white->alpha = 0.5;
  // A picture, tinted and turned.
  writeFixturePicture(res / "media" / "box.png");
  auto img = display::newImage(layer, "media/box.png", 300, 250, 40, 40);
  img->setFillColor(255, 128, 128);
  img->rotation = 20;
  display::newImage(layer, "media/box.png", 440, 40);
}
}  // namespace

TEST(Render, AFixtureSceneMatchesItsGoldenPicture) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  fs::path res = fs::temp_directory_path() / ("brindosa-golden-" + std::to_string(::getpid()));
  fs::create_directories(res / "media");
  fs::create_directories(res / "fonts");
  // The fonts come from the build's resource folder.
  for (auto f : {"BebasNeue-Bold.otf", "RobotoCondensed-Bold.ttf"})
    fs::copy_file(fs::path(resourceDir()) / "fonts" / f, res / "fonts" / f,
                  fs::copy_options::overwrite_existing);
  setResourceDir(res.string());
  // Both caches are emptied after the switch, so that nothing loaded from the former folder is
  // drawn in this scene.
  clearPictureCache();
  clearFontCache();
  {
    Harness h("android-480x320", area(320, 480));
    buildFixture(res);
    PixelImage got = shoot(h);
    ASSERT_EQ(got.width, 480);
    ASSERT_EQ(got.height, 320);
    EXPECT_TRUE(h.missingResources().empty());

    // Alpha 0.5 of 0.5 over the background colour: a quarter of the way to white.
    uint32_t p = got.at(200, 260);
    // Red: 248 + 7 / 4 = 249.75. Blue below: 178 + 77 / 4 = 197.25. The margin of 2 allows for
    // rounding in the blending.
    EXPECT_NEAR(channel(p, 16), 248 + (255 - 248) / 4.0, 2);
    EXPECT_NEAR(channel(p, 0), 178 + (255 - 178) / 4.0, 2);
    // The mask keeps the disc and cuts the square's corners away.
    EXPECT_EQ(got.at(80, 240), 0xff005ac8u);
    // 33 units out on both axes is still inside the square (33 < 35) but about 46.7 from the
    // centre, beyond the mask's 30. The background colour 248, 221, 178 must show.
    EXPECT_EQ(got.at(80 - 33, 240 - 33), 0xfff8ddb2u);

    fs::path golden = fs::path(BRINDOSA_TEST_SOURCE_DIR) / "platform" / "golden" / "fixture_scene.png";
    // In update mode the new picture is written first and then read back below, so the comparison
    // is of the picture with itself. Look at the new golden file by eye before keeping it.
    if (const char* update = std::getenv("BRINDOSA_UPDATE_GOLDEN"); update && *update == '1') {
      fs::create_directories(golden.parent_path());
      ASSERT_TRUE(writePng(golden.string(), got));
    }
    PixelImage want;
    ASSERT_TRUE(readPng(golden.string(), want))
        << "no golden picture at " << golden << " (BRINDOSA_UPDATE_GOLDEN=1 writes it)";
    // Equal sizes are required before the loop, which uses one index for both pictures.
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    int off = 0;
    for (size_t i = 0; i < got.argb.size(); ++i) {
      // A pixel counts once, however many of its channels are off by more than 12. The limit below
      // is 153600 / 500 = 307 pixels.
      for (int shift : {0, 8, 16, 24})
        if (std::abs(channel(got.argb[i], shift) - channel(want.argb[i], shift)) > 12) {
          ++off;
          break;
        }
    }
    // Font rasterising may differ by a few edge pixels between library builds; shapes may not.
    EXPECT_LE(off, static_cast<int>(got.argb.size() / 500)) << off << " pixels differ";
    // Saved on any counted difference, even one within the limit, for comparing with the golden
    // picture.
    if (off > 0) writePng((fs::temp_directory_path() / "fixture_scene.actual.png").string(), got);
  }
  // The harness is gone by now, so no scene still uses the folder. Later tests get the usual
  // resources back, with no cached pictures or fonts from this one.
  resetResourceDir();
  clearPictureCache();
  clearFontCache();
  // With an error code, remove_all reports a failed clean-up here instead of throwing.
  std::error_code ec;
  fs::remove_all(res, ec);
}

TEST(Render, ClippedGroupsDrawOnlyInsideTheirRectangle) {
  Harness h("iphone4", area(320, 480));
  auto g = display::newGroup(stage().scenes());
  g->x = 100;
  g->y = 100;
  auto r = display::newRect(g, 0, 0, 100, 100);
  r->setFillColor(255, 0, 0);
  // The clip is in the group's own coordinates: -20..20 around 100 is 80..120 in content units.
  // The red square spans 50..150, so the black pixels checked below are inside it and can only
  // come from the clip.
  g->setClip(Bounds::of(-20, -20, 20, 20));
  PixelImage img = shoot(h);
  // Scale 2: the clip covers pixels 160..240.
  EXPECT_EQ(img.at(200, 200), 0xffff0000u);
  EXPECT_EQ(img.at(150, 200), 0xff000000u);
  EXPECT_EQ(img.at(245, 245), 0xff000000u);
}

TEST(Render, APictureMaskShowsTheLightPartAndTakesTouchesOnlyThere) {
  testsupport::ResourceFolder res("brindosa-mask");
  // Left half black (hidden), right half white (shown).
  PixelImage mask{40, 40, std::vector<uint32_t>(1600)};
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) mask.argb[y * 40 + x] = x < 20 ? 0xff000000 : 0xffffffff;
  ASSERT_TRUE(writePng((res.dir / "media" / "half.png").string(), mask));
  {
    Harness h("iphone4", area(320, 480));
    auto g = display::newGroup(stage().scenes());
    g->x = 100;
    g->y = 100;
    auto r = display::newRect(g, 0, 0, 40, 40);
    r->setFillColor(255, 0, 0);
    // The mask is as large as the square, 80..120 across, and its black half ends at x = 100. The
    // probes at 90 and 110 lie in the middle of each half.
    g->setPictureMask("media/half.png");
    int touches = 0;
    g->addTouchListener([&](TouchEvent&) { return ++touches, true; });
    PixelImage img = shoot(h);
    EXPECT_EQ(img.at(2 * 90, 2 * 100), 0xff000000u);   // left half: hidden
    EXPECT_EQ(img.at(2 * 110, 2 * 100), 0xffff0000u);  // right half: shown
    h.tap(90, 100);
    EXPECT_EQ(touches, 0);
    h.tap(110, 100);
    EXPECT_EQ(touches, 2);  // began and ended
  }
}

TEST(Render, AStillSceneDrawsTheSameFromItsCachedCopies) {
  // The first frame draws with factors and scaling; later ones from copies made for them.
  testsupport::ResourceFolder res("brindosa-still");
  writeFixturePicture(res.dir / "media" / "box.png");
  {
    Harness h("iphone4", area(320, 480));
    auto layer = stage().scenes();
    auto bg = display::newRect(layer, 240, 160, 480, 320);
    bg->setFillColor(40, 90, 160);
    auto faded = display::newImage(layer, "media/box.png", 100, 100, 20, 20);
    faded->alpha = 0.6;
    auto tinted = display::newImage(layer, "media/box.png", 200, 100, 20, 20);
    tinted->setFillColor(255, 200, 0);
    display::newImage(layer, "media/box.png", 300, 100, 33, 47);  // scaled
    display::newImage(layer, "media/box.png", 400, 100, 20, 20);  // 1:1 at scale 2 from the plain file
    auto turned = display::newImage(layer, "media/box.png", 100, 260, 20, 20);
    turned->rotation = -15;
    auto turnedText = display::newEmbossedText(layer, "THANKS", 300, 260, "hoboFont", 16);
    turnedText->rotation = -15;
    auto turnedFaded = display::newImage(layer, "media/box.png", 180, 260, 20, 20);
    turnedFaded->rotation = 40;
    turnedFaded->alpha = 0.7;
    auto turnedTinted = display::newImage(layer, "media/box.png", 420, 260, 20, 20);
    turnedTinted->rotation = 60;
    turnedTinted->setFillColor(255, 200, 0);
    auto text = display::newText(layer, "Tips €12", 240, 220, "hoboFont", 24);
    text->alpha = 0.7;
    PixelImage first = shoot(h);
    shoot(h);  // the second frame makes the copies
    shoot(h);  // and a turned copy drawn with the same factors again its copy with them
    PixelImage third = shoot(h);
    ASSERT_EQ(first.argb.size(), third.argb.size());
    int off = 0;
    for (size_t i = 0; i < first.argb.size(); ++i)
      for (int shift : {0, 8, 16})
        if (std::abs(channel(first.argb[i], shift) - channel(third.argb[i], shift)) > 3) {
          ++off;
          break;
        }
    EXPECT_EQ(off, 0);
  }
}
