// The day scene's two costs, headless on an iPhone 5 (1136 x 640, content 568 x 320) on day 10:
//   BM_DrawBusiestDayFrame  the median time to draw the busiest frame of a day: five seated
//                           customers, twelve filled topping boxes, the price, tip and "THANKS"
//                           texts of five payments and a dustbin penalty rising;
//   BM_SimulateDay          a whole day run without drawing, frame by frame at 60 frames a second,
//                           express deliveries serving the seated customers; reported as a multiple
//                           of real time (virtual milliseconds per wall-clock millisecond), with
//                           the store on disk and on a memory file system, and beside it the
//                           day's set-up (`setup_ms`: the wall time from asking for the day scene
//                           to the end of its first frame, music and sounds loaded).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "config/content.h"
#include "config/global.h"
#include "config/settings.h"
#include "dataMapper.h"
#include "datas/IFriend.h"
#include "datas/IPizzaDesk.h"
#include "datatables/ingredient.h"
#include "dbManager.h"
#include "platform/render/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "platform/time/TimerManager.h"
#include "platform/util/Random.h"
#include "scenes/game.h"
#include "scenes/gameProbe.h"
#include "scenes/gameView.h"
#include "vendors/device.h"

namespace {

using platform::Vec2;

struct Day {
  std::unique_ptr<platform::testing::Harness> h;
  std::shared_ptr<dbManager> store;
  game* g = nullptr;
  double setupMs = 0;

  // `folder`: where the store lives; empty: the harness's documents folder.
  explicit Day(const std::string& folder = "") {
    setEdition("standard");
    h = std::make_unique<platform::testing::Harness>(
        "iphone5", [](const platform::DeviceProfile& p) { return config::contentFor(p); });
    platform::resetScreen();
    config::reloadSettings();
    vendors::reloadDevice();
    loadGlobal();
    language = "en";
    platform::Random::seed(1);
    platform::TimerManager::shared().cancelAll();
    store = std::make_shared<dbManager>(folder.empty() ? h->documentsDir() : folder);
    for (int i = 0; i < 9; ++i) store->insertDailySales(200);  // day 10: five at a time
    store->setTutorialRan(1);
    store->setTutorialRan(14);
    // Twelve toppings in use, one for every box of the tall desk.
    int n = 0;
    for (const auto& row : datatables::ingredient().list)
      if (n++ < 12) store->addItem(row->itemId, "ingredient", true);
    dataMapper::setNumberOfExpress(*store, 1000);
    auto& sm = platform::SceneManager::instance();
    sm.state().set(dbManager::kStateKey, store);
    const auto t0 = std::chrono::steady_clock::now();
    sm.gotoScene("game");
    h->advance(1);
    setupMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    g = dynamic_cast<game*>(sm.getScene("game"));
  }
  ~Day() {
    platform::SceneManager::instance().reset();
    h.reset();
  }

  int seated() const {
    int n = 0;
    for (auto& s : g->seats) n += s->occupied.lock() && s->occupied.lock()->sitDown ? 1 : 0;
    return n;
  }
};

void BM_DrawBusiestDayFrame(benchmark::State& state) {
  Day d;
  if (!d.g) {
    state.SkipWithError("no day scene");
    return;
  }
  for (int t = 0; t < 600 && d.seated() < 5; ++t) d.h->advance(100);
  // A pizza thrown away, then the day held still with every text in the air.
  auto& desk = *d.g->iPizzaDesk;
  auto tapAt = [&](const platform::DisplayObjectPtr& o) {
    const Vec2 p = o->localToContent({0, 0});
    d.h->tap(p.x, p.y);
  };
  tapAt(desk.doughBox->image);
  tapAt(desk.cheeseBox->image);
  const Vec2 from = desk.prepPanPizzaGroup->localToContent({0, 0});
  const Vec2 to = desk.dustbin->localToContent({0, 0});
  d.h->drag({from, to});
  for (auto& c : d.g->friends)
    if (c->sitDown)
      dayView::floatPayment(d.g->view(), platform::TimerManager::sharedHandle(), c->getX(), 43, 5, true);
  d.h->advance(300);
  d.g->pauseGame(false);
  platform::Engine::draw();
  platform::Engine::backend()->present();

  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    platform::Engine::draw();
    platform::Engine::backend()->present();
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(spent);
    ms.push_back(spent * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["seated"] = d.seated();
  state.counters["boxes"] = static_cast<double>(std::count_if(
      desk._containers.begin(), desk._containers.end(), [](const auto& b) { return !b->name.empty(); }));
}
BENCHMARK(BM_DrawBusiestDayFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SimulateDay(benchmark::State& state) {
  double virtualMs = 0, wallMs = 0;
  std::vector<double> setups;
  for (auto _ : state) {
    state.PauseTiming();
    std::string folder;
    if (state.range(0) == 1) {
      folder = "/dev/shm/brindosa-bench-day";
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
    }
    auto d = std::make_unique<Day>(folder);
    setups.push_back(d->setupMs);
    state.ResumeTiming();
    if (!d->g) {
      state.SkipWithError("no day scene");
      return;
    }
    const uint64_t start = d->h->now();
    const auto t0 = std::chrono::steady_clock::now();
    uint64_t sinceExpress = 0;
    while (!gameProbe(*d->g).isDayOver() && d->h->now() - start < 30 * 60 * 1000) {
      d->h->advance(16);
      sinceExpress += 16;
      if (sinceExpress >= 2000) {
        sinceExpress = 0;
        bool anyWaiting = false;
        for (auto& c : d->g->friends) anyWaiting = anyWaiting || (c->sitDown && !c->isEating);
        if (anyWaiting) {
          const auto at = d->h->find("expressBtn")->localToContent({0, 0});
          d->h->tap(at.x, at.y);
        }
      }
    }
    wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    virtualMs += static_cast<double>(d->h->now() - start);
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  state.counters["x_real_time"] = wallMs > 0 ? virtualMs / wallMs : 0;
  std::sort(setups.begin(), setups.end());
  state.counters["setup_ms"] = setups.empty() ? 0 : setups[setups.size() / 2];
  state.counters["day_s"] = virtualMs / 1000 / static_cast<double>(state.iterations());
}
// Arg 0: the store on the documents folder's disk (every save is synced); 1: on a memory file
// system, which leaves the cost of the simulation itself.
BENCHMARK(BM_SimulateDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
