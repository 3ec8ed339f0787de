// One frame of 10,000 live timers and 2,000 transitions, all made through the timer manager, with
// delays spread so that some timers fire every frame as they would in a busy day.
// Goal: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Frame.h"
#include "platform/time/TimerManager.h"

namespace {

// A bare tween target: the property's enum value is the index into `v`, so it must stay below 8.
// It never reports itself removed.
struct Dot : platform::Tweenable {
  std::array<double, 8> v{};
  double getTweenProp(platform::TweenProp p) const override { return v[static_cast<size_t>(p)]; }
  void setTweenProp(platform::TweenProp p, double x) override { v[static_cast<size_t>(p)] = x; }
  bool isRemoved() const override { return false; }
};

void BM_FrameOfManagedTimersAndTransitions(benchmark::State& state) {
  using namespace platform;
  const int timers = static_cast<int>(state.range(0));
  const int tweens = static_cast<int>(state.range(1));
  // Virtual time makes each iteration exactly one 16 ms step, however long the frame really took.
  Clock::useVirtual(0);
  auto& tm = TimerManager::shared();
  // The fixed seed gives repeated runs of one build the same delays.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delay(200, 30000);
  uint64_t fired = 0;
  for (int i = 0; i < timers; ++i)
    tm.performWithDelay(
        static_cast<uint64_t>(delay(rng)), [&fired] { ++fired; }, 0);
  // Keeps a reference to each target until the function returns.
  std::vector<std::shared_ptr<Dot>> dots;
  for (int i = 0; i < tweens; ++i) {
    auto d = std::make_shared<Dot>();
    dots.push_back(d);
    TweenParams p;
    p.x = 300;
    p.alpha = 0;
    p.rotation = 90;
    // Lengths run from 1000 to 1999 ms, so the turning points spread over many frames.
    p.time = 1000 + static_cast<uint64_t>(i % 1000);
    p.iterations = 0;
    p.backAndForth = true;
    p.transition = easing::inOutQuad;
    tm.to(d, p);
  }
  for (auto _ : state) {
    Clock::advance(16);
    Frame::run(Clock::now());
  }
  // Counted before cancelAll() empties the manager.
  state.counters["timers"] = static_cast<double>(tm.activeTimerCount());
  state.counters["transitions"] = static_cast<double>(tm.activeTransitionCount());
  state.counters["fired/frame"] = static_cast<double>(fired) / static_cast<double>(state.iterations());
  // The library may call this function several times, and the manager is shared: leftover timers
  // would add to the next call's load and write to a `fired` that is gone.
  tm.cancelAll();
}
BENCHMARK(BM_FrameOfManagedTimersAndTransitions)->Args({10000, 2000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
