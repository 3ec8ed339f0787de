/*
 * Plays the daily reward through a game fixture and checks what a start on a chosen date pays,
 * stores and shows. The store keeps the last run date, the day number and the reward list, so
 * successive starts within one test form a streak or break it. A probe scene stands where the main
 * menu would be, which lets the tests see and count each way out of the view. Two tests skip the
 * scene and call payReward directly, and the last one checks the item picker on a fixture of its
 * own.
 */
#include "scenes/dailyRewards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commonFunctions.h"
#include "dataMapper.h"
#include "datatables/ingredient.h"
#include "dbManager.h"
#include "helpers/rewardHelper.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"

namespace {

// Stands in for the main menu, counting its entries.
struct MenuProbe : platform::Scene {
  // Static because the factory builds a new probe on each call; SetUp sets it to 0 so counts do
  // not run on from test to test.
  static inline int entered = 0;
  void enter(const platform::ValueMap&) override { ++entered; }
};

// Starts of the game on chosen calendar dates, each opening the daily reward as start-up does.
class DailyRewards : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>("iphone4");
    platform::SceneManager::registerScene("mainMenu", [] { return std::make_unique<MenuProbe>(); });
    MenuProbe::entered = 0;
    // The deleter does nothing: the fixture owns the store, and a normal shared_ptr would delete
    // it a second time.
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    // The hook reads today_ at each call, so startOn can move the date without installing it
    // again. It captures this, so TearDown has to replace it before the test object goes.
    dailyRewards::today = [this] { return today_; };
  }
  void TearDown() override { dailyRewards::today = commonFunctions::localDate; }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }
  platform::SceneManager& sm() { return platform::sceneManager(); }

  // One start on y-m-d: the reward scene fresh, faded in; returns whether it stayed to show a reward.
  bool startOn(int y, int m, int d) {
    // The date goes out twice, through the hook and as the state entry, and both must agree before
    // the scene opens.
    today_ = {y, m, d, 12, 0, 0};
    state().set("currentDt", std::make_shared<commonFunctions::DateTimeRecord>(today_));
    // Without the removal a second start in the same test could meet the scene the first one left.
    sm().removeScene("dailyRewards");
    sm().gotoScene("dailyRewards", "fade", 400);
    // 450 outlasts the fade of 400, so the name read next belongs to the scene that settled.
    h().advance(450);
    if (sm().getCurrentSceneName() == "mainMenu") return false;
    const bool shown = sm().getCurrentSceneName() == "dailyRewards" && h().find("dailyBox1") != nullptr;
    return shown;
  }
  // Leaves by a tap and lets the fade play out.
  void tapOn() {
    EXPECT_TRUE(h().tap("dailyTapArea"));
    h().advance(400);
    EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
  }
  // A missing label gives empty text, so a comparison fails with a message instead of a crash.
  std::string label(int k) {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find("dailyLabel" + std::to_string(k)));
    return t ? t->text() : "";
  }
  // inUse is written only when the item is owned, so callers preset it to the value they do not
  // expect.
  bool owns(const std::string& itemId, bool* inUse = nullptr) {
    for (const auto& o : db().getAllItems())
      if (o.itemId == itemId) {
        if (inUse) *inUse = o.inUse;
        return true;
      }
    return false;
  }
  void ownAll(const std::string& type) {
    for (const auto& r : dataMapper::getItemsByType(db(), type)) db().addItem(r->itemId, type, false);
  }

  commonFunctions::DateTimeRecord today_;
  std::unique_ptr<testsupport::GameFixture> fixture_;
};

TEST_F(DailyRewards, FirstStartPaysDayOneAndASecondStartThatDayPaysNothing) {
  const long long cash = db().getTotalCash();
  ASSERT_TRUE(startOn(2026, 3, 14));
  EXPECT_EQ(db().getTotalCash(), cash + 100);
  EXPECT_EQ(db().getRewardDay(), 1);
  ASSERT_TRUE(db().getLastRun());
  EXPECT_EQ(*db().getLastRun(), (DateRecord{2026, 3, 14}));
  const auto list = db().getPreviousRewards();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["amount"], 100);
  EXPECT_EQ(list[0]["image"].get<std::string>(), "media/store/coin1.png");

  const std::vector<std::string> labels = {"Today", "Tomorrow", "Day 3", "Day 4", "Day 5"};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(label(k), labels[k - 1]) << k;
  auto text = std::dynamic_pointer_cast<platform::Text>(h().find("dailyTodayText"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "Today You Get € 100");
  // The reveal: hidden under the present, shown a second later.
  auto pic = h().find("dailyPicture1");
  ASSERT_TRUE(pic);
  EXPECT_DOUBLE_EQ(pic->alpha, 0);
  h().advance(1500);
  EXPECT_DOUBLE_EQ(pic->alpha, 1);
  EXPECT_DOUBLE_EQ(h().find("dailyPresent")->alpha, 0);
  fixture_->screenshot("daily-rewards-first");
  tapOn();
  EXPECT_EQ(MenuProbe::entered, 1);

  // Later the same day: straight on, nothing paid or stored.
  EXPECT_FALSE(startOn(2026, 3, 14));
  h().advance(400);
  EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
  EXPECT_EQ(db().getTotalCash(), cash + 100);
  EXPECT_EQ(db().getRewardDay(), 1);
  EXPECT_EQ(db().getPreviousRewards().size(), 1u);
}

TEST_F(DailyRewards, FiveDayStreakAcrossTheYearThenANewOne) {
  const long long cash = db().getTotalCash();
  // The dates cross a month and a year end, where comparing bare day numbers would break the
  // streak.
  ASSERT_TRUE(startOn(2026, 12, 30));
  tapOn();
  ASSERT_TRUE(startOn(2026, 12, 31));
  tapOn();
  ASSERT_TRUE(startOn(2027, 1, 1));
  EXPECT_EQ(db().getTotalCash(), cash + 100 + 150 + 200);
  EXPECT_EQ(label(1), "Claimed");
  EXPECT_EQ(label(3), "Today");
  tapOn();

  // Day 4: the cheapest item of the twelve types, owned and out of use; no cash.
  ASSERT_TRUE(startOn(2027, 1, 2));
  bool inUse = true;
  EXPECT_TRUE(owns("soup_1", &inUse));
  EXPECT_FALSE(inUse);
  EXPECT_EQ(db().getTotalCash(), cash + 450);
  auto list = db().getPreviousRewards();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list[3].contains("name"));
  EXPECT_FALSE(list[3].contains("amount"));
  tapOn();

  // Day 5: the cheapest topping, owned and, with few in use, in use.
  const CatalogRow topping = rewardHelper::getCheapIngredient(db());
  ASSERT_TRUE(topping);
  ASSERT_TRUE(startOn(2027, 1, 3));
  EXPECT_TRUE(owns(topping->itemId, &inUse));
  EXPECT_TRUE(inUse);
  EXPECT_EQ(db().getRewardDay(), 5);
  list = db().getPreviousRewards();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[4]["image"].get<std::string>(), "media/store/" + topping->imgName + ".png");
  EXPECT_EQ(list[4]["width"], 110);
  tapOn();

  // The sixth day starts over with a new list.
  ASSERT_TRUE(startOn(2027, 1, 4));
  EXPECT_EQ(db().getRewardDay(), 1);
  EXPECT_EQ(db().getPreviousRewards().size(), 1u);
  // The three cash days made 450, days 4 and 5 paid in items, and the new day 1 adds 100.
  EXPECT_EQ(db().getTotalCash(), cash + 550);
}

TEST_F(DailyRewards, AMissedDayOrAClockSetBackRestartsTheStreak) {
  struct Case {
    int month, day;
  };
  for (const Case c : {Case{5, 5}, Case{5, 1}}) {  // two days after the 3rd; before it
    SCOPED_TRACE(c.day);
    // Each round puts back a streak whose day 1 fell on the 2nd, since the round before left its
    // own date and list.
    db().setLastRun({2026, 5, 2});
    db().setRewardDay(1);
    db().saveRewards(nlohmann::json::array({{{"image", "media/store/coin1.png"}, {"amount", 100}}}));
    ASSERT_TRUE(startOn(2026, 5, 3));  // yesterday was the 2nd: day 2
    EXPECT_EQ(db().getRewardDay(), 2);
    EXPECT_EQ(db().getPreviousRewards().size(), 2u);
    tapOn();
    // Read after day 2 has paid, so the difference below is the restart's 100 alone.
    const long long cash = db().getTotalCash();
    ASSERT_TRUE(startOn(2026, c.month, c.day));
    EXPECT_EQ(db().getRewardDay(), 1);
    EXPECT_EQ(db().getPreviousRewards().size(), 1u);
    EXPECT_EQ(db().getTotalCash(), cash + 100);
    EXPECT_EQ(*db().getLastRun(), (DateRecord{2026, c.month, c.day}));
    tapOn();
  }
}

TEST_F(DailyRewards, CashGrowsWithTheDayNumberAndStandsInWhenNothingIsLeft) {
  // Items of every picked type and every topping owned: days 4 and 5 pay cash.
  for (const char* type : {"wine", "spaghetti", "soup", "glass", "plate", "cheftable", "cutlery", "salt",
                           "pepper", "mat", "napkin", "background", "ingredient"})
    ownAll(type);
  EXPECT_FALSE(rewardHelper::getCheapItem(db()));
  EXPECT_FALSE(rewardHelper::getCheapIngredient(db()));
  struct Case {
    int sales;  // days recorded: the day number is one more
    long long r, cash;
    double width;
  };
  // The sums follow 50 × (r + 1) × a factor of 1 on day 1, 2 on days 11 and 20, and 3 on day 21.
  // So 19 sales with r 5 give 50 × 6 × 2 = 600, and 20 sales with r 2 give 50 × 3 × 3 = 450.
  const Case cases[] = {{0, 1, 100, 76},  {0, 4, 250, 114},  {0, 5, 300, 114},  {10, 1, 200, 76},
                        {10, 3, 400, 76}, {10, 4, 500, 114}, {19, 5, 600, 114}, {20, 2, 450, 76}};
  int recorded = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    // Sales rows only add up across the cases, so the sales column of the table must not decrease.
    for (; recorded < c.sales; ++recorded) db().insertDailySales(100);
    const long long before = db().getTotalCash();
    const auto list = dailyRewards::payReward(db(), c.r);
    EXPECT_EQ(db().getTotalCash() - before, c.cash);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back()["amount"], c.cash);
    EXPECT_EQ(list.back()["width"], c.width);
  }
}

TEST_F(DailyRewards, TheDayFiveToppingStaysOutOfUseWhenNineAreInUse) {
  int inUse = static_cast<int>(db().getInUseIngredients().size());
  // Fills up to nine toppings in use with ones not owned yet; owned ones are passed over, as
  // adding them again would not raise the count.
  for (const auto& r : datatables::ingredient().list)
    if (inUse < 9 && !owns(r->itemId)) {
      db().addItem(r->itemId, "ingredient", true);
      ++inUse;
    }
  ASSERT_EQ(db().getInUseIngredients().size(), 9u);
  const CatalogRow topping = rewardHelper::getCheapIngredient(db());
  ASSERT_TRUE(topping);
  dailyRewards::payReward(db(), 5);
  bool used = true;
  EXPECT_TRUE(owns(topping->itemId, &used));
  EXPECT_FALSE(used);
}

TEST_F(DailyRewards, TheViewLeavesOnTheBackKeyOrAfterFiveSeconds) {
  ASSERT_TRUE(startOn(2026, 8, 1));
  EXPECT_TRUE(h().pressBack());
  h().advance(400);
  EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
  ASSERT_TRUE(startOn(2026, 8, 2));
  // startOn already let 450 pass, so this makes 4850, just short of five seconds; the next 500
  // make 5350.
  h().advance(4400);
  EXPECT_EQ(sm().getCurrentSceneName(), "dailyRewards");
  h().advance(500);
  EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
  EXPECT_EQ(MenuProbe::entered, 2);
}

TEST(RewardHelper, PicksTheCheapestFirstMetItemNotOwned) {
  testsupport::GameFixture f;
  auto& db = f.db();
  struct Step {
    const char* own;  // bought before the pick
    const char* expected;
  };
  // soup_1 is the cheapest; then glass_2 is met before plate_2, cutlery_2 and mat_2 of its price.
  const Step steps[] = {{nullptr, "soup_1"}, {"soup_1", "glass_2"}, {"glass_2", "plate_2"}};
  for (const auto& s : steps) {
    // The type is the text before the underscore: "glass_2" is added as "glass".
    if (s.own) db.addItem(s.own, std::string(s.own).substr(0, std::string(s.own).find('_')), false);
    CatalogRow pick = rewardHelper::getCheapItem(db);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->itemId, s.expected);
  }
  // Toppings: the cheapest not owned, never an owned one.
  CatalogRow first = rewardHelper::getCheapIngredient(db);
  ASSERT_TRUE(first);
  for (const auto& r : datatables::ingredient().list)
    if (r->unlockPrice != 0 && !r->unlocked && !r->unlockMethod) {
      EXPECT_GE(r->unlockPrice, first->unlockPrice);
    }
  db.addItem(first->itemId, "ingredient", false);
  CatalogRow second = rewardHelper::getCheapIngredient(db);
  ASSERT_TRUE(second);
  EXPECT_NE(second->itemId, first->itemId);
  // Two toppings may share a price, so the second pick may cost the same but not less.
  EXPECT_GE(second->unlockPrice, first->unlockPrice);
}

}  // namespace
