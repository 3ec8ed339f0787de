/*
 * Checks the small helpers: digests, number texts, JSON, random numbers, text files and folder
 * paths. Most tests run a table of inputs with expected outputs through one function, so a new
 * case is usually a new row. Those that touch the disk work in a fresh directory under /tmp, which
 * they delete at the end. Folder root, resource folder, environment variables and random seed are
 * shared by the process, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>
#include <string>

#include "platform/folders/Folders.h"
#include "platform/util/Digest.h"
#include "platform/util/Json.h"
#include "platform/util/NumberFormat.h"
#include "platform/util/Random.h"
#include "platform/util/TextFile.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {
// Gives a test its own folder root for as long as the object lives. It must be made before the
// first call that reads or writes files.
struct TempRoot {
  fs::path dir;
  TempRoot() {
    // mkdtemp writes the chosen name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/brindosa-util-XXXXXX";
    dir = mkdtemp(tmpl);
    Folders::setRoot(dir.string());
  }
  ~TempRoot() {
    Folders::setRoot("");
    // With an error code remove_all reports a failed deletion here instead of throwing, and an
    // exception leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};
}  // namespace

TEST(Digest, Md5MatchesRfc1321Vectors) {
  struct Case {
    const char* input;
    const char* hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // The lengths matter as much as the contents. At 62 bytes the text fits one 64-byte block but
  // its padding and length do not, and at 80 bytes the text itself spills into a second block.
  for (const auto& c : cases) EXPECT_EQ(digest::md5Hex(c.input), c.hex) << '"' << c.input << '"';
}

TEST(Digest, HmacSha1MatchesRfc2202Vectors) {
  // The 80-byte key is longer than SHA-1's 64-byte block and so takes the path where the key is
  // hashed first; the others are shorter and are padded instead.
  std::string key1(20, '\x0b'), key3(20, '\xaa'), key5(20, '\x0c'), key6(80, '\xaa');
  std::string key4;
  for (int i = 1; i <= 25; ++i) key4.push_back(char(i));
  struct Case {
    std::string key, data, hex;
  } cases[] = {
      {key1, "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {key3, std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {key4, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {key5, "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {key6, "Test Using Larger Than Block-Size Key - Hash Key First",
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {key6, "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
  };
  for (const auto& c : cases) {
    // The full 40 hex digits are compared in each case, and the raw form must be 20 bytes, half of
    // that.
    EXPECT_EQ(digest::hmacSha1Hex(c.key, c.data), c.hex) << c.data;
    EXPECT_EQ(digest::hmacSha1(c.key, c.data).size(), 20u);
  }
  // Signatures go out in Base64 (RFC 4648 vectors).
  EXPECT_EQ(digest::base64(""), "");
  // One byte over a group of three gives two characters and two padding signs, two bytes give
  // three and one, and the six of foobar need none.
  EXPECT_EQ(digest::base64("f"), "Zg==");
  EXPECT_EQ(digest::base64("fo"), "Zm8=");
  EXPECT_EQ(digest::base64("foobar"), "Zm9vYmFy");
}

TEST(Digest, RandomBytesComeFromTheSystemSourceAndDifferEachTime) {
  // Both start zeroed, so a generator that reports success without writing anything fails both
  // comparisons below. Two real 16-byte draws are equal with a chance of 1 in 2^128.
  std::array<unsigned char, 16> a{}, b{};
  ASSERT_TRUE(digest::randomBytes(a.data(), a.size()));
  ASSERT_TRUE(digest::randomBytes(b.data(), b.size()));
  EXPECT_NE(a, b);
  EXPECT_NE(a, (std::array<unsigned char, 16>{}));
}

TEST(NumberFormat, WholeNumbersGetThousandsSeparators) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1600000, "1,600,000"},
      {-25, "-25"},
      {-1250, "-1,250"},
      {-999, "-999"},
      {-100000, "-100,000"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  // The sign must not count as a digit when grouping, or -999 would become "-,999". The smallest
  // int64_t has no positive counterpart, so simply negating it would overflow.
  for (const auto& c : cases) EXPECT_EQ(numbers::withSeparators(c.value), c.text) << c.value;
}

TEST(NumberFormat, RoundsToDecimals) {
  struct Case {
    double value;
    int decimals;
    double rounded;
    const char* text;
  } cases[] = {
      {2.5, 0, 3, "3"},
      {-2.5, 0, -3, "-3"},
      {3.14159, 2, 3.14, "3.14"},
      {1234.5678, 1, 1234.6, "1,234.6"},
      {1234.5, 2, 1234.5, "1,234.50"},
      {-1250.4, 0, -1250, "-1,250"},
      {-0.004, 2, -0.0, "0.00"},  // no "-0.00"
      {999999.6, 0, 1000000, "1,000,000"},
  };
  for (const auto& c : cases) {
    // EXPECT_DOUBLE_EQ takes 0.0 and -0.0 as equal, so for -0.004 only the text check below
    // notices a stray sign.
    EXPECT_DOUBLE_EQ(numbers::roundTo(c.value, c.decimals), c.rounded) << c.value;
    EXPECT_EQ(numbers::withSeparators(c.value, c.decimals), c.text) << c.value;
  }
}

TEST(Json, DecodeGivesNoValueForTextThatIsNoJson) {
  const char* bad[] = {"",        "not json", "{", "<html><body>503</body></html>", "{\"a\":1} trailing",
                       "\xff\xfe"};
  // Covers text that stops early, a complete value with something after it, and bytes that are not
  // UTF-8. Each must come back as an empty optional and not as an exception.
  for (const char* text : bad) EXPECT_FALSE(json::decode(text).has_value()) << text;

  auto date = json::decode(R"({"year":2026,"month":12,"day":27})");
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ((*date)["month"], 12);
  auto list = json::decode(" [1, \"two\"] ");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->size(), 2u);
}

TEST(Json, TextNestedDeeperThanTheLimitIsRefusedWithoutRecursion) {
  // Builds nested JSON with objects on even levels and arrays on odd ones, closing them in reverse
  // order: nest(3) gives {"k":[{"k":1}]}.
  auto nest = [](int levels, const std::string& inner = "1") {
    std::string out;
    for (int i = 0; i < levels; ++i) out += i % 2 ? "[" : "{\"k\":";
    out += inner;
    for (int i = levels - 1; i >= 0; --i) out += i % 2 ? "]" : "}";
    return out;
  };
  struct Case {
    std::string text;
    bool decoded;
  } cases[] = {
      {nest(json::kMaxDepth), true},
      {nest(json::kMaxDepth + 1), false},
      {nest(100000), false},
      {std::string(100000, '['), false},  // never closed
      // Brackets inside texts, escaped quotes included, are no nesting.
      {"{\"a\":\"" + std::string(5000, '[') + "\\\"" + std::string(5000, '{') + "\"}", true},
  };
  for (const auto& c : cases) {
    // Only the first 40 characters go into the trace, because some of these texts are 100000
    // characters or longer.
    SCOPED_TRACE(c.text.substr(0, 40));
    auto v = json::decode(c.text);
    EXPECT_EQ(v.has_value(), c.decoded);
    if (v) {
      EXPECT_FALSE(json::encode(*v).empty());
    }
  }
}

TEST(Json, EncodeNeverThrowsAndRoundTrips) {
  // The byte 0xff is not valid UTF-8, and encode must still produce text that decodes. The literal
  // is split because "\xffb" would be read as one hex escape.
  json::Value v = {{"name", "Mario"},
                   {"cash", 1500},
                   {"bad", std::string("a\xff"
                                       "b")}};
  std::string text;
  EXPECT_NO_THROW(text = json::encode(v));
  auto back = json::decode(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)["name"], "Mario");
  EXPECT_EQ((*back)["cash"], 1500);
}

TEST(Random, OneSeedGivesOneSequenceWithinBounds) {
  Random::seed(42);
  std::vector<int64_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::integer(1, 1000));
  // Seeding again must restart the sequence from its first number, so the 20 draws repeat one by
  // one.
  Random::seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::integer(1, 1000), first[size_t(i)]);

  std::set<int64_t> seen;
  for (int i = 0; i < 500; ++i) {
    // With one argument the range starts at 1, so this draws 1, 2 or 3. In 500 draws the chance
    // that one of them is missing is negligible.
    int64_t v = Random::integer(3);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 3);
    seen.insert(v);
    double r = Random::real();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
  EXPECT_EQ(seen.size(), 3u);  // both ends are reached
  EXPECT_EQ(Random::integer(7, 7), 7);
}

TEST(TextFile, SavesAndLoadsWholeTextsByName) {
  TempRoot root;
  EXPECT_FALSE(loadTextFile("small_ads.txt").has_value());  // nothing saved yet
  ASSERT_TRUE(saveTextFile("small_ads.txt", "a@b@c@d,e@f@g@h"));
  // Shorter than the text before it, so a save that wrote over the old contents without cutting
  // them off would leave a tail.
  ASSERT_TRUE(saveTextFile("small_ads.txt", "x@y@z@w"));
  EXPECT_EQ(loadTextFile("small_ads.txt"), "x@y@z@w");
  EXPECT_TRUE(textFileExists("small_ads.txt"));
  ASSERT_TRUE(saveTextFile("empty.txt", ""));
  // An empty file is a text of length zero, not a missing one: the optional has to hold a value.
  EXPECT_EQ(loadTextFile("empty.txt"), "");
  // Overwriting leaves only the files themselves behind.
  size_t files = 0;
  // Counts just small_ads.txt and empty.txt. A working file left over from a save would make it
  // three.
  for (auto& e : fs::directory_iterator(Folders::documents())) files += e.is_regular_file();
  EXPECT_EQ(files, 2u);

  // A name that reaches outside the folder is refused, not followed.
  EXPECT_FALSE(saveTextFile("../escaped.txt", "x"));
  EXPECT_FALSE(saveTextFile("", "x"));
  // The documents folder lies directly below the root, so this is where the refused name would
  // have ended up.
  EXPECT_FALSE(fs::exists(root.dir / "escaped.txt"));
  // This path leads to a file that exists, so the refusal must come from the name and not from a
  // failed open.
  EXPECT_FALSE(loadTextFile("../documents/small_ads.txt").has_value());
}

TEST(Folders, FollowTheEnvironmentAndTheTestRoot) {
  char tmpl[] = "/tmp/brindosa-folders-XXXXXX";
  fs::path base = mkdtemp(tmpl);
  // Copied into a string at once, since setenv may invalidate the pointer that getenv returned.
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", base.c_str(), 1);

  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(Folders::documents(), (base / ".local/share/brindosa").string());
  EXPECT_EQ(Folders::caches(), (base / ".cache/brindosa").string());
  EXPECT_TRUE(fs::is_directory(base / ".local/share/brindosa"));  // made on first use

  // Changed after the folders have already been asked for, so the paths must be worked out again
  // on each call and not remembered from the first.
  setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (base / "cache").c_str(), 1);
  EXPECT_EQ(Folders::documents(), (base / "data/brindosa").string());
  EXPECT_EQ(Folders::caches(), (base / "cache/brindosa").string());
  EXPECT_TRUE(fs::is_directory(base / "cache/brindosa"));

  // Both XDG variables are still set here, which shows that the root takes precedence over them.
  Folders::setRoot((base / "root").string());
  EXPECT_EQ(Folders::documents(), (base / "root/documents").string());
  EXPECT_EQ(Folders::caches(), (base / "root/caches").string());
  EXPECT_EQ(Folders::temporary(), (base / "root/tmp").string());
  EXPECT_EQ(Folders::pathFor(Folder::Caches, "42.png"), (base / "root/caches/42.png").string());
  // A refused name gives an empty path, which callers must check before they open anything.
  EXPECT_EQ(Folders::pathFor(Folder::Caches, "../42.png"), "");
  Folders::setRoot("");

  Folders::setResource((base / "res").string());
  EXPECT_EQ(Folders::resource(), (base / "res").string());
  Folders::setResource("");

  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CACHE_HOME");
  setenv("HOME", oldHome.c_str(), 1);
  fs::remove_all(base);
}
