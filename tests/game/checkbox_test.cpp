/*
 * Drives the checkbox with simulated touches on a 480x320 Android screen and reads its state back
 * as the list of visible pictures. The fixture puts a box at (100, 100), the same point that
 * press() touches and release() uses by default, so a test has to place its box before it touches.
 * From there the tests follow picture choice, flipping, the change listener and whether a release
 * travels on to what lies underneath.
 */
#include "vendors/checkbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/content.h"
#include "platform/display/Shapes.h"
#include "platform/testing/Harness.h"

namespace {

using vendors::checkbox::CheckboxOptions;
using vendors::checkbox::CheckboxPtr;

// The values are the indexes given to picture(), so their order must match the box's own
// numbering. Each pressed form follows its plain form: kOff is 4 and kOffOver is 5.
enum { kOn, kOnOver, kOnDisabled, kOnDisabledOver, kOff, kOffOver, kOffDisabled, kOffDisabledOver };

// The pictures on show, by index.
std::vector<int> shown(const CheckboxPtr& box) {
  std::vector<int> out;
  for (int i = 0; i < 8; ++i)
    if (box->picture(i)->isVisible) out.push_back(i);
  return out;
}

class CheckboxTest : public ::testing::Test {
 protected:
  CheckboxTest() : h_("android-480x320", config::contentFor) {}

  CheckboxPtr place(CheckboxOptions options) {
    auto box = vendors::checkbox::newCheckbox(options);
    box->x = 100;
    box->y = 100;
    h_.stage().scenes()->insert(box);
    return box;
  }
  void press() { h_.touch("began", 100, 100); }
  void release(double x = 100) { h_.touch("ended", x, 100); }

  platform::testing::Harness h_;
};

TEST_F(CheckboxTest, DefaultPicturesAndEmptyOptionsCountAsNotGiven) {
  CheckboxOptions o;
  o.checkOffSrc = "";
  o.checkOnSrc = "media/custom/on.png";
  o.value = std::string("");
  auto box = place(o);
  ASSERT_EQ(box->numChildren(), 8u);
  EXPECT_EQ(box->picture(kOn)->path(), "media/custom/on.png");
  EXPECT_EQ(box->picture(kOff)->path(), "media/checkbox/btn_check_off.png");
  EXPECT_EQ(box->picture(kOffDisabledOver)->path(), "media/checkbox/btn_check_off_disable_focused.png");
  EXPECT_FALSE(box->value.has_value());
  EXPECT_EQ(shown(box), std::vector<int>{kOff});
}

TEST_F(CheckboxTest, PressShowsThePressedFormAndReleaseFlips) {
  std::vector<std::string> changes;
  CheckboxOptions o;
  o.isChecked = true;
  o.checkBoxId = "friend-7";
  o.onChange = [&](const std::string& id) {
    changes.push_back(id);
    return true;
  };
  auto box = place(o);
  EXPECT_EQ(shown(box), std::vector<int>{kOn});
  press();
  // The pressed picture joins the plain one instead of replacing it, so indexes 0 and 1 are both
  // visible.
  EXPECT_EQ(shown(box), (std::vector<int>{kOn, kOnOver}));
  release();
  EXPECT_FALSE(box->isChecked);
  EXPECT_EQ(shown(box), std::vector<int>{kOff});
  press();
  release();
  EXPECT_TRUE(box->isChecked);
  EXPECT_EQ(changes, (std::vector<std::string>{"friend-7", "friend-7"}));
}

TEST_F(CheckboxTest, ADisabledBoxNeverChangesButStillReports) {
  int changes = 0;
  CheckboxOptions o;
  o.isEnabled = false;
  o.onChange = [&](const std::string&) {
    ++changes;
    return true;
  };
  auto box = place(o);
  EXPECT_EQ(shown(box), std::vector<int>{kOffDisabled});
  press();
  EXPECT_EQ(shown(box), (std::vector<int>{kOffDisabled, kOffDisabledOver}));
  release();
  EXPECT_FALSE(box->isChecked);
  EXPECT_EQ(shown(box), std::vector<int>{kOffDisabled});
  // The listener runs once for the release although isChecked stayed false, so a call to it does
  // not prove a flip.
  EXPECT_EQ(changes, 1);
}

TEST_F(CheckboxTest, AMoveHidesThePressAndAReleaseOutsideChangesNothing) {
  auto box = place({});
  press();
  h_.touch("moved", 102, 100);
  EXPECT_EQ(shown(box), std::vector<int>{kOff});
  release(400);  // far from the box: it hears nothing
  EXPECT_FALSE(box->isChecked);
}

TEST_F(CheckboxTest, OnChangeDecidesWhetherTheReleaseGoesOnBelow) {
  int below = 0;
  auto under = platform::Rect::create(200, 200);
  under->x = 100;
  under->y = 100;
  under->addTouchListener([&](platform::TouchEvent& e) {
    if (e.phase == "ended") ++below;
    return true;
  });
  h_.stage().scenes()->insert(under);

  struct Case {
    bool hasListener;
    bool result;
    int below;
  };
  // A listener's result decides: true keeps the release from the rectangle, false lets it through.
  // Without a listener the box keeps it.
  const Case cases[] = {{true, true, 0}, {true, false, 1}, {false, false, 0}};
  for (const auto& c : cases) {
    below = 0;
    CheckboxOptions o;
    if (c.hasListener) o.onChange = [r = c.result](const std::string&) { return r; };
    auto box = place(o);
    press();
    release();
    EXPECT_EQ(below, c.below) << c.hasListener << c.result;
    EXPECT_TRUE(box->isChecked);
    // A box left in place would lie under the next one. In the second case the first box, whose
    // listener returns true, would then take the release before the rectangle.
    box->removeSelf();
  }
}

}  // namespace
