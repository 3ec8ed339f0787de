// Libraries opened on first use: binding a library that is there, reporting one that is not (or a
// function it lacks), and the two the game now opens late for itself: SDL2_ttf, started on a thread
// of its own or missing altogether, and SDL2_image for the JPEGs.
#include "platform/system/LateLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Pictures.h"
#include "platform/render/TextRaster.h"
#include "platform/system/ResourceDir.h"

using namespace platform;

namespace {
using Crc32 = unsigned long (*)(unsigned long crc, const unsigned char* buf, unsigned len);
using Version = const char* (*)();
unsigned long notBound(unsigned long, const unsigned char*, unsigned) {
  return 0;
}

TextStyle gameFace() {
  TextStyle style;
  style.font = "hoboFont";
  style.size = 20;
  return style;
}
}  // namespace

TEST(LateLibrary, BindsTheFunctionsOfALibraryThatIsThere) {
  LateLibrary zlib("libz.so.1");
  Crc32 crc32 = nullptr;
  Version version = nullptr;
  ASSERT_TRUE(zlib.bind(crc32, "crc32"));
  ASSERT_TRUE(zlib.bind(version, "zlibVersion"));
  EXPECT_TRUE(zlib.loaded());
  EXPECT_EQ(zlib.why(), "");
  EXPECT_TRUE(zlib.check());
  EXPECT_EQ(crc32(0, reinterpret_cast<const unsigned char*>("123456789"), 9), 0xcbf43926ul);
  EXPECT_EQ(version()[0], '1');
}

TEST(LateLibrary, AMissingLibraryOrFunctionIsReportedWithSdlsReasonAndTheFirstReasonIsKept) {
  struct Case {
    const char* soname;
    const char* function;
    const char* named;  // in the reason
  };
  const Case cases[] = {
      {"libbrindosa-no-such-library.so.1", "crc32", "libbrindosa-no-such-library.so.1"},
      {"libz.so.1", "brindosa_no_such_function", "brindosa_no_such_function"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.soname);
    LateLibrary lib(c.soname);
    Crc32 fn = notBound;
    EXPECT_FALSE(lib.bind(fn, c.function));
    EXPECT_EQ(fn, nullptr);
    EXPECT_FALSE(lib.loaded());
    EXPECT_NE(lib.why().find(c.named), std::string::npos) << lib.why();
    SDL_ClearError();
    EXPECT_FALSE(lib.check());
    EXPECT_EQ(std::string(SDL_GetError()), lib.why());
    // A later failure does not replace the first reason, and a later find does not make it loaded.
    const std::string first = lib.why();
    Version other = nullptr;
    EXPECT_FALSE(lib.bind(other, "brindosa_another_missing_function"));
    EXPECT_EQ(lib.why(), first);
    Version version = nullptr;
    EXPECT_EQ(lib.bind(version, "zlibVersion"), std::string(c.soname) == "libz.so.1");
    EXPECT_FALSE(lib.loaded());
  }
}

TEST(TextLibraryLate, TheFirstTextWaitsForTheLoadStartedBeforeIt) {
  startLoadingTextLibrary();
  startLoadingTextLibrary();  // once per process
  // Laid out at once, while the library is most likely still being mapped on its thread.
  const TextLayout layout = layoutText("DAY 1", gameFace(), 2);
  EXPECT_GT(layout.width, 20);
  EXPECT_GT(layout.lineHeight, 0);
  ASSERT_TRUE(layout.image);
  EXPECT_FALSE(useTextLibrary("libbrindosa-no-such-text-library.so.0"));  // too late now
  EXPECT_GT(layoutText("DAY 1", gameFace(), 2).width, 20);
}

// In a process of its own: the text library cannot be unloaded once a test has used it.
TEST(TextLibraryMissingDeathTest, TextsLayOutEmptyAndTheLogSaysWhyOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto withoutTheLibrary = [] {
    if (!useTextLibrary("libbrindosa-no-such-text-library.so.0")) std::exit(2);
    int said = 0;
    setLogOutput([&](LogCategory, const std::string& line) {
      if (line.find("no text library libbrindosa-no-such-text-library.so.0 (") != std::string::npos) ++said;
    });
    startLoadingTextLibrary();
    bool empty = true;
    for (int i = 0; i < 3; ++i) {
      TextLayout layout = layoutText("DAY 1", gameFace(), 2);
      renderText(layout, gameFace());
      empty = empty && layout.width == 0 && !layout.image && layout.lines.size() == 1;
    }
    setLogOutput(nullptr);
    std::exit(empty && said == 1 ? 0 : 1);
  };
  EXPECT_EXIT(withoutTheLibrary(), ::testing::ExitedWithCode(0), "");
}

TEST(ImageLibraryLate, JpegsOfTheGameAndFromOutsideDecodeAsTheLibraryItselfDecodesThem) {
  const std::string jpeg = resourcePath("media/store/ui/social/large_fb_like.jpg");
  SDL_Surface* direct = IMG_Load(jpeg.c_str());
  ASSERT_NE(direct, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(direct, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(direct);
  ASSERT_NE(argb, nullptr);
  PixelImage own, outside;
  ASSERT_TRUE(readOwnPicture(jpeg, own));
  ASSERT_TRUE(readOutsidePicture(jpeg, outside));
  for (const PixelImage* p : {&own, &outside}) {
    ASSERT_EQ(p->width, argb->w);
    ASSERT_EQ(p->height, argb->h);
    int differ = 0;
    for (int y = 0; y < argb->h; ++y)
      for (int x = 0; x < argb->w; ++x)
        differ += p->at(x, y) != static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
    EXPECT_EQ(differ, 0);
  }
  SDL_FreeSurface(argb);
}
