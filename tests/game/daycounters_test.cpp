/*
 * Checks the counters of the day view, and the difficulty figures behind two of them, against a
 * real store on disk. The fixture prepares settings, store and an empty group; a test builds a
 * counter on that group, drives it and reads its labels and shapes back. Cash goes from the
 * counter to the store at once, while the goal bar and the clock take goal and time from ILevels,
 * which must run loadDifficulty first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/content.h"
#include "config/global.h"
#include "config/settings.h"
#include "datas/IBank.h"
#include "datas/ILevels.h"
#include "datas/IMissionBar.h"
#include "datas/ITimer.h"
#include "dbManager.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"

namespace {

// A standard phone with a fresh store and an empty day view on the stage.
class DayCounters : public ::testing::Test {
 protected:
  DayCounters() : harness("iphone4", [](const platform::DeviceProfile& p) { return config::contentFor(p); }) {
    platform::resetScreen();
    config::reloadSettings();
    loadGlobal();
    language = "en";
    db = std::make_unique<dbManager>(harness.documentsDir());
    view = platform::Group::create();
    harness.stage().scenes()->insert(view);
  }
  ~DayCounters() override {
    // The view sits on the stage, which belongs to the harness, so it is detached while both still
    // exist.
    view->removeSelf();
    db.reset();
  }

  // Each row of sales moves the day on by one, so a reset store stands at day days + 1 afterwards.
  void playDays(int days) {
    for (int i = 0; i < days; ++i) db->insertDailySales(100);
  }

  // Members are destroyed in reverse order: declared first, the harness outlives the store and the
  // view.
  platform::testing::Harness harness;
  std::unique_ptr<dbManager> db;
  platform::GroupPtr view;
};

// The rows share one store. The balance is overwritten for each row, but earnings pile up, so
// those are compared as a difference.
TEST_F(DayCounters, CashCounterShowsAndSavesEveryChange) {
  struct Case {
    long long stored;
    bool add;
    double amount;
    std::string shown;
    long long saved;
    // Signed: taking 45 away counts as -45 earned.
    long long earning;
  };
  // Digits are grouped in threes, and 20 - 45 shows as -25. The texts are split after the escape
  // because a hex escape would swallow the digits that follow it.
  const Case cases[] = {
      {100, true, 30,
       "\xE2\x82\xAC"
       "130",
       130, 30},
      {100, true, 2500,
       "\xE2\x82\xAC"
       "2,600",
       2600, 2500},
      {999000, true, 1234,
       "\xE2\x82\xAC"
       "1,000,234",
       1000234, 1234},
      {20, false, 45,
       "\xE2\x82\xAC"
       "-25",
       -25, -45},
      {5000, false, 10,
       "\xE2\x82\xAC"
       "4,990",
       4990, -10},
  };
  for (const auto& c : cases) {
    db->saveTotalCash(c.stored);
    const long long earningBefore = db->getTotalEarning();
    IBank bank(view, *db);
    EXPECT_EQ(bank.bankText->text(), IBank::format(c.stored));
    if (c.add)
      bank.addCash(c.amount);
    else
      bank.removeCash(c.amount);
    EXPECT_EQ(bank.bankText->text(), c.shown) << c.stored << " " << c.amount;
    EXPECT_EQ(bank.totalCash, c.saved);
    // Saved at once: a store opened afresh on the same file reads it.
    dbManager reopened(harness.documentsDir());
    EXPECT_EQ(reopened.getTotalCash(), c.saved);
    EXPECT_EQ(reopened.getTotalEarning() - earningBefore, c.earning);
    // Leaves the view empty for the next row's counter.
    bank.group->removeSelf();
  }
}

TEST_F(DayCounters, CashCounterRefreshReadsTheStoreAgain) {
  db->saveTotalCash(100);
  IBank bank(view, *db);
  db->saveTotalCash(7500);  // the shop spent or the store sold meanwhile
  // The counter does not follow the store by itself; the old text stays until refresh.
  EXPECT_EQ(bank.bankText->text(),
            "\xE2\x82\xAC"
            "100");
  bank.refresh();
  EXPECT_EQ(bank.totalCash, 7500);
  EXPECT_EQ(bank.bankText->text(),
            "\xE2\x82\xAC"
            "7,500");
  EXPECT_NEAR(bank.group->x, 45, 1e-9);
  EXPECT_NEAR(bank.group->y, 15, 1e-9);
}

TEST_F(DayCounters, GoalBarFillsFromItsLeftEndAndCompletesAtEveryPaymentPastTheGoal) {
  ILevels levels(*db);
  levels.loadDifficulty();
  IMissionBar bar(view, levels);
  EXPECT_EQ(bar.goalText->text(),
            "\xE2\x82\xAC"
            "15");
  // Half of the full width of 130 lies left of the screen's middle.
  const double left = bar.fillBar->contentBounds().xMin;
  EXPECT_NEAR(left, platform::screen().contentWidth / 2 - 65, 1e-6);

  int completions = 0;
  auto onComplete = [&] { ++completions; };
  struct Step {
    double amount;
    double fillWidth;
    int completions;
    std::string text;
  };
  // The goal is 15. The first 10 fills 130 x 10 / 15, about 86.7; the second makes 20, and the
  // width is held at 130. The third completes again, since the callback is not limited to one
  // call.
  const Step steps[] = {
      {10, 130.0 * 10 / 15, 0,
       "\xE2\x82\xAC"
       "15"},
      {10, 130, 1, "COMPLETE!"},
      {10, 130, 2, "COMPLETE!"},
  };
  for (const auto& s : steps) {
    bar.addBarValue(s.amount, onComplete);
    const auto b = bar.fillBar->contentBounds();
    EXPECT_NEAR(b.width(), s.fillWidth, 1e-6);
    EXPECT_NEAR(b.xMin, left, 1e-6);  // anchored at the left end
    EXPECT_EQ(completions, s.completions);
    EXPECT_EQ(bar.goalText->text(), s.text);
  }
}

TEST_F(DayCounters, ClockPieTurnsOneStepPerTickAndEndsOnTheLastTick) {
  ILevels levels(*db);
  levels.loadDifficulty();
  ASSERT_EQ(levels.time, 23);
  ITimer clock(view, levels);
  // Left of the store button (W - 106), which would otherwise hide it.
  EXPECT_NEAR(clock.view->x, platform::screen().contentWidth - 148, 1e-9);
  const double step = 360.0 / 23;
  int maskChangedAt = 0;
  for (int t = 1; t <= 23; ++t) {
    const bool more = clock.tick();
    EXPECT_EQ(more, t < 23) << "tick " << t;
    if (clock.changedMask && maskChangedAt == 0) maskChangedAt = t;
    const double angle = step * t;
    // With 23 ticks a step is about 15.65 degrees. At tick 6 the angle is about 93.9: quarter 1
    // rests at -90, while quarter 2 still turns, at about -86.1.
    for (int i = 1; i <= 4; ++i) {
      // A quarter the pie has passed is fixed where it covers its quarter; the others follow the edge.
      const double expected = angle <= 90.0 * i ? -180 + angle : 90.0 * (i - 1) - 90;
      EXPECT_NEAR(clock.pies[i - 1]->rotation, expected, 1e-9) << "tick " << t << " quarter " << i;
    }
  }
  EXPECT_EQ(maskChangedAt, 6);  // the first angle above 90
  EXPECT_EQ(clock.currentTime, 23);
}

TEST_F(DayCounters, DifficultyFollowsTheDayAndTheUpgradesInUse) {
  struct Case {
    int day;
    int openingHours;
    std::string table;  // the eating table in use
    int maxCustomer;
    long long goal;
    long long time;
  };
  // The goal is 15 times the day, and customers are half the day rounded up, at most 5. Time for
  // day 12 with two opening hours and the second table: 20 + 20 + 15 + 3 + 10 = 68.
  const Case cases[] = {
      {1, 0, "cheftable_1", 1, 15, 23},   {2, 0, "cheftable_1", 1, 30, 23},
      {3, 0, "cheftable_1", 2, 45, 23},   {8, 0, "cheftable_1", 4, 120, 23},
      {9, 0, "cheftable_1", 5, 135, 23},  {10, 0, "cheftable_1", 5, 150, 33},
      {11, 0, "cheftable_1", 5, 165, 33}, {12, 2, "cheftable_2", 5, 180, 68},
      {12, 2, "cheftable_4", 5, 180, 98},  // 3 x (15 - 5) more than the second table
      {40, 0, "cheftable_1", 5, 600, 63}, {59, 6, "cheftable_6", 5, 885, 20 + 60 + 75 + 3 + 50},
      {61, 0, "cheftable_1", 5, 915, 83},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day) + " " + c.table);
    db = std::make_unique<dbManager>(harness.documentsDir());
    // The rows share one file, so each starts from day 1 without the previous row's upgrades.
    db->resetGame();
    playDays(c.day - 1);
    for (int i = 1; i <= c.openingHours; ++i)
      db->addItem("operationtime_" + std::to_string(i), "operationtime", true);
    if (c.table != "cheftable_1") {
      db->addItem(c.table, "cheftable", true);
      // The starting table is in use from the beginning and has to make way for the one under
      // test.
      db->setUseItem("cheftable_1", false);
    }
    ILevels levels(*db);
    ASSERT_EQ(levels.currentDay, c.day);
    levels.loadDifficulty();
    EXPECT_EQ(levels.maxCustomer, c.maxCustomer);
    EXPECT_EQ(levels.goal, c.goal);
    EXPECT_EQ(levels.time, c.time);
    db->setUseItem("cheftable_1", true);
  }
}

}  // namespace
