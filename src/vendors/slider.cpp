/*
 * Moves a group of pages sideways, with everything held in one shared state. A touch runs through
 * startDrag, the moves and endDrag, which picks a page and hands it to slideTo, as the arrow steps
 * do. The current page is worked out from the group's position when a slide finishes. init() has
 * to come before addSlide() and the steps, which do nothing without a slider.
 */
#include "vendors/slider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/input/Touches.h"
#include "platform/time/Transition.h"

namespace vendors::slider {
namespace {

constexpr double kStepSpeed = 1000;   // units per second for snaps and arrow steps
constexpr double kFlickSpeed = 500;   // a release faster than this turns the page
constexpr double kMinReleaseDt = 10;  // ms

struct State {
  platform::GroupPtr outer;
  platform::GroupPtr pages;
  std::vector<platform::DisplayObjectPtr> slides;
  double pageWidth = 0;
  int current = 1;
  bool dragging = false;
  double dragStartX = 0;
  double groupStartX = 0;
  double lastX = 0;
  uint64_t lastTime = 0;
  platform::Transition slide;
  int touchListener = 0;
  int focusId = 0;
};

State& state() {
  static State s;
  return s;
}

// Adds half a page before rounding down, so the page changes at the halfway point. With pages 320
// wide and x at -500, (500 + 160) / 320 is 2.06, which gives page 3; at -470 it gives page 2.
// Dragging past either end can give a number outside the pages, so endDrag checks the range.
int nearestPage() {
  const State& s = state();
  if (s.pageWidth <= 0) return 1;
  return 1 + static_cast<int>(std::floor((-s.pages->x + s.pageWidth / 2) / s.pageWidth));
}

void slideTo(int page, double speed) {
  State& s = state();
  s.slide.cancel();
  const double destination = -(page - 1) * s.pageWidth;
  const double distance = std::fabs(s.pages->x - destination);
  // Time follows from distance: from -500 to page 3 at -640 is 140 units, 140 ms at 1000 units per
  // second.
  const auto duration = static_cast<uint64_t>(std::llround(1000.0 * distance / std::fabs(speed)));
  auto finish = [] {
    State& st = state();
    st.current = nearestPage();
    st.groupStartX = st.pages->x;
  };
  // Already there, or less than half a millisecond away: place the group and finish at once, with
  // no transition.
  if (duration == 0) {
    s.pages->x = destination;
    finish();
    return;
  }
  platform::TweenParams p;
  p.x = destination;
  p.time = duration;
  p.onComplete = finish;
  s.slide = platform::transition::to(s.pages, std::move(p));
}

void startDrag(double x) {
  State& s = state();
  s.dragging = true;
  s.dragStartX = s.lastX = x;
  s.groupStartX = s.pages->x;
  s.lastTime = platform::Clock::now();
  s.slide.cancel();
}

void endDrag(double x) {
  State& s = state();
  s.dragging = false;
  // The floor keeps the division away from zero and tames releases right after a move: 8 units in
  // 2 ms count as 8 in 10 ms, or 800 per second, still a flick.
  const double dt = std::max<double>(kMinReleaseDt, static_cast<double>(platform::Clock::now() - s.lastTime));
  const double velocity = (x - s.lastX) / (dt / 1000.0);
  int target;
  double speed;
  if (std::fabs(velocity) > kFlickSpeed) {
    // A finger moving right (positive velocity) uncovers the preceding page, hence the minus.
    target = s.current - (velocity > 0 ? 1 : -1);
    speed = std::fabs(velocity);
  } else {
    target = nearestPage();
    speed = kStepSpeed;
  }
  // A flick off either end, such as right on page 1 (target 0), slides back to the current page.
  if (target < 1 || target > static_cast<int>(s.slides.size())) {
    target = s.current;
    speed = kStepSpeed;
  }
  slideTo(target, speed);
}

bool onTouch(platform::TouchEvent& e) {
  State& s = state();
  if (!s.pages || e.target.get() != s.pages.get()) return false;  // a slider already replaced
  if (e.phase == "began") {
    platform::Touches::setFocus(s.pages, e.id);
    s.focusId = e.id;
    startDrag(e.x);
    return true;
  }
  if (platform::Touches::focus(e.id) != s.pages) return false;
  if (e.phase == "moved") {
    // A move with no drag open starts one from this point, so the pages don't jump.
    if (!s.dragging) startDrag(e.x);
    s.lastX = e.x;
    s.lastTime = platform::Clock::now();
    s.pages->x = s.groupStartX + (e.x - s.dragStartX);
    return true;
  }
  if (e.phase == "ended" || e.phase == "cancelled") {
    platform::Touches::setFocus(nullptr, e.id);
    if (s.dragging) endDrag(e.x);
    return true;
  }
  return false;
}

}  // namespace

void init(double pageWidth) {
  State& s = state();
  // Cancelled before the state is replaced, because the handle to the running slide is lost with
  // it.
  s.slide.cancel();
  s = State{};
  s.pageWidth = pageWidth;
  s.outer = platform::Group::create();
  s.outer->name = "slider";
  s.pages = platform::Group::create();
  s.pages->name = "sliderPages";
  s.outer->insert(s.pages);
  s.touchListener = s.pages->addTouchListener(onTouch);
}

void dispose() {
  State& s = state();
  s.slide.cancel();
  if (s.pages) {
    s.pages->removeTouchListener(s.touchListener);
    // Gives the touch back only if these pages still hold it, so another object's focus is left
    // alone.
    if (platform::Touches::focus(s.focusId) == s.pages) platform::Touches::setFocus(nullptr, s.focusId);
  }
  if (s.outer) s.outer->removeSelf();
  s = State{};
}

platform::GroupPtr getSprite() {
  return state().outer;
}

platform::DisplayObjectPtr getSlide(int n) {
  const State& s = state();
  if (n < 1 || n > static_cast<int>(s.slides.size())) return nullptr;
  return s.slides[n - 1];
}

void addSlide(const platform::DisplayObjectPtr& page) {
  State& s = state();
  if (!s.pages || !page) return;
  s.slides.push_back(page);
  s.pages->insert(page);
  // The page is already counted, hence the minus one: the third page of width 320 lands at 640.
  page->x = static_cast<double>(s.slides.size() - 1) * s.pageWidth;
}

void slideNext() {
  State& s = state();
  if (s.pages && s.current < static_cast<int>(s.slides.size())) slideTo(s.current + 1, kStepSpeed);
}

void slidePrev() {
  State& s = state();
  if (s.pages && s.current > 1) slideTo(s.current - 1, kStepSpeed);
}

int currentPage() {
  return state().current;
}
int pageCount() {
  return static_cast<int>(state().slides.size());
}

}  // namespace vendors::slider
