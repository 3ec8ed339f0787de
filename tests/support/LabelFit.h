#pragma once
// Labels that must stand on their plates at the size they are given: the ink of a text (its
// rendered pixels, not its box) measured against the inner face of the picture behind it, on every
// device class. The Japanese edition has a suite of its own (catalogue texts are looked up once a run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "dbManager.h"
#include "platform/display/Text.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Pictures.h"
#include "platform/render/TextRaster.h"
#include "platform/util/Random.h"
#include "platform/widgets/Button.h"
#include "support/LayoutChecks.h"

namespace labelfit {

using layoutchecks::Profile;
using layoutchecks::Screen;
using layoutchecks::str;
using platform::Bounds;

// Where the text has ink, in content units; an empty box when it has none.
inline Bounds inkBounds(const platform::TextPtr& t) {
  EXPECT_TRUE(t);
  if (!t) return {};
  const Bounds box = t->contentBounds();
  // The same layout as the text's own, rendered at a fixed scale.
  const platform::TextLayout layout = platform::layoutText(t->text(), t->style(), 4);
  if (!layout.image) return {};
  const platform::PixelImage px = platform::rasterPixels(*layout.image);
  int x0 = px.width, y0 = px.height, x1 = -1, y1 = -1;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if ((px.at(x, y) >> 24) > 24) {  // the faintest edge pixels do not count as ink
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  const double sx = box.width() / px.width, sy = box.height() / px.height;
  return {box.xMin + x0 * sx, box.yMin + y0 * sy, box.xMin + (x1 + 1) * sx, box.yMin + (y1 + 1) * sy};
}

inline Bounds inset(const Bounds& b, double left, double top, double right, double bottom) {
  return {b.xMin + left, b.yMin + top, b.xMax - right, b.yMax - bottom};
}

// The text is drawn at the size it was given (not scaled down to fit), and its ink stands on the
// face with at least `margin` to spare on every side.
inline void expectOnFace(const platform::TextPtr& t, const Bounds& face, const std::string& what,
                         double margin = 2) {
  ASSERT_TRUE(t) << what;
  EXPECT_DOUBLE_EQ(t->xScale, 1) << what << " was scaled down to fit";
  const Bounds ink = inkBounds(t);
  EXPECT_GT(ink.width(), 0) << what;
  EXPECT_TRUE(layoutchecks::inside(ink, inset(face, margin, margin, margin, margin), 0))
      << what << " \"" << t->text() << "\": ink " << str(ink) << " off the face " << str(face);
  std::printf("  %s \"%s\": ink %s, face %s\n", what.c_str(), t->text().c_str(), str(ink).c_str(),
              str(face).c_str());
}

// The screen as the player sees it, and the colour at a point of the content.
struct Shot {
  platform::PixelImage px;
  explicit Shot(Screen& s) {
    const std::string path = s.f.harness().documentsDir() + "/labelfit.png";
    EXPECT_TRUE(s.f.harness().screenshot(path));
    EXPECT_TRUE(platform::readPng(path, px));
  }
  uint32_t at(double x, double y) const {
    const auto& sc = platform::screen();
    const int ix = static_cast<int>((x - sc.screenOriginX) * px.width / sc.actualContentWidth);
    const int iy = static_cast<int>((y - sc.screenOriginY) * px.height / sc.actualContentHeight);
    if (ix < 0 || iy < 0 || ix >= px.width || iy >= px.height) return 0;
    return px.at(ix, iy);
  }
};
inline int colourDistance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {16, 8, 0})
    d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
  return d;
}

// Around the text's ink, `margin` out, the picture shows its face, the colour at `face`: no rim,
// no outline. Checked on the pixels of the screen, every half unit along the ring's edge.
inline void expectFaceAround(const Shot& shot, const platform::TextPtr& t, platform::Vec2 face, double margin,
                             const std::string& what) {
  const Bounds ink = inkBounds(t), r = inset(ink, -margin, -margin, -margin, -margin);
  const uint32_t want = shot.at(face.x, face.y);
  int worst = 0;
  platform::Vec2 where{};
  auto probe = [&](double x, double y) {
    const int d = colourDistance(shot.at(x, y), want);
    if (d > worst) worst = d, where = {x, y};
  };
  for (double x = r.xMin; x <= r.xMax; x += 0.5) probe(x, r.yMin), probe(x, r.yMax);
  for (double y = r.yMin; y <= r.yMax; y += 0.5) probe(r.xMin, y), probe(r.xMax, y);
  EXPECT_LT(worst, 48) << what << " \"" << t->text() << "\": the face ends within " << margin
                       << " of its ink, at (" << where.x << ", " << where.y << ")";
}

inline platform::TextPtr textNamed(Screen& s, const std::string& name) {
  return std::dynamic_pointer_cast<platform::Text>(s.f.harness().find(name));
}

// The clock's label on the plate across the clock's face (drawn 32 x 24 in the middle of the
// 36 x 36 picture, 1 above its centre, like the label).
inline void clockLabel(const Profile& p) {
  Screen s(p, "game");
  const Bounds clock = s.bounds("timerPicture");
  const double k = clock.width() / 36;
  expectOnFace(textNamed(s, "timerText"), inset(clock, 2 * k, 5 * k, 2 * k, 7 * k), "clock label", 1);
}

// The sign-in button's label inside the plate's outline and rounded ends (radius 12 of 30).
inline void signInLabel(const Profile& p) {
  Screen s(p, "mainMenu");
  s.f.passTitle();
  auto button = std::dynamic_pointer_cast<platform::Button>(s.f.harness().find("fbLoginButton"));
  if (std::string(p.edition) == "japan" && !isHD) {
    EXPECT_FALSE(button);  // the Japanese phone layout has no sign-in button
    return;
  }
  ASSERT_TRUE(button);
  const Bounds plate = button->contentBounds();
  const double k = plate.height() / 30;
  // Above the plate's depth and inside its outline; at the text's height the rounded ends leave
  // about 4 of the 12 of their radius.
  expectOnFace(button->labelText(), inset(plate, 4 * k, 2 * k, 4 * k, 5 * k), "sign-in label");
}

// The discount offer's side text and amount inside the offer frame's cream face, for both families.
inline void offerTexts(const Profile& p) {
  bool seen[2] = {false, false};
  for (uint64_t seed = 1; seed <= 8 && !(seen[0] && seen[1]); ++seed) {
    platform::Random::seed(seed);
    Screen s(p, "enhance");
    platform::SceneManager::instance().showOverlay("overlays.discountOverlay", {"zoomOutIn", 200, false, {}});
    s.f.harness().advance(500);
    auto amount = textNamed(s, "offerAmount");
    ASSERT_TRUE(amount);
    seen[amount->text().find("€") != std::string::npos ? 1 : 0] = true;
    const Bounds frame = s.bounds("offerFrame");
    // The frame's red rim, 8 of its 440 on the left and 10 on the right, 8 above and 10 below.
    const double k = frame.width() / 440;
    const Bounds face = inset(frame, 8 * k, 8 * k, 10 * k, 10 * k);
    expectOnFace(amount, face, "offer amount", 4);
    expectOnFace(textNamed(s, "offerSide"), face, "offer side text", 4);
    // The cream between the title and the pack's picture.
    const Shot shot(s);
    const platform::Vec2 cream{(frame.xMin + frame.xMax) / 2 - 60, frame.yMin + 60};
    expectFaceAround(shot, amount, cream, 4, "offer amount");
    expectFaceAround(shot, textNamed(s, "offerSide"), cream, 4, "offer side text");
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "both families shown";
}

// The coupon page's line under the description, at its own size, inside the board's cream face.
inline void couponLine(const Profile& p) {
  Screen s(p, "recipeBook");
  auto& sm = platform::SceneManager::instance();
  sm.gotoScene("enhance", "", 0, {{"item", std::string("coupon")}});
  s.f.harness().advance(1000);
  auto more = textNamed(s, "couponMore");
  ASSERT_TRUE(more);
  EXPECT_DOUBLE_EQ(more->style().size, 18);
  auto board = s.f.harness().find("couponBoard");
  ASSERT_TRUE(board);
  // The board picture (first child) with its wooden rim: 7 % of 186 and the outline.
  auto picture = std::dynamic_pointer_cast<platform::Group>(board)->child(0)->contentBounds();
  const double k = picture.height() / 186;
  expectOnFace(more, inset(picture, 16 * k, 16 * k, 20 * k, 20 * k), "coupon line", 4);
  const Shot shot(s);
  const Bounds ink = inkBounds(more);
  expectFaceAround(shot, more, {ink.xMin - 2, ink.yMin - 6}, 4, "coupon line");
}

// The shop's category titles at their size on their buttons, clear of the red afford badges.
inline void categoryTitles(const Profile& p) {
  Screen s(p, "enhance");
  int badges = 0;
  for (const auto& row : {"ingredient", "wine", "spaghetti", "soup", "mat", "plate", "cutlery", "napkin",
                          "glass", "pepper", "salt", "background", "cheftable", "operationtime"}) {
    SCOPED_TRACE(row);
    auto tab = std::dynamic_pointer_cast<platform::Group>(s.f.harness().find(std::string("tab.") + row));
    ASSERT_TRUE(tab);
    auto title = std::dynamic_pointer_cast<platform::Text>(tab->child(2));
    ASSERT_TRUE(title);
    const Bounds button = tab->child(0)->contentBounds();
    const double k = button.height() / 50;
    expectOnFace(title, inset(button, 4 * k, 4 * k, 4 * k, 7 * k), "category title");
    for (size_t i = 0; i < tab->numChildren(); ++i) {
      if (tab->child(i)->name != "affordCount") continue;
      ++badges;
      const Bounds disc = tab->child(i)->contentBounds(), ink = inkBounds(title);
      const double cx = (disc.xMin + disc.xMax) / 2, cy = (disc.yMin + disc.yMax) / 2, r = disc.width() / 2;
      const double dx = std::max({ink.xMin - cx, 0.0, cx - ink.xMax}),
                   dy = std::max({ink.yMin - cy, 0.0, cy - ink.yMax});
      EXPECT_GE(std::hypot(dx, dy), r) << "\"" << title->text() << "\" under its badge: ink " << str(ink);
    }
  }
  EXPECT_GT(badges, 0) << "no badge to stay clear of";
}

}  // namespace labelfit
