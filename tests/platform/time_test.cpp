/*
 * Drives timers, transitions, easings and the shared timer manager through simulated time and
 * checks when callbacks fire and where properties stand. The fixture switches the clock to a
 * virtual source and cancels what is pending before and after a test, because clock, timers and
 * manager are shared by the whole process. A test sets up its timers or transitions, then advances
 * the clock and runs a frame, in small steps or in one big jump. Callbacks record their firing in
 * local variables captured by reference. No test waits for real time, so expectations can be exact
 * to the millisecond.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/Frame.h"
#include "platform/time/Easing.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerManager.h"
#include "platform/time/Transition.h"

using namespace platform;

namespace {

// A bare animatable object: eight numbers and a removed flag.
struct Prop : Tweenable {
  // Indexed by the numeric value of TweenProp, so the order here has to follow that enum. The
  // tests count on X starting at 0 and Alpha at 1.
  std::array<double, 8> v{0, 0, 1, 1, 1, 0, 100, 100};
  bool removed = false;
  double getTweenProp(TweenProp p) const override { return v[static_cast<size_t>(p)]; }
  void setTweenProp(TweenProp p, double value) override { v[static_cast<size_t>(p)] = value; }
  bool isRemoved() const override { return removed; }
  double alpha() const { return v[static_cast<size_t>(TweenProp::Alpha)]; }
  double x() const { return v[static_cast<size_t>(TweenProp::X)]; }
};

class TimeTest : public ::testing::Test {
 protected:
  // The clock becomes virtual before anything is made, so due times are counted from 10000 and
  // move only when a test advances the clock.
  void SetUp() override {
    Clock::useVirtual(10000);
    time::cancelEverything();
    TimerManager::shared().cancelAll();
  }
  // Callbacks hold references to locals of the test body, which are gone by now. Whatever is still
  // pending must be dropped before another frame runs.
  void TearDown() override {
    time::cancelEverything();
    TimerManager::shared().cancelAll();
  }
  // Frames of `step` ms until `ms` have passed.
  static void run(uint64_t ms, uint64_t step = 10) {
    // The last step is cut to what is left, so run(25) makes frames of 10, 10 and 5 ms and ends
    // exactly on time. The clock moves before the frame, which therefore sees the new time. With
    // ms at 0 no frame runs at all.
    for (uint64_t done = 0; done < ms;) {
      uint64_t d = std::min(step, ms - done);
      Clock::advance(d);
      Frame::run(Clock::now());
      done += d;
    }
  }
  // One single jump: timers with different due times all come due inside the same frame, which run
  // with its short steps would spread out.
  static void frame(uint64_t ms) { run(ms, ms); }
};

TEST_F(TimeTest, RepeatCountsAndForever) {
  struct Case {
    int iterations;
    uint64_t runMs;
    int expectedFires;
  };
  // An iteration count of 0 repeats for good: 1000 ms at 100 ms each gives 10 firings. Three
  // iterations in 250 ms fire at 100 and 200, so the timer is still active with one to go.
  for (auto c : std::vector<Case>{{1, 1000, 1}, {3, 1000, 3}, {3, 250, 2}, {0, 1000, 10}}) {
    int fires = 0;
    Timer t = timer::performWithDelay(
        100, [&] { ++fires; }, c.iterations);
    run(c.runMs);
    EXPECT_EQ(fires, c.expectedFires) << "iterations " << c.iterations;
    EXPECT_EQ(t.isActive(), c.iterations == 0 || c.expectedFires < c.iterations);
    // The endless timer refers to this round's fires, so it must be gone before the next round
    // runs frames.
    t.cancel();
  }
}

TEST_F(TimeTest, TimersDueInOneFrameFireInDueOrderAndRepeatersCatchUp) {
  std::vector<std::string> order;
  timer::performWithDelay(30, [&] { order.push_back("30"); });
  timer::performWithDelay(10, [&] { order.push_back("10"); });
  timer::performWithDelay(
      25, [&] { order.push_back("25r"); }, 2);  // due at 25 and 50
  timer::performWithDelay(20, [&] { order.push_back("20a"); });
  timer::performWithDelay(20, [&] { order.push_back("20b"); });  // same due: order of making
  // All due times, 10, 20, 20, 25, 30 and 50, fall within this one frame. The repeater's second
  // firing is sorted in by its own due time of 50, so it comes after the 30 and not straight after
  // its first.
  frame(60);
  EXPECT_EQ(order, (std::vector<std::string>{"10", "20a", "20b", "25r", "30", "25r"}));
}

TEST_F(TimeTest, PausedTimerGoesOnWithExactlyTheTimeLeft) {
  struct Case {
    uint64_t delay, runBefore, pausedFor;
  };
  // Pausing after 600 of 1000 ms leaves 400. The second case pauses before any frame has run, the
  // third with only 10 ms to go, and each pause outlasts the time left except the 300 ms one.
  for (auto c : std::vector<Case>{{1000, 600, 5000}, {1000, 0, 300}, {250, 240, 10000}}) {
    int fires = 0;
    Timer t = timer::performWithDelay(c.delay, [&] { ++fires; });
    run(c.runBefore);
    uint64_t left = t.pause();
    EXPECT_EQ(left, c.delay - c.runBefore);
    run(c.pausedFor);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(t.remaining(), left);
    EXPECT_EQ(t.resume(), left);
    // Stops 1 ms short of the due time, so the 1 ms frame that follows must be the one that fires.
    // This catches a resume that rounds or loses time in either direction.
    run(left - 1, 1);
    EXPECT_EQ(fires, 0) << "fired early, delay " << c.delay;
    run(1);
    EXPECT_EQ(fires, 1) << "delay " << c.delay;
  }
}

TEST_F(TimeTest, CancellingInsideCallbacksIsSafe) {
  // A repeating timer that cancels itself on its second firing.
  int selfFires = 0;
  // Due at 10 and 20, both within the 100 ms frame below. The cancel thus comes in the middle of
  // catching up, and the remaining firings of that frame must be dropped.
  timer::performWithDelay(
      10,
      [&](const TimerEvent& e) {
        ++selfFires;
        if (e.count == 2) e.source.cancel();
      },
      0);
  // The first of two timers due in the same frame cancels the second: it must never fire.
  bool secondFired = false;
  Timer second;
  // Captures the handle by reference, because second is assigned only on the next line. Both
  // timers are due at 50 and the one made first fires first, so the cancel hits a timer that is
  // already due.
  timer::performWithDelay(50, [&] { second.cancel(); });
  second = timer::performWithDelay(50, [&] { secondFired = true; });
  // A callback that drops every timer of the run, its own included.
  int wiped = 0;
  timer::performWithDelay(70, [&] {
    ++wiped;
    time::cancelEverything();
  });
  int afterWipe = 0;
  timer::performWithDelay(70, [&] { ++afterWipe; });
  timer::performWithDelay(
      200, [&] { ++afterWipe; }, 0);
  // One jump puts the timers due at 10, 20, 50 and 70 in the same frame, so each cancel happens
  // while others wait to fire. The run after it passes 200, where a repeater that survived the
  // wipe would show up.
  frame(100);
  run(500);
  EXPECT_EQ(selfFires, 2);
  EXPECT_FALSE(secondFired);
  EXPECT_FALSE(second.isActive());
  EXPECT_EQ(wiped, 1);
  EXPECT_EQ(afterWipe, 0);
  EXPECT_EQ(time::liveTimerCount(), 0u);
}

TEST_F(TimeTest, ZeroDelayRepeaterFiresOncePerFrameAndTimersMadeInCallbacksWait) {
  int zero = 0;
  // Catching up cannot apply to a delay of 0, since the due time would never pass the current time
  // and the frame would not end. Hence one firing per frame.
  Timer t = timer::performWithDelay(
      0, [&] { ++zero; }, 0);
  int nested = 0;
  timer::performWithDelay(10, [&] { timer::performWithDelay(0, [&] { ++nested; }); });
  frame(10);
  EXPECT_EQ(zero, 1);
  EXPECT_EQ(nested, 0);  // made during this frame's timers: fires next frame
  frame(10);
  EXPECT_EQ(zero, 2);
  EXPECT_EQ(nested, 1);
  t.cancel();
}

TEST_F(TimeTest, EasingsStartAtZeroEndAtOneAndBendTheRightWay) {
  struct Case {
    const char* name;
    Easing e;
    double atQuarter;
  };
  // Expected values at t = 0.25, worked out by hand: inQuad is 0.25 squared, 0.0625; outQuad is 1
  // - 0.75 squared, 0.4375; inOutQuad is 2 * 0.0625, 0.125.
  const Case cases[] = {
      {"linear", easing::linear, 0.25},
      {"inQuad", easing::inQuad, 0.0625},
      {"outQuad", easing::outQuad, 0.4375},
      {"inOutQuad", easing::inOutQuad, 0.125},
      {"inCubic", easing::inCubic, 0.015625},
      {"outCubic", easing::outCubic, 0.578125},
      {"inOutCubic", easing::inOutCubic, 0.0625},
      {"inExpo", easing::inExpo, std::pow(2, -7.5)},
      {"outExpo", easing::outExpo, 1 - std::pow(2, -2.5)},
      {"inOutExpo", easing::inOutExpo, 0.5 * std::pow(2, -5)},
      {"inBack", easing::inBack, 0.0625 * (2.70158 * 0.25 - 1.70158)},
      {"outBack", easing::outBack, 1 + 0.5625 * (2.70158 * -0.75 + 1.70158)},
      {"inOutBack", easing::inOutBack, 0.5 * 0.25 * (3.5949095 * 0.5 - 2.5949095)},
  };
  for (auto& c : cases) {
    // The ends are held to 1e-12, which a bare exponential would miss: 2^(10 * (t - 1)) still
    // gives about 0.001 at t = 0.
    EXPECT_NEAR(c.e(0), 0, 1e-12) << c.name;
    EXPECT_NEAR(c.e(1), 1, 1e-12) << c.name;
    EXPECT_NEAR(c.e(0.25), c.atQuarter, 1e-6) << c.name;
  }
  EXPECT_LT(easing::inBack(0.2), 0);   // pulls back first
  EXPECT_GT(easing::outBack(0.8), 1);  // overshoots before settling
  EXPECT_NEAR(easing::inOutQuad(0.5), 0.5, 1e-12);
}

TEST_F(TimeTest, ToAndFromMoveTheirPropertiesWithDelayAndEasing) {
  auto a = std::make_shared<Prop>();
  bool done = false;
  TweenParams p;
  p.x = 200;
  p.alpha = 0;
  p.time = 1000;
  p.delay = 500;
  p.transition = easing::inQuad;
  p.onComplete = [&] { done = true; };
  transition::to(a, p);
  // The start value has to be read when the delay ends, not when the transition is made; otherwise
  // x would start from 0.
  a->setTweenProp(TweenProp::X, 100);  // moved during the delay: the move starts from here
  run(500);
  run(500);
  // Halfway through the move inQuad(0.5) is 0.25, so x has gone a quarter of the way from 100 to
  // 200 and alpha from 1 to 0.
  EXPECT_NEAR(a->x(), 100 + 100 * 0.25, 1e-9);
  EXPECT_NEAR(a->alpha(), 0.75, 1e-9);
  run(500);
  EXPECT_TRUE(done);
  // Compared exactly, as the last frame must leave the target value itself and not a rounded
  // neighbour.
  EXPECT_EQ(a->x(), 200);
  EXPECT_EQ(a->alpha(), 0);

  auto b = std::make_shared<Prop>();
  b->setTweenProp(TweenProp::Y, 40);
  TweenParams q;
  q.y = -60;
  q.time = 200;
  // The current value, 40, becomes the target and -60 the start. Halfway the even pace gives -60 +
  // 100 * 0.5 = -10.
  transition::from(b, q);
  EXPECT_EQ(b->getTweenProp(TweenProp::Y), -60);  // jumps to the start at once
  run(100);
  EXPECT_NEAR(b->getTweenProp(TweenProp::Y), -10, 1e-9);
  run(100);
  EXPECT_EQ(b->getTweenProp(TweenProp::Y), 40);
}

TEST_F(TimeTest, ThreeBackAndForthCyclesEndWhereTheyStartedAfterSixLegs) {
  auto a = std::make_shared<Prop>();
  int completions = 0;
  uint64_t completedAt = 0;
  TweenParams p;
  p.alpha = 0;
  // One iteration is a leg out and a leg back, so three of them take 3 * 2 * 1000 = 6000 ms and
  // alpha ends at 1 again.
  p.time = 1000;
  p.iterations = 3;
  p.backAndForth = true;
  p.onComplete = [&] {
    ++completions;
    completedAt = Clock::now();
  };
  uint64_t start = Clock::now();
  transition::to(a, p);
  run(1000);
  EXPECT_NEAR(a->alpha(), 0, 1e-9);
  run(500);
  EXPECT_NEAR(a->alpha(), 0.5, 1e-9);
  // Brings the total to 5990 ms. The first 10 ms frame of the next run lands on 6000, which is the
  // time onComplete has to see.
  run(4490);
  EXPECT_EQ(completions, 0);
  run(100);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedAt - start, 6000u);
  EXPECT_EQ(a->alpha(), 1);
}

TEST_F(TimeTest, TransitionOnARemovedOrDeadObjectDoesNothing) {
  auto a = std::make_shared<Prop>();
  bool completed = false;
  TweenParams p;
  p.x = 100;
  p.time = 100;
  p.onComplete = [&] { completed = true; };
  Transition t = transition::to(a, p);
  run(50);
  a->removed = true;
  double where = a->x();
  run(200);
  EXPECT_EQ(a->x(), where);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.isActive());

  auto b = std::make_shared<Prop>();
  bool bCompleted = false;
  p.onComplete = [&] { bCompleted = true; };
  transition::to(b, p);
  // Drops the only reference the test holds. A transition that kept the object alive would run to
  // its end and set bCompleted.
  b.reset();
  run(200);
  EXPECT_FALSE(bCompleted);
  EXPECT_EQ(time::liveTransitionCount(), 0u);
}

TEST_F(TimeTest, PausedTransitionGoesOnFromWhereItStood) {
  auto a = std::make_shared<Prop>();
  TweenParams p;
  p.x = 100;
  p.time = 1000;
  Transition t = transition::to(a, p);
  run(300);
  t.pause();
  run(2000);
  EXPECT_NEAR(a->x(), 30, 1e-9);
  t.resume();
  run(350);
  EXPECT_NEAR(a->x(), 65, 1e-9);
  // Cancelling leaves the property at 65, where it stood after 300 + 350 ms, and does not jump to
  // the target.
  t.cancel();
  run(1000);
  EXPECT_NEAR(a->x(), 65, 1e-9);
}

TEST_F(TimeTest, PausedManagerFreezesItsOwnWhilePlainOnesRunOn) {
  auto& tm = TimerManager::shared();
  auto managedObj = std::make_shared<Prop>();
  auto plainObj = std::make_shared<Prop>();
  int managedFires = 0, plainFires = 0, soloFires = 0;
  tm.performWithDelay(
      1000, [&] { ++managedFires; }, 0);
  Timer solo = tm.performWithDelay(500, [&] { ++soloFires; });
  timer::performWithDelay(
      1000, [&] { ++plainFires; }, 0);
  TweenParams p;
  p.x = 1000;
  p.time = 1000;
  tm.to(managedObj, p);
  transition::to(plainObj, p);

  run(400);
  solo.pause();  // paused on its own: the manager's resume must not start it again
  tm.pauseAll();
  int madeWhilePaused = 0;
  // Made while the manager is paused, so it must wait as well, and count its 100 ms only from
  // resumeAll.
  tm.performWithDelay(100, [&] { ++madeWhilePaused; });
  run(3000);
  EXPECT_EQ(managedFires, 0);
  EXPECT_EQ(madeWhilePaused, 0);
  EXPECT_NEAR(managedObj->x(), 400, 1e-9);
  EXPECT_EQ(plainFires, 3);
  EXPECT_EQ(plainObj->x(), 1000);

  tm.resumeAll();
  // The managed repeater had 600 of its 1000 ms left at the pause, so it fires exactly at the end
  // of this run. The solo timer has 100 ms left and stays paused.
  run(600);
  EXPECT_EQ(managedFires, 1);
  EXPECT_EQ(madeWhilePaused, 1);
  EXPECT_EQ(managedObj->x(), 1000);
  EXPECT_EQ(soloFires, 0);
  EXPECT_TRUE(solo.isPaused());
  solo.resume();
  run(100);
  EXPECT_EQ(soloFires, 1);
}

TEST_F(TimeTest, ManagerCancelsTimersOnlyOrEverythingAndRunsAgainAfterwards) {
  auto& tm = TimerManager::shared();
  auto obj = std::make_shared<Prop>();
  int fires = 0, plain = 0;
  bool moved = false;
  TweenParams p;
  p.x = 10;
  p.time = 100;
  p.onComplete = [&] { moved = true; };
  tm.performWithDelay(
      50, [&] { ++fires; }, 0);
  timer::performWithDelay(50, [&] { ++plain; });
  tm.to(obj, p);
  tm.cancelAllTimers();
  run(200);
  EXPECT_EQ(fires, 0);
  EXPECT_EQ(plain, 1);
  EXPECT_TRUE(moved);  // transitions survive cancelAllTimers

  moved = false;
  tm.to(obj, p);
  tm.performWithDelay(50, [&] { ++fires; });
  tm.pauseAll();
  tm.cancelAll();  // quitting a paused day: the manager must not stay paused
  EXPECT_FALSE(tm.isPaused());
  EXPECT_EQ(tm.activeTimerCount() + tm.activeTransitionCount(), 0u);
  // The count of 1 at the end can only come from this timer: the one made before cancelAll is
  // gone, and a manager still paused would hold this one back.
  tm.performWithDelay(50, [&] { ++fires; });
  run(200);
  EXPECT_FALSE(moved);
  EXPECT_EQ(fires, 1);
}

TEST_F(TimeTest, EverythingStandsStillWhileTheApplicationIsSuspended) {
  auto obj = std::make_shared<Prop>();
  int fires = 0, later = 0;
  timer::performWithDelay(1000, [&] { ++fires; });
  Timer paused = timer::performWithDelay(1000, [&] { ++later; });
  TweenParams p;
  p.x = 100;
  p.time = 1000;
  transition::to(obj, p);
  run(300);
  AppEvents::emit("applicationSuspend");
  run(5000);
  EXPECT_EQ(fires, 0);
  EXPECT_NEAR(obj->x(), 30, 1e-9);
  // 300 ms had passed at the suspend, so 700 are left however long the application stays away.
  // This timer's own pause must also outlive applicationResume.
  EXPECT_EQ(paused.pause(), 700u);  // paused while away: what was left when the app went away
  AppEvents::emit("applicationResume");
  run(690);
  EXPECT_EQ(fires, 0);
  EXPECT_NEAR(obj->x(), 99, 1e-9);
  run(10);
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(paused.resume(), 700u);
  run(700);
  EXPECT_EQ(later, 1);
}

}  // namespace
