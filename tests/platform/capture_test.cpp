// The screen capture as a display object, and a group saved as a PNG file.
#include "platform/display/Capture.h"

#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Pictures.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "support/ContentArea.h"

using namespace platform;
using platform::testing::Harness;

namespace {

uint32_t rgb(uint32_t argb) {
  return argb & 0xffffff;
}
uint32_t alphaOf(uint32_t argb) {
  return argb >> 24;
}

PixelImage shoot(Harness& h) {
  const std::string file = h.rootDir() + "/shot.png";
  PixelImage img;
  EXPECT_TRUE(h.screenshot(file));
  EXPECT_TRUE(readPng(file, img));
  return img;
}

// A letterboxed screen (content 480 x 320 on a 1280 x 720 output, scale 2.25) with a red left half,
// a blue square in the top right of the content and green over one side strip.
class Capture : public ::testing::Test {
 protected:
  Capture() : h("", testsupport::area(320, 480)) {
    const auto& s = screen();
    auto strip = display::newRect(stage().scenes(), s.screenOriginX + 10, 160, 20, 320);
    strip->setFillColor(0, 255, 0);
    auto left = display::newRect(stage().scenes(), 120, 160, 240, 320);
    left->setFillColor(255, 0, 0);
    auto square = display::newRect(stage().top(), 400, 60, 40, 40);
    square->setFillColor(0, 0, 255);
  }
  Harness h;
};

TEST_F(Capture, TheScreenPictureHoldsEveryLayerAtTheOutputsPixelsAndCoversTheWholeScreen) {
  const auto& s = screen();
  ASSERT_GT(s.actualContentWidth, s.contentWidth);  // strips either side, drawn too
  auto shot = display::captureScreen();
  ASSERT_TRUE(shot);
  EXPECT_DOUBLE_EQ(shot->contentBounds().xMin, s.screenOriginX);
  EXPECT_DOUBLE_EQ(shot->contentBounds().width(), s.actualContentWidth);
  EXPECT_DOUBLE_EQ(shot->contentBounds().height(), s.actualContentHeight);
  EXPECT_EQ(shot->image()->pixelWidth(), s.pixelWidth);
  EXPECT_EQ(shot->image()->pixelHeight(), s.pixelHeight);

  const PixelImage px = rasterPixels(*shot->image());
  auto at = [&](double cx, double cy) {
    return px.at(static_cast<int>(s.toPixelX(cx)), static_cast<int>(s.toPixelY(cy)));
  };
  EXPECT_EQ(rgb(at(100, 100)), 0xff0000u);
  EXPECT_EQ(rgb(at(400, 60)), 0x0000ffu);  // the top layer
  EXPECT_EQ(rgb(at(s.screenOriginX + 10, 160)), 0x00ff00u);
  EXPECT_EQ(rgb(at(300, 250)), 0x000000u);

  // Shown at half size over a white screen, it is the same picture, smaller.
  stage().scenes()->clear();
  stage().top()->clear();
  auto white = display::newRect(stage().scenes(), 240, 160, s.actualContentWidth, s.actualContentHeight);
  white->setFillColor(255, 255, 255);
  shot->xScale = shot->yScale = 0.5;
  shot->x = 240;
  shot->y = 160;
  stage().scenes()->insert(shot);
  const PixelImage out = shoot(h);
  auto on = [&](double cx, double cy) {
    return rgb(out.at(static_cast<int>(s.toPixelX(cx)), static_cast<int>(s.toPixelY(cy))));
  };
  EXPECT_EQ(on(240 + (100 - 240) / 2.0, 160 + (100 - 160) / 2.0), 0xff0000u);
  EXPECT_EQ(on(240 + (400 - 240) / 2.0, 160 + (60 - 160) / 2.0), 0x0000ffu);
  EXPECT_EQ(on(20, 20), 0xffffffu);  // outside the half-size picture
}

TEST_F(Capture, AGroupSavesAsAPictureOfTheBoxItCoversAndOnlyWhatItDraws) {
  const auto& s = screen();
  auto g = display::newGroup(stage().scenes());
  g->x = 50;
  g->y = 40;
  auto a = display::newRect(g, 20, 10, 40, 20);  // covers 0..40 x 0..20 of the group
  a->setFillColor(255, 255, 0);
  auto b = display::newRect(g, 70, 40, 20, 20);  // 60..80 x 30..50
  b->setFillColor(0, 128, 255);
  g->xScale = g->yScale = 1;  // the group's box: 80 x 50 content units

  const std::string file = h.rootDir() + "/group.png";
  ASSERT_TRUE(display::save(g, file));
  PixelImage img;
  ASSERT_TRUE(readPng(file, img));
  EXPECT_EQ(img.width, static_cast<int>(std::ceil(80 * s.contentScale)));
  EXPECT_EQ(img.height, static_cast<int>(std::ceil(50 * s.contentScale)));
  auto at = [&](double lx, double ly) {
    return img.at(static_cast<int>(lx * s.contentScale), static_cast<int>(ly * s.contentScale));
  };
  EXPECT_EQ(rgb(at(10, 10)), 0xffff00u);
  EXPECT_EQ(alphaOf(at(10, 10)), 255u);
  EXPECT_EQ(rgb(at(70, 40)), 0x0080ffu);
  EXPECT_EQ(alphaOf(at(70, 10)), 0u) << "nothing drawn there: see-through, not the screen below " << std::hex
                                     << at(70, 10);

  EXPECT_FALSE(display::save(display::newGroup(), h.rootDir() + "/empty.png"));
  EXPECT_FALSE(display::save(g, h.rootDir() + "/no/such/folder/g.png"));
}

TEST_F(Capture, TranslucentPixelsOfASavedGroupKeepTheirOwnColour) {
  // Each square drawn over nothing: the file must hold the square's colour and alpha as they are,
  // not the colour darkened by the alpha.
  struct Case {
    int r, g, b, a;
  };
  const Case cases[] = {{255, 255, 255, 128}, {255, 0, 0, 64}, {0, 128, 255, 200}, {40, 200, 90, 255}};
  const auto& s = screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << "," << c.g << "," << c.b << " at " << c.a);
    auto g = display::newGroup(stage().scenes());
    auto square = display::newRect(g, 20, 20, 40, 40);
    square->setFillColor(c.r, c.g, c.b, c.a);
    const std::string file = h.rootDir() + "/translucent.png";
    ASSERT_TRUE(display::save(g, file));
    PixelImage img;
    ASSERT_TRUE(readPng(file, img));
    const uint32_t p = img.at(static_cast<int>(20 * s.contentScale), static_cast<int>(20 * s.contentScale));
    // Eight bits of colour times alpha cannot give back more than 255 / alpha steps.
    const int slack = 255 / c.a;
    EXPECT_EQ(static_cast<int>(alphaOf(p)), c.a);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), c.r, slack) << std::hex << p;
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), c.g, slack) << std::hex << p;
    EXPECT_NEAR(static_cast<int>(p & 0xff), c.b, slack) << std::hex << p;
    g->removeSelf();
  }
}

}  // namespace
