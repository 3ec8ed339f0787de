/*
 * Writes small pictures of known size and colour to disk, has the picture code find, measure or
 * decode them, and compares sizes, counts, bytes held or screenshot pixels with what was written.
 * The tests that draw put a Resources folder in place first and build a Harness on top of it, so
 * the folder outlives the harness that reads from it. Resource paths such as "media/p.png" go
 * through the choice of a file by content scale, while absolute paths into the caches folder come
 * under the limits for outside pictures. Loaded pictures and their counters are reached through
 * free functions, so each test reads them only while its own harness is alive.
 */
#include "platform/render/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/display/Display.h"
#include "platform/system/ResourceDir.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "support/ContentArea.h"
#include "support/LocalServer.h"
#include "support/PictureBytes.h"
#include "support/ResourceFolder.h"

using namespace platform;
using platform::testing::Harness;
namespace fs = std::filesystem;

namespace {
// Each suffix goes with the smallest content scale at which its file is preferred: from 1.5 the
// "@2" file, from 3.0 the "@4" file, and below 1.5 the plain one.
const std::vector<std::pair<std::string, double>> kSuffixes = {{"@2", 1.5}, {"@4", 3.0}};

// Takes the place of a look at the disk, so that the choice can be tested without files. The
// context pointer must be a std::set<std::string>, since the cast cannot check it.
bool inSet(const std::string& path, void* ctx) {
  return static_cast<std::set<std::string>*>(ctx)->count(path) > 0;
}

// A resource folder of the test's own, with pictures of one colour each.
struct Resources : testsupport::ResourceFolder {
  Resources() : ResourceFolder("brindosa-res") {}
  // An ASSERT in a helper leaves only the helper: if the file can't be written, the failure is
  // recorded but the calling test runs on.
  void write(const std::string& rel, int w, int h, uint32_t argb) {
    PixelImage img{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb)};
    ASSERT_TRUE(writePng((dir / rel).string(), img));
  }
};

using testsupport::area;
}  // namespace

TEST(PictureVariants, ChosenByContentScaleFallingBackWhenAFileIsMissing) {
  std::set<std::string> all = {"media/a.png", "media/a@2.png", "media/a@4.png"};
  std::set<std::string> no4 = {"media/a.png", "media/a@2.png"};
  std::set<std::string> plainOnly = {"media/a.png"};
  struct Case {
    double scale;
    std::set<std::string>* files;
    std::string path;
    double factor;
  };
  // The rows sit on both sides of each threshold: 1.49 still takes the plain file and 1.5 the
  // first suffix; 2.9 stays with "@2" and 3 moves to "@4". With "@4" absent, scale 3 steps down to
  // "@2" and its factor 2, and with neither suffixed file it ends at the plain path with factor 1.
  Case cases[] = {
      {1, &all, "media/a.png", 1},    {1.5, &all, "media/a@2.png", 2}, {2.9, &all, "media/a@2.png", 2},
      {3, &all, "media/a@4.png", 4},  {3, &no4, "media/a@2.png", 2},   {3, &plainOnly, "media/a.png", 1},
      {1.49, &all, "media/a.png", 1}, {4.5, &all, "media/a@4.png", 4},
  };
  for (auto& c : cases) {
    auto v = choosePictureVariant("media/a.png", c.scale, kSuffixes, inSet, c.files);
    EXPECT_EQ(v.path, c.path) << "scale " << c.scale;
    EXPECT_EQ(v.factor, c.factor) << "scale " << c.scale;
  }
  // The suffix goes before the extension even when a folder name has a dot in it.
  EXPECT_EQ(choosePictureVariant("media.v1/b.png", 2, kSuffixes, nullptr, nullptr).path, "media.v1/b@2.png");
}

// Each variant has a colour of its own, so the pixel in the middle of the picture tells which file
// was drawn, while width and height must stay those of the plain 30 x 20 file.
TEST(PictureVariants, ThePictureKeepsItsOwnSizeWhicheverFileIsDrawn) {
  Resources res;
  res.write("media/p.png", 30, 20, 0xffff0000);
  res.write("media/p@2.png", 60, 40, 0xff00ff00);
  res.write("media/p@4.png", 120, 80, 0xff0000ff);
  struct Case {
    const char* device;
    uint32_t expectedColour;
  };
  // Content scales 1 (480x320 on 480x320), 2 (iPhone 4) and 3.2 (a 1536 x 1024 screen).
  DeviceProfile big{"big", "iPhone OS", "iPad", 1024, 1536};
  // One profile per variant: scale 1 should draw the red plain file, 2 the green "@2" and 3.2 the
  // blue "@4". The harness is built anew in each round, because the content scale comes from its
  // profile.
  for (auto [profile, colour] :
       {std::pair{*findDeviceProfile("android-480x320"), 0xffff0000u},
        std::pair{*findDeviceProfile("iphone4"), 0xff00ff00u}, std::pair{big, 0xff0000ffu}}) {
    Harness h(profile, area(320, 480));
    auto img = display::newImage(stage().scenes(), "media/p.png", 240, 160);
    EXPECT_DOUBLE_EQ(img->width(), 30) << profile.id;
    EXPECT_DOUBLE_EQ(img->height(), 20) << profile.id;
    std::string shot = h.rootDir() + "/shot.png";
    ASSERT_TRUE(h.screenshot(shot));
    PixelImage out;
    ASSERT_TRUE(readPng(shot, out));
    const Screen& s = screen();
    // The image is centred on content (240, 160), so this pixel lies well inside it at all three
    // scales.
    EXPECT_EQ(out.at(static_cast<int>(s.toPixelX(240)), static_cast<int>(s.toPixelY(160))), colour)
        << profile.id;
    EXPECT_TRUE(h.missingResources().empty());
  }
}

TEST(PictureVariants, AMissingPictureIsRecordedOnceAndDrawnAsAMagentaFrame) {
  Resources res;
  Harness h("iphone4", area(320, 480));
  // Both images are given 80 x 60 explicitly, as a missing file has no size of its own to offer.
  auto a = display::newImage(stage().scenes(), "media/gone.png", 100, 100, 80, 60);
  auto b = display::newImage(stage().scenes(), "media/gone.png", 300, 100, 80, 60);
  EXPECT_FALSE(a->found());
  EXPECT_DOUBLE_EQ(a->width(), 80);  // keeps the size it was given
  std::string shot = h.rootDir() + "/shot.png";
  ASSERT_TRUE(h.screenshot(shot));
  // Two images asked for the same path, yet the list holds it once.
  EXPECT_EQ(h.missingResources(), (std::vector<std::string>{"media/gone.png"}));
  PixelImage out;
  ASSERT_TRUE(readPng(shot, out));
  // The frame's left edge, at content (60, 100) = pixel (120, 200).
  EXPECT_EQ(out.at(120, 200), 0xffff00ffu);
  // The top edge is at content y 100 - 60 / 2 = 70, and this device has two pixels to a unit, so
  // content (100, 70) is pixel (200, 140).
  EXPECT_EQ(out.at(200, 140), 0xffff00ffu);  // top edge
}

TEST(PictureVariants, APictureThatArrivesLaterShowsOnTheNextImageMade) {
  // A friend's picture is downloaded after the first look found nothing.
  Resources res;
  Harness h("iphone4", area(320, 480));
  // This first look fails on purpose. A failure remembered for good would make the second image
  // below miss the file as well.
  auto before = display::newImage(stage().scenes(), "media/friend.png", 100, 100, 50, 50);
  EXPECT_FALSE(before->found());
  res.write("media/friend.png", 50, 50, 0xff00ff00);
  auto after = display::newImage(stage().scenes(), "media/friend.png", 300, 100, 50, 50);
  EXPECT_TRUE(after->found());
  PixelImage out;
  ASSERT_TRUE(h.screenshot(h.rootDir() + "/shot.png"));
  ASSERT_TRUE(readPng(h.rootDir() + "/shot.png", out));
  // Pixel (600, 200) is content (300, 100), the centre of the second image.
  EXPECT_EQ(out.at(600, 200), 0xff00ff00u);
}

TEST(OutsidePictures, OversizedOrUnknownFilesAreRefusedBeforeDecoding) {
  Resources res;
  Harness h("iphone4", area(320, 480));
  const std::string caches = h.cachesDir();
  // Writes a real, decodable PNG into the caches folder and returns its absolute path, which is
  // what makes it an outside picture.
  auto write = [&](const std::string& name, int w, int hgt) {
    PixelImage img{w, hgt, std::vector<uint32_t>(static_cast<size_t>(w) * hgt, 0xff3366ccu)};
    EXPECT_TRUE(writePng(caches + "/" + name, img));
    return caches + "/" + name;
  };
  // A PNG whose header claims 20000 x 20000: refused from its first bytes, nothing is decoded.
  const std::string huge = caches + "/huge.png";
  {
    const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                    0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x4e, 0x20,
                                    0,    0,   0x4e, 0x20, 8,    6,    0,    0,    0};
    FILE* f = std::fopen(huge.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(header, 1, sizeof header, f);
    std::fclose(f);
  }
  { std::ofstream(caches + "/text.png") << "<html>not a picture</html>"; }
  { std::ofstream(caches + "/dot.gif", std::ios::binary) << testsupport::gifWithFrame(16, 16, 16, 16); }
  {
    // Starts as a JPEG of a size the check takes, fails as one, and goes on as a vector picture
    // of 6000 x 6000 that a loader guessing from the content would draw.
    std::ofstream(caches + "/vector.png", std::ios::binary)
        << std::string(
               "\xff\xd8\xff\x01\xff\xff\xff\x01\xff\xff\xff\xc9\x01\xff\xff\x01\xff\x01\xff\xff\x01"
               "\xff\xff\xff\x01\xff\x01\xff\xe0:\x12",
               31)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="6000" height="6000">)"
        << R"(<rect width="6000" height="6000" fill="red"/></svg>)";
  }
  // The calls to write run while this array is being filled, so all the files exist before the
  // loop starts. The limit is inclusive: a side of exactly kMaxOutsidePictureSide is shown, one
  // pixel more is refused.
  struct Case {
    std::string file;
    bool shown;
  } cases[] = {
      {write("small.png", 100, 100), true},
      {write("edge.png", kMaxOutsidePictureSide, 16), true},
      {write("wide.png", kMaxOutsidePictureSide + 1, 16), false},
      {huge, false},
      {caches + "/text.png", false},
      {caches + "/dot.gif", false},
      {caches + "/vector.png", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(pictureSize(c.file).found, c.shown);
  }
  // The game's own pictures are not held to it.
  res.write("media/big.png", kMaxOutsidePictureSide + 200, 8, 0xff000000u);
  // Wider than the limit by 200 pixels, but asked for by a resource path, so it must still be
  // found.
  EXPECT_TRUE(pictureSize("media/big.png").found);
}

// Loads three times as many files as may stay, checking the bound after every load and not just at
// the end, so that a brief overshoot would show too.
TEST(OutsidePictures, AtMostABoundedNumberStayLoadedTheLatestKept) {
  Resources res;
  Harness h("iphone4", area(320, 480));
  std::vector<std::string> files;
  for (size_t i = 0; i < kMaxOutsidePictures * 3; ++i) {
    files.push_back(h.cachesDir() + "/" + std::to_string(1000 + i) + ".png");
    // The index goes into the low bits of the colour and the alpha stays opaque, so no two files
    // have the same pixels.
    PixelImage img{50, 50, std::vector<uint32_t>(2500, 0xff000000u | static_cast<uint32_t>(i))};
    ASSERT_TRUE(writePng(files.back(), img));
    ASSERT_TRUE(pictureSize(files.back()).found);
    EXPECT_LE(outsidePictureCount(), kMaxOutsidePictures);
  }
  EXPECT_EQ(outsidePictureCount(), kMaxOutsidePictures);
  // A dropped picture comes back when it is asked for again.
  EXPECT_TRUE(pictureSize(files.front()).found);
  auto shown = display::newImage(stage().scenes(), files.front(), 100, 100, 50, 50);
  EXPECT_TRUE(shown->found());
}

namespace {

// A JPEG whose first segment is a marker without length (the decoder skips such markers); behind
// it the real frame header, 60000 x 60000, and further on, where reading that marker as a segment
// with a length would land, a second one claiming 16 x 16.
std::string jpegBehindAMarkerWithoutLength() {
  // Builds a frame header with the height before the width, each high byte first, as JPEG stores
  // them. The byte strings are given their lengths explicitly because they contain zeros, at which
  // a plain C string would end.
  auto sof = [](uint16_t w, uint16_t h) {
    std::string s = std::string("\xff\xc0\x00\x11\x08", 5);
    s += static_cast<char>(h >> 8);
    s += static_cast<char>(h & 0xff);
    s += static_cast<char>(w >> 8);
    s += static_cast<char>(w & 0xff);
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return s;
  };
  std::string j = std::string("\xff\xd8\xff\xd0", 4) + sof(60000, 60000);
  // The marker without length takes bytes 2 and 3, so a reader that wrongly expects a length finds
  // the next header's first two bytes, 0xffc0, at offset 4 and jumps to 4 + 0xffc0 = 65476.
  // Padding to exactly that offset puts the 16 x 16 header where such a reader lands, and it would
  // report the small size instead of 60000 x 60000.
  j.resize(4 + 0xffc0, '\0');
  return j + sof(16, 16) + std::string("\xff\xd9", 2);
}

// Runs the header check on bytes in memory, with no file and no decoding. The risky direction is a
// size reported too small, as the decoder would then allocate far more than the check allowed for.
TEST(OutsidePictures, TheHeaderCheckReadsTheSizeTheDecoderWouldUse) {
  struct Case {
    const char* what;
    std::string bytes;
    bool known;
    uint32_t w, h;
  };
  const Case cases[] = {
      {"a PNG claiming 100000 x 100000", testsupport::pngClaiming(100000, 100000), true, 100000, 100000},
      {"a real PNG of 20000 x 20000", testsupport::blankPng(20000, 20000), true, 20000, 20000},
      {"a GIF frame larger than its screen", testsupport::gifWithFrame(16, 16, 60000, 60000), true, 60000,
       60000},
      {"a GIF frame inside its screen", testsupport::gifWithFrame(300, 200, 16, 16), true, 300, 200},
      {"a GIF frame of no rows", testsupport::gifWithFrame(16, 16, 254, 0), false, 0, 0},
      {"a GIF frame whose codes start wider than 8 bits",
       [] {
         // The byte is found by counting from the end, so this case depends on how gifWithFrame
         // finishes its file; a change to that tail needs a new index here.
         std::string g = testsupport::gifWithFrame(16, 16, 16, 16);
         g[g.size() - 6] = 68;
         return g;
       }(),
       false, 0, 0},
      {"a GIF that ends before its first frame", testsupport::gifWithFrame(16, 16, 16, 16).substr(0, 20),
       false, 0, 0},
      {"a GIF with bytes that are no block", std::string("GIF89a\x10\x00\x10\x00\x00\x00\x00?", 14), false, 0,
       0},
      {"a JPEG frame behind a marker without length", jpegBehindAMarkerWithoutLength(), true, 60000, 60000},
      {"text", "<html>no picture</html>", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t w = 0, h = 0;
    const bool known =
        announcedPictureSize(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), w, h);
    EXPECT_EQ(known, c.known);
    // Sizes are compared only when one was both expected and reported. The zeros in the rows of
    // unknown size are placeholders and are never checked.
    if (known && c.known) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

TEST(OutsidePictures, ABackgroundLoadLeavesTheMainThreadAndKeepsThePictureLoaded) {
  Resources res;
  Harness h("iphone4", area(320, 480));
  // The temporary stream is closed at the end of its statement, so the file is complete on disk
  // before its path is returned.
  auto file = [&](const std::string& name, const std::string& bytes) {
    const std::string path = h.cachesDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  const std::string small = file("small.png", testsupport::blankPng(64, 48));
  const std::string huge = file("huge.png", testsupport::blankPng(20000, 20000));
  std::string broken = testsupport::pngClaiming(16, 16);
  // Replaces eight bytes with eight, so nothing after them moves. The header still announces 16 x
  // 16 and passes the size check; only the decoding can find the damage.
  broken.replace(broken.find("IDAT") + 4, 8, "garbage!");
  const std::string damaged = file("damaged.png", broken);

  struct Case {
    std::string path;
    bool later;  // answered after a decode on the other thread
    bool ready;
  };
  // The order matters. The first load of the small file needs a decode; the second finds it loaded
  // and answers during the call. The huge file is refused from its header, also during the call,
  // while the damaged one gets as far as the other thread and fails there.
  const Case cases[] = {
      {small, true, true}, {small, false, true}, {huge, false, false}, {damaged, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    int calls = 0;
    bool ready = false;
    loadOutsidePictureInBackground(c.path, [&](bool r) {
      ++calls;
      ready = r;
    });
    // A decode that finishes very quickly must still not call back from inside the load call; the
    // answer arrives while frames are pumped below.
    EXPECT_EQ(calls, c.later ? 0 : 1);
    EXPECT_EQ(backgroundPictureLoads(), c.later ? 1u : 0u);
    ASSERT_TRUE(testsupport::pumpFramesUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ready, c.ready);
    EXPECT_EQ(backgroundPictureLoads(), 0u);
  }
  // Only the small picture counts: the second request for it added no entry, and neither did the
  // refused or the damaged file.
  EXPECT_EQ(outsidePictureCount(), 1u);
  const PictureSize size = pictureSize(small);
  EXPECT_TRUE(size.found);
  EXPECT_EQ(size.width, 64);
  EXPECT_EQ(size.height, 48);
}

}  // namespace

namespace {
// The screen of three pictures (one translucent) and a missing one, the pictures decoded ahead of
// the scene or not.
PixelImage drawPreloadScene(Harness& h, bool preload) {
  // The list names red twice, includes a file that doesn't exist and ends with blue, which the
  // scene never draws. None of these may change the resulting screen.
  if (preload)
    preloadPictures(
        {"media/red.png", "media/glass.png", "media/red.png", "media/none.png", "media/blue.png"});
  auto& scene = stage().scenes();
  display::newImage(scene, "media/red.png", 100, 100);
  display::newImage(scene, "media/glass.png", 110, 110);
  display::newImage(scene, "media/none.png", 200, 200, 30, 30);
  PixelImage out;
  EXPECT_TRUE(h.screenshot(h.rootDir() + "/preload.png"));
  EXPECT_TRUE(readPng(h.rootDir() + "/preload.png", out));
  return out;
}
}  // namespace

TEST(PicturePreload, PicturesDecodedTogetherDrawAsTheyWouldOneByOne) {
  Resources res;
  res.write("media/red.png", 40, 30, 0xffff0000);
  res.write("media/glass.png", 20, 20, 0x8000ff00);
  res.write("media/blue.png", 10, 10, 0xff0000ff);
  PixelImage alone, together;
  {
    // Each drawing gets its own harness in its own scope, so the first is gone before the second
    // starts and both begin with an empty scene.
    Harness h("iphone4", area(320, 480));
    alone = drawPreloadScene(h, false);
  }
  {
    Harness h("iphone4", area(320, 480));
    together = drawPreloadScene(h, true);
    // The preload and the image both met this missing file, yet it is listed once.
    EXPECT_EQ(h.missingResources(), (std::vector<std::string>{"media/none.png"}));
  }
  ASSERT_EQ(alone.width, together.width);
  EXPECT_TRUE(alone.argb == together.argb);
  // Pixel (170, 180) is content (85, 90): inside red, which covers 80 to 120 across and 85 to 115
  // down, and outside the glass, which starts at 100 both ways.
  EXPECT_EQ(alone.at(170, 180), 0xffff0000u);  // red alone
  EXPECT_NE(alone.at(230, 230), 0xffff0000u);  // the translucent one blended over it
  EXPECT_NE(alone.at(230, 230), 0x8000ff00u);
}

TEST(PicturePreload, WhatNobodyAsksForByTheEndOfTheTurnIsLetGo) {
  Resources res;
  res.write("media/red.png", 40, 30, 0xffff0000);
  res.write("media/blue.png", 10, 10, 0xff0000ff);
  Harness h("iphone4", area(320, 480));
  // Later figures are measured from here, so whatever the harness already holds doesn't disturb
  // them.
  const long long base = pictureMemory().sourceBytes;
  preloadPictures({"media/red.png", "media/blue.png", "media/none.png"});
  // Four bytes a pixel: (1200 + 100) * 4 = 5200 more than before. The missing file adds nothing.
  EXPECT_EQ(pictureMemory().sourceBytes, base + (40 * 30 + 10 * 10) * 4);
  EXPECT_TRUE(h.missingResources().empty()) << "a missing file is recorded when a scene asks for it";
  auto red = display::newImage(stage().scenes(), "media/red.png", 100, 100);
  EXPECT_DOUBLE_EQ(red->width(), 40);
  EXPECT_EQ(pictureMemory().sourceBytes, base + (40 * 30 + 10 * 10) * 4) << "taken over, not decoded again";
  // Moving the clock on ends the turn, and with it the time a preloaded picture is held for
  // someone to ask for it.
  h.advance(16);
  EXPECT_EQ(pictureMemory().sourceBytes, base + 40 * 30 * 4) << "the unasked blue one went; red is on show";
}

// Compares the game's own PNG reader with the image library, pixel by pixel, over every PNG in the
// built resources, so a newly added picture is covered without touching this test.
TEST(OwnPictures, EveryPictureOfTheGameDecodesAsTheImageLibraryDecodesIt) {
  size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(BRINDOSA_BUILD_RESOURCE_DIR)) {
    if (entry.path().extension() != ".png") continue;
    PixelImage own, library;
    ASSERT_TRUE(readOwnPicture(entry.path().string(), own)) << entry.path();
    ASSERT_TRUE(readPng(entry.path().string(), library)) << entry.path();
    ASSERT_EQ(own.width, library.width) << entry.path();
    ASSERT_EQ(own.height, library.height) << entry.path();
    // Compared with == inside ASSERT_TRUE so that a mismatch prints the file name and not two
    // whole pixel arrays.
    ASSERT_TRUE(own.argb == library.argb) << entry.path();
    ++checked;
  }
  // Without this, an empty folder or one holding no PNGs would pass, as the loop would check
  // nothing.
  EXPECT_GT(checked, 100u);
}

TEST(OwnPictures, KindsTheGameDoesNotUseAndBrokenFilesStillLoadOrFailCleanly) {
  Resources res;
  // A palette picture with a transparent entry: the image library's kind.
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
  ASSERT_NE(indexed, nullptr);
  SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, 0}};
  SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
  // Sets the second pixel of the top row to the transparent blue entry; the others keep index 0,
  // opaque red. The picture thus has both kinds of pixel to compare.
  static_cast<uint8_t*>(indexed->pixels)[1] = 1;
  const std::string palette = (res.dir / "palette.png").string();
  ASSERT_EQ(IMG_SavePNG(indexed, palette.c_str()), 0);
  SDL_FreeSurface(indexed);
  PixelImage own, library;
  ASSERT_TRUE(readOwnPicture(palette, own));
  ASSERT_TRUE(readPng(palette, library));
  EXPECT_TRUE(own.argb == library.argb);
  // Cut short: no pixels, no crash.
  res.write("whole.png", 64, 64, 0x80ff0000);
  std::ifstream in(res.dir / "whole.png", std::ios::binary);
  // The extra parentheses around the first argument keep this line from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Half the file keeps the start intact, so the reader recognises a PNG and runs out of data
  // later; it must then return false.
  std::ofstream(res.dir / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  EXPECT_FALSE(readOwnPicture((res.dir / "cut.png").string(), own));
}
