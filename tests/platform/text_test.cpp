#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/render/Offscreen.h"
#include "platform/render/TextRaster.h"
#include "platform/testing/Harness.h"

using namespace platform;
using platform::testing::Harness;

namespace {
// One unit per character (a multi-byte character counts once).
double perChar(const std::string& s) {
  double n = 0;
  for (unsigned char c : s)
    if ((c & 0xc0) != 0x80) ++n;
  return n;
}
using Lines = std::vector<std::string>;

// The rows a rendered text has ink in, and its ink in all.
struct Ink {
  int firstRow = -1, lastRow = -1;
  double total = 0;
};
Ink inkOf(const TextLayout& layout) {
  Ink ink;
  if (!layout.image) return ink;
  const PixelImage px = rasterPixels(*layout.image);
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (const uint32_t a = px.at(x, y) >> 24; a > 0) {
        if (ink.firstRow < 0) ink.firstRow = y;
        ink.lastRow = y;
        ink.total += a;
      }
  return ink;
}
}  // namespace

TEST(TextWrap, LatinBreaksOnlyBetweenWordsAndJapaneseNeverBeforeASmallKana) {
  struct Case {
    const char* text;
    double width;
    Lines expected;
  };
  // "aaa bbb" is 7 units and just fits a width of 7. Spaces at a break or at either end are
  // dropped, a newline forces a break, an empty text still gives one empty line, and width 0 sets
  // no limit. With width 1, "チャーハン" starts with a line of 3 units, because neither of the two
  // marks after チ may begin a line.
  const Case cases[] = {
      {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 100, {"aaa bbb ccc"}},
      {"aaa bbb ccc", 3, {"aaa", "bbb", "ccc"}},
      // A word wider than the line is never cut: it stands whole on its own line.
      {"abcdefghij", 4, {"abcdefghij"}},
      {"ab abcdefgh c", 4, {"ab", "abcdefgh", "c"}},
      {"CHAMPAGNE HAM", 8, {"CHAMPAGNE", "HAM"}},
      {"one\ntwo three", 9, {"one", "two three"}},
      {"line\n\nafter a gap", 0, {"line", "", "after a gap"}},
      {"你好世界再见", 4, {"你好世界", "再见"}},
      {"Day 你好世界", 5, {"Day 你", "好世界"}},
      // Small kana, the long-vowel mark and closing punctuation stay with the character before.
      {"チャーハン", 1, {"チャー", "ハ", "ン"}},
      {"きょうはピッツァ", 3, {"きょう", "はピッ", "ツァ"}},
      {"ペパローニ。", 5, {"ペパロー", "ニ。"}},
      {"1日目", 2, {"1日", "目"}},
      {"", 10, {""}},
      {"   spaced   out  ", 6, {"spaced", "out"}},
  };
  for (auto& c : cases) EXPECT_EQ(wrapLines(c.text, c.width, perChar), c.expected) << c.text;
}

TEST(TextWrap, RealTextsStayWithinTheirWidthAndGrowDownwards) {
  Harness h("iphone4");
  struct Case {
    const char* font;
    const char* text;
    double width;
  };
  const Case cases[] = {
      {"hoboFont", "Serve the best pizza in town to every friend who walks in", 120},
      {"impactFont", "Upgrade your items and pizza to earn more", 90},
      {"hoboFont", "お客様に最高のピザを届けましょう。毎日がんばろう", 100},
  };
  for (auto& c : cases) {
    TextOptions o;
    o.text = c.text;
    o.font = c.font;
    o.fontSize = 16;
    o.width = c.width;
    o.align = TextAlign::Center;
    auto t = Text::create(o);
    auto oneLine = Text::create(c.text, c.font, 16);
    ASSERT_GT(t->lines().size(), 1u) << c.text;
    // A wrapped text reports the width of its box, not that of its longest line.
    EXPECT_DOUBLE_EQ(t->width(), c.width) << c.text;
    // Half a line of slack leaves room for line spacing: three lines must be taller than 2.5
    // single ones.
    EXPECT_GT(t->height(), oneLine->height() * (t->lines().size() - 0.5)) << c.text;
    // Each line is measured again without a box. The tiny allowance is for rounding only.
    for (auto& line : t->lines()) EXPECT_LE(Text::create(line, c.font, 16)->width(), c.width + 1e-9) << line;
  }
}

// A word wider than its box is drawn smaller, whole, rather than cut.
TEST(TextWrap, AWordWiderThanItsBoxShrinksToFit) {
  Harness h("iphone4");
  TextOptions o;
  o.text = "CHAMPAGNE HAM";
  o.font = "hoboFont";
  o.fontSize = 30;
  o.width = 55;
  auto t = Text::create(o);
  // Guards the test itself: if the word fitted at size 30, nothing would need to shrink and the
  // checks below would prove nothing.
  ASSERT_GT(Text::create("CHAMPAGNE", "hoboFont", 30)->width(), 55) << "the fixture must not fit";
  EXPECT_EQ(t->lines(), (std::vector<std::string>{"CHAMPAGNE", "HAM"}));
  EXPECT_DOUBLE_EQ(t->width(), 55);
  // Both texts have two lines, so a smaller height can only come from a smaller size.
  EXPECT_LT(t->height(), Text::create("A\nB", "hoboFont", 30)->height());
  // Texts whose words all fit keep their size.
  o.text = "HAM HAM";
  EXPECT_NEAR(Text::create(o)->height(), Text::create("A\nB", "hoboFont", 30)->height(), 0.5);
}

TEST(Text, RendersAgainOnlyWhenItsTextFontSizeOrColourChanges) {
  Harness h("iphone4");
  auto t = display::newText(stage().scenes(), "€1,500", 100, 100, "hoboFont", 15);
  (void)t->width();
  // The width was read just before, so the first rendering is done and this count is a settled
  // starting point.
  int first = t->renderCount();
  ASSERT_TRUE(h.screenshot(h.rootDir() + "/a.png"));
  ASSERT_TRUE(h.screenshot(h.rootDir() + "/b.png"));
  t->x = 200;
  t->alpha = 0.5;
  // Setting the same text again must not count as a change, and neither must moving, fading or
  // taking a screenshot.
  t->setText("€1,500");
  EXPECT_EQ(t->renderCount(), first);
  double narrow = t->width();
  t->setText("€1,500,000");
  EXPECT_GT(t->width(), narrow);
  t->setFillColor(0, 0, 0);
  (void)t->width();
  t->setSize(20);
  (void)t->width();
  t->setFont("impactFont");
  (void)t->width();
  // Four changes count: the longer text, the colour, the size and the font. The width is read
  // after each one, so that two changes can't be merged into one rendering.
  EXPECT_EQ(t->renderCount(), first + 4);
}

TEST(Text, CharactersTheFontLacksComeFromTheFallbackFont) {
  Harness h("iphone4");
  // Neither game face has Chinese or Japanese: those characters are measured (and drawn) with the
  // fallback face, whatever face the text asks for.
  for (auto s : {"你好", "こんにちは"}) {
    double viaFallback = Text::create(s, fallbackFontFile(), 20)->width();
    // Rules out that missing characters were measured as nothing, in which case the comparisons
    // below would agree without meaning.
    EXPECT_GT(viaFallback, 20) << s;
    EXPECT_DOUBLE_EQ(Text::create(s, "hoboFont", 20)->width(), viaFallback) << s;
    EXPECT_DOUBLE_EQ(Text::create(s, "impactFont", 20)->width(), viaFallback) << s;
  }
}

TEST(Text, JapaneseInAGameFaceKeepsItsTopsAndTails) {
  // A game face has no Japanese: its characters come from the fallback face, whose ascent is taller,
  // so the line must be as tall as the fallback or the handakuten of ピ is cut (ピザ reads ビザ).
  // Drawn in the fallback face alone, the same characters show all their ink.
  for (double size : {12.0, 25.0}) {
    for (const char* face : {"hoboFont", "impactFont"}) {
      SCOPED_TRACE(std::string(face) + " at " + std::to_string(size));
      TextStyle game, fallback;
      game.font = face;
      game.size = fallback.size = size;
      fallback.font = fallbackFontFile();
      const TextLayout inGame = layoutText("ピザ", game, 2), whole = layoutText("ピザ", fallback, 2);
      const Ink a = inkOf(inGame), b = inkOf(whole);
      ASSERT_GT(b.total, 0);
      EXPECT_GT(a.firstRow, 0) << "ink on the top row: the tops are cut";
      EXPECT_LT(a.lastRow, inGame.image->pixelHeight() - 1) << "ink on the bottom row: the tails are cut";
      EXPECT_EQ(a.lastRow - a.firstRow, b.lastRow - b.firstRow);
      EXPECT_NEAR(a.total, b.total, b.total * 0.01);
    }
  }
  // A line in the game face alone keeps the face's own height, with or without Japanese lines
  // around it, so Latin layouts do not move.
  TextStyle latin;
  latin.font = "hoboFont";
  latin.size = 18;
  latin.wrapWidth = 0;
  const TextLayout one = layoutText("TIME", latin, 2), two = layoutText("TIME\nDAY", latin, 2),
                   mixed = layoutText("ピザ\nTIME", latin, 2);
  EXPECT_EQ(one.boxHeight, one.lineHeight);
  EXPECT_EQ(two.boxHeight, one.lineSkip + one.lineHeight);
  ASSERT_EQ(mixed.lineHeights.size(), 2u);
  EXPECT_GT(mixed.lineHeights[0], one.lineHeight);
  EXPECT_EQ(mixed.lineHeights[1], one.lineHeight);
}

TEST(Text, FontNamesOfTheGameMapToTheirFiles) {
  // Only the file name is looked for, so the directory in front of it may differ between machines.
  EXPECT_NE(fontFile("hoboFont").find("BebasNeue-Bold.otf"), std::string::npos);
  EXPECT_NE(fontFile("impactFont").find("RobotoCondensed-Bold.ttf"), std::string::npos);
  EXPECT_NE(fallbackFontFile().find("wqy-microhei.ttc"), std::string::npos);
}
