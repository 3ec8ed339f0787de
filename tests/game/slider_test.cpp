#include "vendors/slider.h"

#include <gtest/gtest.h>

#include "config/content.h"
#include "platform/display/Shapes.h"
#include "platform/testing/Harness.h"

namespace {

namespace slider = vendors::slider;

// Three pages of 320 on a 512 x 320 screen; page 1 covers x 40..360.
class SliderTest : public ::testing::Test {
 protected:
  SliderTest() : h_("android-480x320", config::contentFor) {}
  void SetUp() override {
    slider::init(320);
    for (int i = 0; i < 3; ++i) slider::addSlide(platform::Rect::create(320, 200));
    auto sprite = slider::getSprite();
    sprite->x = 200;
    sprite->y = 160;
    h_.stage().scenes()->insert(sprite);
  }
  void TearDown() override { slider::dispose(); }

  double pagesX() const { return h_.find("sliderPages")->x; }
  // A finger that presses at x0, moves to x1, waits `holdMs` and lets go at x2, `releaseMs` later.
  void stroke(double x0, double x1, uint64_t holdMs, double x2, uint64_t releaseMs) {
    h_.touch("began", x0, 160);
    h_.advance(50);
    h_.touch("moved", x1, 160);
    h_.advance(holdMs + releaseMs);
    h_.touch("ended", x2, 160);
  }
  void goToPage(int n) {
    while (slider::currentPage() < n) {
      slider::slideNext();
      h_.advance(400);
    }
  }

  platform::testing::Harness h_;
};

TEST_F(SliderTest, PagesStandOnePageWidthApart) {
  EXPECT_EQ(slider::pageCount(), 3);
  EXPECT_DOUBLE_EQ(slider::getSlide(1)->x, 0);
  EXPECT_DOUBLE_EQ(slider::getSlide(3)->x, 640);
  EXPECT_EQ(slider::getSlide(4), nullptr);
  EXPECT_EQ(slider::currentPage(), 1);
}

TEST_F(SliderTest, ATapWithoutMovementKeepsThePage) {
  h_.tap(200, 160);
  h_.advance(20);
  EXPECT_EQ(slider::currentPage(), 1);
  EXPECT_DOUBLE_EQ(pagesX(), 0);
}

TEST_F(SliderTest, ReleaseSpeedDecidesBetweenFlickAndSnap) {
  struct Case {
    double lastStep;  // units moved in the last 10 ms before the release
    int page;
  };
  // 5 units in 10 ms is exactly 500 units per second: a slow release that snaps back.
  const Case cases[] = {{5, 1}, {6, 2}, {-6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastStep);
    slider::dispose();
    SetUp();
    h_.touch("began", 300, 160);
    h_.advance(50);
    h_.touch("moved", 290, 160);
    h_.advance(10);
    h_.touch("ended", 290 - c.lastStep, 160);
    h_.advance(1000);
    EXPECT_EQ(slider::currentPage(), c.page);
    EXPECT_DOUBLE_EQ(pagesX(), -(c.page - 1) * 320.0);
  }
}

TEST_F(SliderTest, AFlickKeepsItsSpeed) {
  h_.touch("began", 300, 160);
  h_.advance(50);
  h_.touch("moved", 290, 160);  // pages at -10
  h_.advance(10);
  h_.touch("ended", 270, 160);  // 20 units in 10 ms: 2000 units per second, 310 units to go
  h_.advance(140);
  EXPECT_EQ(slider::currentPage(), 1) << "a slide of 155 ms is still running";
  h_.advance(40);
  EXPECT_EQ(slider::currentPage(), 2);
  EXPECT_DOUBLE_EQ(pagesX(), -320);
}

TEST_F(SliderTest, FlicksPastTheEndsSlideBackToTheCurrentPage) {
  // Right on the first page.
  stroke(100, 110, 0, 130, 10);
  h_.advance(1000);
  EXPECT_EQ(slider::currentPage(), 1);
  EXPECT_DOUBLE_EQ(pagesX(), 0);

  // Left on the last page: the pages stand 10 units past it and go back at 1000 units per
  // second, not at the flick's 2000.
  goToPage(3);
  stroke(300, 290, 0, 270, 10);
  EXPECT_DOUBLE_EQ(pagesX(), -650);
  h_.advance(6);
  EXPECT_LT(pagesX(), -643.0);
  h_.advance(10);
  EXPECT_EQ(slider::currentPage(), 3);
  EXPECT_DOUBLE_EQ(pagesX(), -640);
}

TEST_F(SliderTest, ASlowDragSnapsToTheNearestPage) {
  struct Case {
    double to;
    int page;
  };
  const Case cases[] = {{130, 2}, {150, 1}};  // moved 170 (more than half a page) or 150
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    slider::dispose();
    SetUp();
    stroke(300, c.to, 200, c.to, 0);
    h_.advance(1000);
    EXPECT_EQ(slider::currentPage(), c.page);
  }
}

TEST_F(SliderTest, TwoQuickPressesOfNextMoveOnePage) {
  slider::slideNext();
  h_.advance(50);
  slider::slideNext();
  h_.advance(1000);
  EXPECT_EQ(slider::currentPage(), 2);
  EXPECT_DOUBLE_EQ(pagesX(), -320);
  slider::slidePrev();
  h_.advance(1000);
  slider::slidePrev();  // already on the first page
  h_.advance(1000);
  EXPECT_EQ(slider::currentPage(), 1);
  EXPECT_DOUBLE_EQ(pagesX(), 0);
}

TEST_F(SliderTest, ADragDuringASlideStopsItWhereThePagesAre) {
  slider::slideNext();
  h_.advance(100);
  const double stoppedAt = pagesX();
  EXPECT_LT(stoppedAt, 0);
  EXPECT_GT(stoppedAt, -320);
  h_.touch("began", 300, 160);
  h_.advance(500);
  EXPECT_DOUBLE_EQ(pagesX(), stoppedAt);
  h_.touch("moved", 280, 160);
  EXPECT_DOUBLE_EQ(pagesX(), stoppedAt - 20);
  EXPECT_EQ(slider::currentPage(), 1);
}

TEST_F(SliderTest, DisposeRemovesTheSliderAndStopsItsSlide) {
  slider::slideNext();
  h_.advance(50);
  slider::dispose();
  EXPECT_EQ(h_.find("slider"), nullptr);
  EXPECT_EQ(slider::getSprite(), nullptr);
  h_.advance(1000);  // nothing left to move
  slider::slideNext();
  EXPECT_EQ(slider::pageCount(), 0);
}

}  // namespace
