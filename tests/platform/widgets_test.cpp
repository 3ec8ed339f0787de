/*
 * Drives buttons and scroll views through the headless Harness, which sends touches at stage
 * coordinates and moves time forward by hand. Each test inserts its widgets into the stage's scene
 * layer, plays touches, taps or drags, and then reads callbacks, visibility or scroll position.
 * Timing matters in the scroll tests: the step between drag points decides whether a release
 * glides on, and advance gives glides and bounces time to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/testing/Harness.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollView.h"

using namespace platform;
using platform::testing::Harness;

namespace {

// Collects the callbacks of one button in a single list, so tests can check their order as well as
// their number.
struct ButtonFixture : ::testing::Test {
  Harness h;
  std::vector<std::string> seen;
  // The position is the button's centre: at (200, 150) with a size of 100 by 40 it covers x 150 to
  // 250 and y 130 to 170.
  ButtonPtr make(bool enabled = true) {
    ButtonOptions o;
    o.id = "okButton";
    o.shape = ButtonShape::RoundedRect;
    o.width = 100;
    o.height = 40;
    o.label = "OK";
    o.labelColorDefault = Color{255, 255, 255, 255};
    o.labelColorOver = Color{100, 100, 100, 255};
    o.isEnabled = enabled;
    o.onPress = [this](TouchEvent&) { seen.push_back("press"); };
    o.onRelease = [this](TouchEvent& e) { seen.push_back("release:" + e.target->name); };
    o.onEvent = [this](TouchEvent& e) { seen.push_back(e.phase); };
    auto b = Button::create(o);
    b->x = 200;
    b->y = 150;
    h.stage().scenes()->insert(b);
    return b;
  }
};

TEST_F(ButtonFixture, ReleaseCountsOnlyOverTheButtonAndThePressedLookFollowsTheFinger) {
  auto b = make();
  h.touch("began", 200, 150);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->labelText()->fillColor(), (Color{100, 100, 100, 255}));
  h.touch("moved", 400, 300);  // off the button: looks released, focus kept
  EXPECT_EQ(b->labelText()->fillColor(), (Color{255, 255, 255, 255}));
  // The finger lifts outside the button, so the general event still fires but no release is
  // reported.
  h.touch("ended", 400, 300);
  h.touch("began", 210, 155);
  h.touch("ended", 190, 145);
  // The special callbacks come before the general one: press before began, release before ended.
  EXPECT_EQ(seen, (std::vector<std::string>{"press", "began", "moved", "ended", "press", "began",
                                            "release:okButton", "ended"}));
  b->setLabel("Done");
  EXPECT_EQ(b->labelText()->text(), "Done");
}

TEST_F(ButtonFixture, PictureButtonShowsItsPressedPictureWhilePressed) {
  ButtonOptions o;
  o.id = "menuButton";
  // Both states use the same file, so the test can tell them apart by visibility alone.
  o.defaultFile = "media/main_menu/menubutton.png";
  o.overFile = "media/main_menu/menubutton.png";
  o.width = 135;
  o.height = 37;
  o.label = "NEW GAME";
  auto b = Button::create(o);
  b->x = 100;
  b->y = 100;
  h.stage().scenes()->insert(b);
  // The button names its two pictures after its id, with .default and .over added.
  auto normal = h.find("menuButton.default"), pressed = h.find("menuButton.over");
  // Stops the test here if a picture is missing, as the lines below use both pointers.
  ASSERT_TRUE(normal && pressed);
  EXPECT_TRUE(normal->isVisible && !pressed->isVisible);
  h.touch("began", 150, 110);  // near the right end: the button is 135 wide
  EXPECT_TRUE(!normal->isVisible && pressed->isVisible);
  h.touch("ended", 150, 110);
  EXPECT_TRUE(normal->isVisible && !pressed->isVisible);
}

TEST_F(ButtonFixture, DisabledButtonLetsTouchesThroughToWhatLiesBelow) {
  int below = 0;
  auto floor = Rect::create(480, 320);
  floor->x = 240;
  floor->y = 160;
  floor->addTouchListener([&](TouchEvent& e) {
    // The comparison adds 1 for a began phase and 0 for others, so each tap counts once.
    below += e.phase == "began";
    return true;
  });
  // The floor goes in before the button and therefore lies below it.
  h.stage().scenes()->insert(floor);
  auto b = make(false);
  h.tap(200, 150);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(below, 1);
  b->setEnabled(true);
  h.tap(200, 150);
  // Once enabled, the button takes the touch itself and the count of the floor stays at 1.
  EXPECT_EQ(below, 1);
  // One tap gives four entries: press, began, release and ended.
  EXPECT_EQ(seen.size(), 4u);
}

// Sets up a list 200 high with content 1000 high, so positions run from 0 at the start to 200 -
// 1000 = -800 at the end. A child's place on screen is its content y plus the scroll position.
struct ScrollFixture : ::testing::Test {
  Harness h;
  ScrollViewPtr list;
  int taps = 0;
  int releases = 0;
  void SetUp() override {
    ScrollViewOptions o;
    o.left = 0;
    o.top = 0;
    o.width = 100;
    o.height = 200;
    o.scrollHeight = 1000;
    o.hideBackground = true;
    list = ScrollView::create(o);
    h.stage().scenes()->insert(list);
    // A tappable row at content y 50 and a button at content y 150.
    auto row = Rect::create(100, 40);
    row->name = "row";
    row->x = 50;
    row->y = 50;
    row->addTapListener([this](TapEvent&) {
      ++taps;
      return true;
    });
    list->insert(row);  // into the content, as with content()->insert
    ButtonOptions bo;
    bo.id = "rowButton";
    bo.shape = ButtonShape::Rect;
    bo.width = 100;
    bo.height = 40;
    bo.onRelease = [this](TouchEvent&) { ++releases; };
    auto b = Button::create(bo);
    b->x = 50;
    b->y = 150;
    list->content()->insert(b);
  }
};

TEST_F(ScrollFixture, DragScrollsAndATapWithoutDragReachesTheContent) {
  h.tap(50, 50);
  EXPECT_EQ(taps, 1);
  // A slow drag up by 100 moves the content with the finger and stops there.
  h.drag({{50, 180}, {50, 150}, {50, 120}, {50, 80}}, 200);
  // A second of waiting would show any leftover momentum. The finger went from 180 to 80, so the
  // content has to rest near -100.
  h.advance(1000);
  EXPECT_NEAR(list->scrollPosition(), -100, 0.5);
  EXPECT_EQ(taps, 1);  // the drag was no tap
  // The row now sits at screen y -50: a tap at 50 hits the button, moved up to 50.
  h.tap(50, 50);
  EXPECT_EQ(releases, 1);
}

TEST_F(ScrollFixture, AFlickGlidesOnAndBothEndsBounceBack) {
  h.drag({{50, 190}, {50, 170}, {50, 150}, {50, 130}}, 16);  // fast: 60 units in 48 ms
  // The position at release is kept to separate the drag itself from the glide that follows.
  double atRelease = list->scrollPosition();
  h.advance(1000);
  EXPECT_LT(list->scrollPosition(), atRelease - 50);  // momentum carried it further
  // Momentum may not carry the content past its end.
  EXPECT_GE(list->scrollPosition(), list->minPosition());
  EXPECT_FALSE(list->isMoving());

  // Pulled down past the start, it springs back to 0.
  list->scrollToPosition(0);
  // The 200 ms steps make this pull slow. The finger moves down by 80 from the start position,
  // which leaves the content beyond 0 until it springs back.
  h.drag({{50, 20}, {50, 60}, {50, 100}}, 200);
  EXPECT_GT(list->scrollPosition(), 0);
  h.advance(1000);
  // The tolerance is tiny because the bounce must land on the limit itself, not just close to it.
  EXPECT_NEAR(list->scrollPosition(), 0, 1e-9);
  // Pushed past the end, it springs back to the end.
  list->scrollToPosition(-800);
  // At -800 the end is already reached, so pushing up by another 80 goes past it.
  h.drag({{50, 190}, {50, 150}, {50, 110}}, 200);
  EXPECT_LT(list->scrollPosition(), -800);
  h.advance(1000);
  EXPECT_NEAR(list->scrollPosition(), -800, 1e-9);
}

TEST(ScrollView, AHorizontalViewScrollsSidewaysOnly) {
  Harness h;
  ScrollViewOptions o;
  o.left = 20;
  o.top = 40;
  o.width = 300;
  o.height = 200;
  // Six cards at a spacing of 147 make 882 units of content in a view 300 wide.
  o.scrollWidth = 147 * 6;
  o.axis = ScrollAxis::Horizontal;
  auto row = ScrollView::create(o);
  h.stage().scenes()->insert(row);
  int taps = 0;
  auto card = Rect::create(140, 180);
  // The second card spans 147 to 294 including its gap, so its centre is 294 - 73.5 = 220.5.
  card->x = 147 * 2 - 73.5;  // the second card
  card->y = 100;
  // The comma expression counts the tap and then returns true.
  card->addTapListener([&](TapEvent&) { return ++taps, true; });
  row->insert(card);
  // The finger moves from x 300 to 200 and strays up to 40 units vertically on the way. The
  // sideways part must scroll by -100, and the content's y must stay at 0.
  h.drag({{300, 140}, {260, 180}, {220, 100}, {200, 140}}, 200);
  h.advance(1000);
  EXPECT_NEAR(row->scrollPosition(), -100, 0.5);
  EXPECT_EQ(row->content()->y, 0);
  // The view's left edge at 20, plus 220.5, minus the 100 scrolled gives x 140.5. Its top at 40
  // plus the card's y of 100 gives 140.
  h.tap(20 + 220.5 - 100, 140);  // the card's middle, where it stands now
  EXPECT_EQ(taps, 1);
}

TEST_F(ScrollFixture, ADragStartingOnAButtonScrollsAndCancelsThePress) {
  // The drag starts at the centre of the button, at content y 150, so the button gets the touch
  // first. Once it turns into a scroll the button has to give the touch up, or lifting the finger
  // could count as a release.
  h.drag({{50, 150}, {50, 130}, {50, 100}, {50, 60}}, 200);
  h.advance(1000);
  EXPECT_EQ(releases, 0);
  EXPECT_LT(list->scrollPosition(), -50);
}

}  // namespace
