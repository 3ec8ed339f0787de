#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Frame.h"
#include "platform/core/MainQueue.h"
#include "platform/time/Timer.h"

using namespace platform;

TEST(MainQueue, TasksFromWorkersRunOnDrainInOrder) {
  std::vector<int> seen;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) MainQueue::post([&seen, i] { seen.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(seen.empty());
  Frame::run(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

// The sound mixer's thread posts when a channel ends, also while the process exits. A handler
// registered before the queue exists runs after every later static is destroyed: its post must
// still find the queue.
TEST(MainQueueDeathTest, APostDuringExitFindsTheQueue) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit([] { MainQueue::post([] {}); });
        MainQueue::post([] {});  // the queue's storage comes to life after the handler
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Frame, StepsRunByPhaseAndARemovedStepStops) {
  std::vector<std::string> order;
  int late = Frame::addStep(kPhaseLate, [&](uint64_t) { order.push_back("late"); });
  int timers = 0;
  timers = Frame::addStep(kPhaseTimers, [&](uint64_t) {
    order.push_back("timers");
    Frame::removeStep(late);  // removed mid-frame: must not run this frame
  });
  Frame::run(0);
  EXPECT_EQ(order, (std::vector<std::string>{"timers"}));
  Frame::removeStep(timers);
}

// The frame's order is the listed one, whatever order the steps were added in: the timers that
// are due, then what joined each phase, the workers' completions, the scenes, and what runs late.
TEST(Frame, OneFrameRunsItsPhasesInTheListedOrder) {
  std::vector<std::string> order;
  std::vector<int> added;
  for (auto [phase, name] : {std::pair{kPhaseLate, "late"},
                             {kPhaseScenes, "scenes"},
                             {kPhaseMainQueue, "after completions"},
                             {kPhasePhysics, "physics"},
                             {kPhaseTimers, "after timers"}})
    added.push_back(
        Frame::addStep(phase, [&order, name = std::string(name)](uint64_t) { order.push_back(name); }));
  auto timer = timer::performWithDelay(0, [&] { order.push_back("timer"); });
  MainQueue::post([&] { order.push_back("completion"); });
  Frame::run(Clock::now());
  for (int id : added) Frame::removeStep(id);
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "after timers", "physics", "completion",
                                             "after completions", "scenes", "late"}));
}

TEST(Clock, VirtualClockMovesOnlyWhenAdvanced) {
  Clock::useVirtual(1000);
  EXPECT_EQ(Clock::now(), 1000u);
  Clock::advance(250);
  EXPECT_EQ(Clock::now(), 1250u);
  Clock::useReal();
  EXPECT_GE(Clock::now(), 1250u);
}
