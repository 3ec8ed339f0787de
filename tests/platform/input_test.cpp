/*
 * Sends touches and keys through the harness or the engine and records who hears them. A touch
 * goes from the topmost object down until a listener returns true, then to the runtime listeners,
 * unless focus has tied it to one object. The tests also cover taps, blocking, and the mapping
 * from window pixels to content units. Listeners write into local vectors by reference, so those
 * must outlive the touches sent.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/display/Display.h"
#include "platform/input/Touches.h"
#include "platform/render/Engine.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "support/ContentArea.h"

using namespace platform;
using platform::testing::Harness;

namespace {
using testsupport::area;

// Three overlapping squares, bottom to top: A in the scenes layer, B in a group above it, C on top.
struct Stack {
  std::vector<std::string> heard;
  std::map<std::string, bool> consumes;
  std::shared_ptr<Rect> a, b, c;
  GroupPtr groupB;

  // Rectangles are placed by their centre, so on both axes A covers 50 to 150, B 60 to 160 and C
  // 70 to 170. The point 130, 130 hits all three, while 55, 55 hits A alone.
  Stack() {
    auto layer = stage().scenes();
    a = display::newRect(layer, 100, 100, 100, 100);
    groupB = display::newGroup(layer);
    b = display::newRect(groupB, 110, 110, 100, 100);
    c = display::newRect(layer, 120, 120, 100, 100);
    listen(a, "A");
    listen(b, "B");
    listen(c, "C");
    // Returns false so that it never consumes. It is heard only when no object has taken the
    // touch, which makes "runtime" the mark of a touch that fell all the way through.
    Touches::addRuntimeListener([this](TouchEvent& e) {
      if (e.phase == "began") heard.push_back("runtime");
      return false;
    });
  }
  void listen(const DisplayObjectPtr& o, const std::string& name) {
    // Captures this, so the Stack must stay alive and unmoved while touches are sent.
    o->addTouchListener([this, name](TouchEvent& e) {
      if (e.phase == "began") heard.push_back(name);
      // Looked up at the time of the touch, so a test can fill the map after construction. A name
      // not in the map gets the default false and lets the touch fall through.
      return consumes[name];
    });
  }
};
}  // namespace

TEST(Touches, GoTopDownUntilAListenerConsumes) {
  struct Case {
    const char* what;
    std::map<std::string, bool> consumes;
    std::function<void(Stack&)> setup;
    double x, y;
    std::vector<std::string> expected;
  };
  // In the clip case the point 150, 150 lies inside B but beyond the clip's limit of 120, so B is
  // silent. It also lies exactly on A's corner, which still counts as a hit.
  const Case cases[] = {
      {"top consumes", {{"C", true}}, nullptr, 130, 130, {"C"}},
      {"falls through to the middle", {{"B", true}}, nullptr, 130, 130, {"C", "B"}},
      {"nobody consumes", {}, nullptr, 130, 130, {"C", "B", "A", "runtime"}},
      {"only what is under the point", {}, nullptr, 55, 55, {"A", "runtime"}},
      {"group hears after its children",
       {},
       [](Stack& s) { s.listen(s.groupB, "groupB"); },
       130,
       130,
       {"C", "B", "groupB", "A", "runtime"}},
      {"invisible is skipped", {}, [](Stack& s) { s.c->isVisible = false; }, 130, 130, {"B", "A", "runtime"}},
      {"alpha 0 is skipped", {}, [](Stack& s) { s.c->alpha = 0; }, 130, 130, {"B", "A", "runtime"}},
      {"alpha 0 but hit-testable is not",
       {{"C", true}},
       [](Stack& s) {
         s.c->alpha = 0;
         s.c->isHitTestable = true;
       },
       130,
       130,
       {"C"}},
      {"clipped group hides its child outside the clip",
       {},
       [](Stack& s) { s.groupB->setClip(Bounds::of(60, 60, 120, 120)); },
       150,
       150,
       {"C", "A", "runtime"}},
      {"moved to the back", {}, [](Stack& s) { s.c->toBack(); }, 130, 130, {"B", "A", "C", "runtime"}},
  };
  for (auto& c : cases) {
    // A new harness for each case, so that listeners and objects of the previous case are not
    // heard again.
    Harness h("iphone4", area(320, 480));
    Stack s;
    s.consumes = c.consumes;
    // A nullptr in the table makes an empty std::function, and calling one throws, hence the test
    // first.
    if (c.setup) c.setup(s);
    h.touch("began", c.x, c.y);
    // Lifts the finger so that the touch is complete. The listeners record "began" only, so this
    // adds nothing to the list.
    h.touch("ended", c.x, c.y);
    EXPECT_EQ(s.heard, c.expected) << c.what;
  }
}

TEST(Touches, FocusSendsEveryLaterPhaseToTheFocusedObject) {
  Harness h("iphone4", area(320, 480));
  auto layer = stage().scenes();
  auto dragged = display::newRect(layer, 50, 50, 40, 40);
  auto other = display::newRect(layer, 300, 200, 100, 100);
  std::vector<std::string> draggedHeard, otherHeard;
  dragged->addTouchListener([&](TouchEvent& e) {
    draggedHeard.push_back(e.phase);
    // Without focus the later phases would go by position and reach the other rectangle once the
    // finger is over it.
    if (e.phase == "began") stage().setFocus(e.target);
    if (e.phase == "moved") {
      // The start point stays where the finger went down, however far it has moved since.
      EXPECT_EQ(e.xStart, 50);
      EXPECT_EQ(e.yStart, 50);
      EXPECT_EQ(e.target, dragged);
    }
    return true;
  });
  other->addTouchListener([&](TouchEvent& e) {
    otherHeard.push_back(e.phase);
    return true;
  });
  // Dragged onto the other object: the focused one still hears it all.
  h.drag({{50, 50}, {150, 120}, {300, 200}});
  // The first point gives "began", each of the other two "moved", and lifting at the last one
  // "ended".
  EXPECT_EQ(draggedHeard, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
  EXPECT_TRUE(otherHeard.empty());
  // The focus ended with its touch: a new touch goes by position again.
  h.tap(300, 200);
  EXPECT_EQ(otherHeard, (std::vector<std::string>{"began", "ended"}));

  // A focused object removed mid-drag takes no more phases, and nothing crashes.
  draggedHeard.clear();
  h.touch("began", 50, 50);
  dragged->removeSelf();
  h.touch("moved", 60, 60);
  h.touch("ended", 60, 60);
  EXPECT_EQ(draggedHeard, (std::vector<std::string>{"began"}));
  // Removal also clears the focus of touch 0, so the next touch is not sent to an object that has
  // left the tree.
  EXPECT_EQ(Touches::focus(0), nullptr);

  // Touches blocked mid-drag (a scene change starts): the drag ends as cancelled, nothing else.
  auto third = display::newRect(layer, 50, 50, 40, 40);
  std::vector<std::string> thirdHeard;
  third->addTouchListener([&](TouchEvent& e) {
    thirdHeard.push_back(e.phase);
    if (e.phase == "began") stage().setFocus(e.target);
    return true;
  });
  h.touch("began", 50, 50);
  // Blocking itself cancels the running drag. The "moved" and "ended" that follow are swallowed,
  // and unblocking does not bring them back.
  Touches::setBlocked(true);
  h.touch("moved", 70, 70);
  h.touch("ended", 70, 70);
  Touches::setBlocked(false);
  EXPECT_EQ(thirdHeard, (std::vector<std::string>{"began", "cancelled"}));
  EXPECT_EQ(Touches::focus(0), nullptr);
}

TEST(Touches, TapsComeWhenAFingerEndsNearWhereItBegan) {
  Harness h("iphone4", area(320, 480));
  auto button = display::newRect(stage().scenes(), 100, 100, 80, 80);
  int taps = 0;
  button->addTapListener([&](TapEvent& e) {
    ++taps;
    EXPECT_EQ(e.target, button);
    return true;
  });
  h.tap(100, 100);
  EXPECT_EQ(taps, 1);
  // The finger ends 5 and 6 units from its start, about 7.8 in all, which is within the tolerance.
  h.drag({{90, 90}, {95, 96}});  // a small wobble is still a tap
  EXPECT_EQ(taps, 2);
  // Both ends lie inside the button, which covers 60 to 140, so it is the distance of about 85
  // units that rules the tap out.
  h.drag({{70, 70}, {130, 130}});  // a real drag is not
  EXPECT_EQ(taps, 2);
  EXPECT_TRUE(h.tap(button));
  EXPECT_EQ(taps, 3);
  Touches::setBlocked(true);
  h.tap(100, 100);
  Touches::setBlocked(false);
  EXPECT_EQ(taps, 3);
}

TEST(Touches, WindowPixelsMapToContentUnitsUnderTheLetterbox) {
  struct Case {
    const char* device;
    ContentConfig config;
    double scale, originX, originY, actualW, actualH;
  };
  // The scale is the smaller of the two pixel-to-content ratios, and the space left over is split
  // between two sides. For the ipad, 1024 / 480 = 2.133 is below 768 / 320 = 2.4, so the content
  // is 682.67 pixels high. Of the 85.33 left, half is 42.67 pixels or 20 units: the origin is -20
  // and the visible height 360.
  const Case cases[] = {
      // 960 x 640 fits 480 x 320 exactly.
      {"iphone4", area(320, 480), 2, 0, 0, 480, 320},
      // 1136 x 640 on 480 x 320: strips of 88 pixels left and right.
      {"iphone5", area(320, 480), 2, -44, 0, 568, 320},
      // 1024 x 768 on 480 x 320: strips above and below.
      {"ipad", area(320, 480), 1024.0 / 480, 0, -(768 - 320 * 1024.0 / 480) / 2 / (1024.0 / 480), 480, 360},
      // 1280 x 720 on 568 x 320: a sliver each side.
      {"android-1280x720", area(320, 568), 2.25, -(1280 - 568 * 2.25) / 2 / 2.25, 0, 1280 / 2.25, 320},
      // 480 x 320 on 512 x 320: shrunk, with strips above and below.
      {"android-480x320", area(320, 512), 480.0 / 512, 0, -(320 - 320 * 480.0 / 512) / 2 / (480.0 / 512), 512,
       320 / (480.0 / 512)},
  };
  for (auto& c : cases) {
    Harness h(c.device, c.config);
    const Screen& s = screen();
    EXPECT_NEAR(s.contentScale, c.scale, 1e-9) << c.device;
    EXPECT_NEAR(s.screenOriginX, c.originX, 1e-9) << c.device;
    EXPECT_NEAR(s.screenOriginY, c.originY, 1e-9) << c.device;
    EXPECT_NEAR(s.actualContentWidth, c.actualW, 1e-9) << c.device;
    EXPECT_NEAR(s.actualContentHeight, c.actualH, 1e-9) << c.device;

    std::vector<Vec2> seen;
    Touches::addRuntimeListener([&](TouchEvent& e) {
      seen.push_back({e.x, e.y});
      return true;
    });
    // The output's corners and centre, as the window would report them.
    double pw = s.pixelWidth, ph = s.pixelHeight;
    // A pixel maps to pixel / scale + origin. On the iphone5 case pixel 0 gives -44, pixel 1136
    // gives 568 - 44 = 524, and the middle gives 284 - 44 = 240, half the content width.
    Engine::injectTouch("began", 0, 0);
    Engine::injectTouch("moved", pw, ph);
    Engine::injectTouch("ended", pw / 2, ph / 2);
    ASSERT_EQ(seen.size(), 3u) << c.device;
    EXPECT_NEAR(seen[0].x, c.originX, 1e-9) << c.device;
    EXPECT_NEAR(seen[0].y, c.originY, 1e-9) << c.device;
    EXPECT_NEAR(seen[1].x, c.originX + c.actualW, 1e-9) << c.device;
    EXPECT_NEAR(seen[1].y, c.originY + c.actualH, 1e-9) << c.device;
    EXPECT_NEAR(seen[2].x, s.contentWidth / 2, 1e-9) << c.device;
    EXPECT_NEAR(seen[2].y, s.contentHeight / 2, 1e-9) << c.device;
  }
}

TEST(Keys, BackGoesToTheNewestListenerFirstUntilOneTakesIt) {
  Harness h;
  std::vector<std::string> heard;
  Keys::addListener([&](const KeyEvent& e) {
    heard.push_back("old " + e.keyName + " " + e.phase);
    return true;
  });
  int newer = Keys::addListener([&](const KeyEvent& e) {
    heard.push_back("new " + e.keyName + " " + e.phase);
    // Takes the press but not the release, so the "up" of the same key goes on to the older
    // listener.
    return e.phase == "down";
  });
  EXPECT_TRUE(h.pressBack());
  EXPECT_EQ(heard, (std::vector<std::string>{"new back down", "new back up", "old back up"}));
  heard.clear();
  Keys::removeListener(newer);
  Engine::injectKey("back", "down");
  EXPECT_EQ(heard, (std::vector<std::string>{"old back down"}));
}
