/*
 * Turns a step number into an on-screen lesson and packs the sixteen lessons into records for the
 * coach-mark runner. When the runner calls a record's loadTutLayout, layoutFor works out positions
 * as plain data and build turns them into display objects, so the geometry can change without
 * touching the listeners. The hole and the skip button share one done flag, and the arrow's
 * animation shares a run object with whatever ends the step. Whichever control acts first sets the
 * flag, stops the arrow and then moves on or removes the group.
 */
#include "datatables/tutorials.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "datas/cardGrid.h"
#include "dbManager.h"
#include "platform/display/Display.h"
#include "platform/system/Screen.h"
#include "platform/time/Transition.h"
#include "platform/widgets/Button.h"

namespace datatables {
namespace {

using commonFunctions::TutorialStep;
using platform::GroupPtr;

// Sizes kTargets and bounds both makeSteps and the SKIP ALL loop; a larger count also needs a
// matching case in layoutFor and a name in kTargets.
constexpr int kStepCount = 16;
constexpr double kPi = 3.14159265358979323846;
const char* const kArrow = "media/tutorials/arrow.png";

// Left, top, width and height. Layouts are easier to write from edges, while the display calls
// take centres, hence cx and cy: a box at left 60 and 70 wide is placed at x 95.
struct Box {
  double l = 0, t = 0, w = 0, h = 0;
  double cx() const { return l + w / 2; }
  double cy() const { return t + h / 2; }
};

// TouchBegan ends the step at the press, Tap only once the press has become a tap. Drag steps need
// the former, since a drag never completes as a tap.
enum class Trigger { Tap, TouchBegan };
// Next leaves the parent group standing and hands control to onNext; the other two remove it, and
// Close does so without calling resume.
enum class Ending { Next, Resume, Close };

// x and y count only while drag is false, endX and endY only while it is true.
struct ArrowSpec {
  bool drag = false;
  double x = 0, y = 0;        // the pointing arrow's place (the drag arrow starts at the hole's centre)
  double rotation = 0;        // degrees, clockwise; 0 points right
  double endX = 0, endY = 0;  // where the drag arrow goes
};

// The defaults describe a tapped step that walls off the screen and leads to the next one; a case
// in layoutFor sets just what differs.
struct Layout {
  std::string text;
  Box hole;
  bool blockers = true;
  ArrowSpec arrow;
  double boxX = 0, boxY = 0;
  Trigger trigger = Trigger::Tap;
  Ending ending = Ending::Next;
};

// The running arrow animation; stopping it ends every transition of the loop.
struct ArrowRun {
  // Holds the phase running now. The drag loop replaces it at every phase change, so cancelling it
  // stops whichever phase is under way.
  platform::Transition current;
  bool stopped = false;
  void stop() {
    // Set before the cancel, so a completion callback that still runs finds the flag and starts
    // nothing new.
    stopped = true;
    current.cancel();
  }
};

double W() {
  return platform::screen().contentWidth;
}
double H() {
  return platform::screen().contentHeight;
}

// Swings the arrow 20 units along its own heading and back. With y growing downwards, rotation 0
// moves it right and 90 moves it down: step 1's arrow travels between w - 100 and w - 80.
void startPointing(const platform::ImagePtr& arrow, const std::shared_ptr<ArrowRun>& run) {
  const double rad = arrow->rotation * kPi / 180;
  platform::TweenParams p;
  p.x = arrow->x + 20 * std::cos(rad);
  p.y = arrow->y + 20 * std::sin(rad);
  p.time = 500;
  p.iterations = 0;
  p.backAndForth = true;
  run->current = platform::transition::to(arrow, std::move(p));
}

// Plays one round and starts the next from the last callback: 500 ms wait, 600 ms move, 300 ms
// hold, 500 ms fade, so 1.9 seconds a round. The image is held weakly so that the animation does
// not keep a removed arrow alive.
void dragLoop(const std::weak_ptr<platform::Image>& weak, const std::shared_ptr<ArrowRun>& run, double sx,
              double sy, double ex, double ey) {
  auto arrow = weak.lock();
  if (!arrow || run->stopped) return;
  arrow->x = sx;
  arrow->y = sy;
  // The previous round ended with the arrow faded to 0, so without this it would stay invisible
  // from the second round on.
  arrow->alpha = 1;
  platform::TweenParams move;
  move.x = ex;
  move.y = ey;
  move.delay = 500;
  move.time = 600;
  move.onComplete = [weak, run, sx, sy, ex, ey] {
    auto a = weak.lock();
    // The step may have ended during the move; starting the fade then would revive an animation
    // already stopped.
    if (!a || run->stopped) return;
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.delay = 300;
    fade.time = 500;
    fade.onComplete = [weak, run, sx, sy, ex, ey] { dragLoop(weak, run, sx, sy, ex, ey); };
    run->current = platform::transition::to(a, std::move(fade));
  };
  run->current = platform::transition::to(arrow, std::move(move));
}

// Builds one step from its layout into a group of its own inside `parent`.
void build(const Layout& L, const GroupPtr& parent, std::function<void()> onNext,
           std::function<void()> resume, dbManager& store) {
  auto group = platform::display::newGroup();
  group->name = "tutStep";
  auto run = std::make_shared<ArrowRun>();
  // Weak because the listeners live inside this parent: a strong pointer in them would make the
  // group own itself and never be freed.
  std::weak_ptr<platform::Group> weakParent = parent;

  // What the step does when it ends.
  auto finish = [run, weakParent, onNext, resume](Ending how) {
    run->stop();
    if (how == Ending::Next) {
      if (onNext) onNext();
      return;
    }
    // Removes the group handed in by the caller, not just the inner one, so anything else placed
    // in it goes too.
    if (auto p = weakParent.lock()) p->removeSelf();
    if (how == Ending::Resume && resume) resume();
  };

  // 1. the hole: invisible, answers, and lets the tap or touch go on to the control under it
  auto hole = platform::display::newRect(group, L.hole.cx(), L.hole.cy(), L.hole.w, L.hole.h);
  hole->name = "tutTarget";
  hole->setFillColor(255, 255, 255, 1);
  // With a fill alpha of 1 out of 255 there is next to nothing to see, so hit testing is asked for
  // explicitly.
  hole->isHitTestable = true;
  // Shared by the hole's listener and the skip button, so the step ends once even if both are hit
  // or the hole is hit twice.
  auto done = std::make_shared<bool>(false);
  const Ending ending = L.ending;
  if (L.trigger == Trigger::Tap) {
    hole->addTapListener([finish, done, ending](platform::TapEvent&) {
      // The flag is set before finish runs, because finish calls out to the host and a second
      // event arriving meanwhile must find the step already over.
      if (!*done) {
        *done = true;
        finish(ending);
      }
      return false;
    });
  } else {
    hole->addTouchListener([finish, done, ending](platform::TouchEvent& e) {
      if (e.phase == "began" && !*done) {
        *done = true;
        finish(ending);
      }
      return false;
    });
  }

  // 2. the blockers around the hole take every tap and touch
  if (L.blockers) {
    const double w = W(), h = H();
    const Box b = L.hole;
    // Top and bottom strips span the full width, left and right ones just the hole's height, so
    // the four never overlap the hole. On a 480 by 320 screen, step 11's hole {60, 90, 70, 20}
    // gives a top strip 90 high, a left part 60 wide, a right part 350 wide from x 130, and a
    // bottom strip 210 high from y 110.
    const Box parts[] = {{0, 0, w, b.t},
                         {0, b.t, b.l, b.h},
                         {b.l + b.w, b.t, w - b.l - b.w, b.h},
                         {0, b.t + b.h, w, h - b.t - b.h}};
    for (const Box& p : parts) {
      // A hole touching or crossing the screen's edge leaves nothing on that side: step 1's tablet
      // hole starts at w - 75 and is 80 wide, so the right part would be -5 wide.
      if (p.w <= 0 || p.h <= 0) continue;
      auto r = platform::display::newRect(group, p.cx(), p.cy(), p.w, p.h);
      r->name = "tutBlocker";
      r->setFillColor(25, 123, 255, 1);
      r->isHitTestable = true;
      // Returning true consumes the event, where the hole's false lets it through.
      r->addTouchListener([](platform::TouchEvent&) { return true; });
      r->addTapListener([](platform::TapEvent&) { return true; });
    }
  }

  // 3. the arrow; plain transitions, so it keeps moving while the day is paused
  if (L.arrow.drag) {
    auto arrow = platform::display::newImage(group, kArrow, L.hole.cx(), L.hole.cy(), 54, 55);
    arrow->name = "tutArrow";
    // Turns the picture only; the path comes from endX and endY, so the two must be kept in
    // agreement by hand. Step 5 has rotation 90 and moves straight down from h - 95 to h - 35.
    arrow->rotation = L.arrow.rotation;
    dragLoop(arrow, run, L.hole.cx(), L.hole.cy(), L.arrow.endX, L.arrow.endY);
  } else {
    auto arrow = platform::display::newImage(group, kArrow, L.arrow.x, L.arrow.y, 36, 36.7);
    arrow->name = "tutArrow";
    arrow->rotation = L.arrow.rotation;
    startPointing(arrow, run);
  }

  // 4. the message box and its "SKIP ALL" button
  auto box = platform::display::newImage(group, "media/tutorials/box.png", L.boxX, L.boxY, 255, 105);
  box->name = "tutBox";
  platform::TextOptions to;
  to.text = L.text;
  to.font = hoboFont;
  to.fontSize = 16;
  // Leaves 15 units on either side within the box's 255.
  to.width = 225;
  to.align = platform::TextAlign::Center;
  auto text = platform::display::newText(group, to, L.boxX, L.boxY);
  text->name = "tutText";
  text->setFillColor(0, 0, 0);

  platform::ButtonOptions bo;
  bo.id = "tutSkipAll";
  bo.defaultFile = "media/tutorials/button.png";
  bo.width = 70;
  bo.height = 25;
  bo.label = "SKIP ALL";
  bo.font = hoboFont;
  bo.fontSize = 9;
  bo.labelColorDefault = {255, 255, 255, 255};
  bo.labelColorOver = {100, 100, 100, 255};
  // A plain pointer, so the store must outlive the button.
  dbManager* st = &store;
  bo.onRelease = [run, weakParent, resume, st, done](platform::TouchEvent&) {
    if (*done) return;
    *done = true;
    // Marks the whole list, including steps not reached yet, and does so before resume lets the
    // host go on.
    for (int id = 1; id <= kStepCount; ++id) st->setTutorialRan(id);
    logEvent("Skip Tutorial");
    run->stop();
    if (auto p = weakParent.lock()) p->removeSelf();
    if (resume) resume();
  };
  auto skip = platform::Button::create(bo);
  // Tucks the button into the box's lower right corner: 127.5 - 35 - 82.5 leaves 10 units at the
  // right, and 52.5 - 12.5 - 29.5 leaves 10.5 at the bottom.
  skip->x = L.boxX + 82.5;
  skip->y = L.boxY + 29.5;
  group->insert(skip);

  // The finished group goes in last, so the parent never holds a half-built step.
  parent->insert(group);
}

// Looks up a translated message by key. Steps 13 and 16 bypass it with fixed English texts.
std::string text(const char* key) {
  return commonFunctions::i18n(key);
}

// The layouts, worked out when the step is shown (screen size, edition).
Layout layoutFor(int id, const platform::ValueMap& params) {
  const double w = W(), h = H();
  const bool hd = isHD;
  const bool japan = config::settings().japan_version;
  // Within a case the hole must be set first, since many arrows and boxes are placed from its
  // centre.
  Layout L;
  auto pointing = [](double x, double y, double rotation) {
    ArrowSpec a;
    a.x = x;
    a.y = y;
    a.rotation = rotation;
    return a;
  };
  auto dragging = [](double rotation, double ex, double ey) {
    ArrowSpec a;
    a.drag = true;
    a.rotation = rotation;
    a.endX = ex;
    a.endY = ey;
    return a;
  };
  switch (id) {
    case 1:
      L.text = text("tapdough");
      L.hole = hd ? Box{w - 75, h - 120, 80, 70} : Box{w - 70, h - 100, 70, 55};
      L.arrow = pointing(w - 100, h - 85, 0);
      L.boxX = w - 250, L.boxY = h - 70;
      break;
    case 2:
      L.text = text("tapchampham");
      L.hole = hd ? Box{50, h - 160, 50, 50} : Box{65, 165, 60, 60};
      L.arrow = pointing(160, L.hole.cy(), 180);
      L.boxX = 300, L.boxY = L.hole.cy();
      break;
    case 3:
      L.text = text("tappineapple");
      L.hole = hd ? Box{0, h - 160, 50, 50} : Box{0, 165, 60, 60};
      L.arrow = pointing(100, L.hole.cy(), 180);
      L.boxX = 240, L.boxY = L.hole.cy();
      break;
    case 4:
      L.text = text("tapcheese");
      L.hole = hd ? Box{w - 75, h - 170, 80, 60} : Box{w - 70, h - 160, 60, 60};
      L.arrow = pointing(w - 100, L.hole.cy(), 0);
      L.boxX = w - 250, L.boxY = L.hole.cy();
      break;
    case 5:
      L.text = text("dragtooven");
      L.hole = {w / 2 + 20, h - 150, 130, 110};
      L.arrow = dragging(90, L.hole.cx(), h - 35);
      L.boxX = w - 260, L.boxY = h - 220;
      // The touch that ends the lesson also passes through the hole, so the player's first drag
      // can already move the pizza instead of having to be repeated.
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Resume;
      break;
    case 6:
      L.text = text("waittocook");
      L.hole = hd ? Box{0, h - 155, 50, 50} : Box{w / 2 + 20, h - 80, 60, 60};
      L.arrow = pointing(L.hole.cx() - 50, L.hole.cy() - 20, 45);
      L.boxX = L.hole.cx() - 90, L.boxY = L.hole.cy() - 120;
      L.ending = Ending::Resume;
      break;
    case 7:
      L.text = text("dragpizza");
      L.hole = {w - 235, h - 155, 155, 120};
      L.arrow = dragging(225, 60, h - 220);
      L.boxX = 320, L.boxY = 100;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Resume;
      break;
    case 8:
      L.text = text("dragwine");
      L.hole = {w / 2 - 40, h - 155, 60, 60};
      L.arrow = dragging(225, 60, h - 220);
      L.boxX = 320, L.boxY = 100;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Resume;
      break;
    case 9:
      // Over the store button, which sits further right in the Japanese edition.
      L.text = text("tapstore");
      L.hole = japan ? Box{w - 85, 0, 40, 40} : Box{w - 125, 0, 40, 40};
      L.arrow = pointing(L.hole.cx(), 70, 270);
      L.boxX = 350, L.boxY = 140;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Resume;
      break;
    case 10: {
      // Over the pepperoni card: the third of the toppings sorted by price, wherever the shop
      // lays that slot out on this device. The message goes below the card, where it fits on the
      // screen, and stays within the screen's width.
      const platform::Vec2 card = cardGrid::centre(2);
      L.text = text("buypepperoni");
      L.hole = {card.x - 50, card.y - 40, 100, 80};
      L.arrow = pointing(L.hole.cx(), L.hole.cy() - 40, 90);
      // 127.5 is half the message box's width. At w = 480 the centre stays between 127.5 and
      // 352.5, so a card at x 60 gets its box at 127.5. The clamp needs a screen at least 255
      // wide, or its bounds would cross.
      L.boxX = std::clamp(L.hole.cx(), 127.5, w - 127.5), L.boxY = L.hole.cy() + 120;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Close;
      break;
    }
    case 11:
      L.text = text("notenoughcoin");
      L.hole = {60, 90, 70, 20};
      L.arrow = pointing(170, 100, 180);
      L.boxX = 320, L.boxY = 100;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Close;
      break;
    case 12:
      L.text = text("posttogetreward");
      L.hole = {440, 5, 35, 80};
      L.arrow = pointing(400, 50, 0);
      L.boxX = 250, L.boxY = 60;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Close;
      break;
    case 13: {
      // The one step placed from the caller's params, which must carry sensorX, sensorY and angle.
      // The hole is the 80 by 80 square standing on that point.
      const double sx = params.number("sensorX"), sy = params.number("sensorY");
      L.text = "Tag your friends!";
      L.hole = {sx - 40, sy - 80, 80, 80};
      // Nothing is walled off here, so the rest of the screen keeps answering while the step
      // shows.
      L.blockers = false;
      L.arrow = pointing(sx, sy + 50, params.number("angle"));
      L.boxX = sx, L.boxY = sy + 120;
      // Near an edge the box moves inwards by half its width, which puts its outer edge on the
      // customer's x: with sx at 100 the centre becomes 227.5 and the left edge 100.
      if (L.boxX < 127.5)
        L.boxX += 127.5;
      else if (L.boxX > w - 127.5)
        L.boxX -= 127.5;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Close;
      break;
    }
    case 14:
      L.text = text("taprecipe");
      L.hole = {w - 40, 5, 35, 35};
      L.arrow = pointing(w - 50, 80, -45);
      L.boxX = w - 200, L.boxY = h / 2;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Close;
      break;
    case 15:
      L.text = text("taphint");
      L.hole = {w - 60, h - 155, 60, 50};
      L.arrow = pointing(w - 110, h - 170, 45);
      L.boxX = w - 260, L.boxY = h - 220;
      break;
    case 16:
      L.text = "Wrong pizza? Trash them...";
      L.hole = {w - 235, h - 155, 155, 120};
      L.arrow = dragging(45, w - 40, h - 30);
      L.boxX = 320, L.boxY = 100;
      L.trigger = Trigger::TouchBegan, L.ending = Ending::Resume;
      break;
    // An id without a case gets an empty hole at the corner, and the bottom blocker then covers
    // the whole screen, leaving just SKIP ALL to press.
    default:
      break;
  }
  return L;
}

// What each hole lies over. The first day's toppings, side dish and pizza are the starting ones.
// Steps that no caller shows name what their fixed boxes lie over on every screen: step 6 the
// desk, step 11 the shop's picture, step 12 the shop's roof, step 13 the customer it is placed on.
const char* const kTargets[kStepCount] = {
    "dough",               // 1
    "ham-champagne",       // 2
    "pineapple",           // 3
    "cheese",              // 4
    "prepPanPizzaGroup",   // 5: the pizza on the pan
    "chefTable",           // 6
    "prepPanPizzaGroup",   // 7: the baked pizza
    "wine1",               // 8
    "storeBtn",            // 9
    "card.ingredient_14",  // 10: the pepperoni card
    "shopBackground",      // 11
    "roof",                // 12
    "customer",            // 13
    "pauseBtn",            // 14
    "cheese",              // 15
    "prepPanPizzaGroup",   // 16: the pizza to throw away
};

std::vector<TutorialStep> makeSteps() {
  std::vector<TutorialStep> list;
  for (int id = 1; id <= kStepCount; ++id) {
    TutorialStep s;
    s.id = id;
    // The name is a label beside the layout and places nothing: moving a control means changing
    // its hole in layoutFor as well.
    s.target = kTargets[id - 1];
    s.loadTutLayout = [id](const GroupPtr& group, std::function<void()> onNext, std::function<void()> resume,
                           dbManager& store, const platform::ValueMap& params) {
      // Without a group nothing is built and neither callback runs.
      if (!group) return;
      build(layoutFor(id, params), group, std::move(onNext), std::move(resume), store);
    };
    list.push_back(std::move(s));
  }
  return list;
}

}  // namespace

// Built on the first call and kept for the program's life, so callers may hold on to the
// reference.
const std::vector<commonFunctions::TutorialStep>& tutorials() {
  static const std::vector<TutorialStep> steps = makeSteps();
  return steps;
}

void registerTutorials() {
  commonFunctions::setTutorialSteps(tutorials());
}

}  // namespace datatables
