// Libraries opened on first use: binding a library that is there, reporting one that is not (or a
// function it lacks).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/system/LateLibrary.h"

using namespace platform;

namespace {
using Crc32 = unsigned long (*)(unsigned long crc, const unsigned char* buf, unsigned len);
using Version = const char* (*)();
unsigned long notBound(unsigned long, const unsigned char*, unsigned) {
  return 0;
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
