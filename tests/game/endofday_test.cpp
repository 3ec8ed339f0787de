/*
 * Runs the end of day scene inside the game fixture and checks what it shows, what it saves and
 * where its buttons lead. A test boots a world, records earlier days, then calls finishDay, which
 * enters the scene with the day's earning and whether the mission was met. Results are read back
 * from the named display objects, the saved game, the recorded analytics events and the probes
 * standing in for the next scenes. The chart, the timing of the entrance and a return from the
 * shop have tests of their own.
 */
#include "scenes/endOfDay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/global.h"
#include "dbManager.h"
#include "platform/display/Display.h"
#include "platform/render/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/gamenetwork/ScriptedGameNetwork.h"
#include "platform/system/Screen.h"
#include "support/GameFixture.h"

namespace {

// Stands in for a scene the end of day leads to, counting its entries.
struct Probe : platform::Scene {
  // Shared by all probes, whatever scene name they are registered under, so it holds the order of
  // visits across scenes. boot empties it, since it would otherwise carry over from one test to
  // the next.
  static inline std::vector<std::string> entered;
  void enter(const platform::ValueMap&) override { entered.push_back(sceneName()); }
};

// The end of day of one test: the game's world, a recording analytics service, and probes for the
// scenes it leads to.
class EndOfDay : public ::testing::Test {
 protected:
  void SetUp() override { boot("iphone4", "standard"); }
  // Both services are installed process-wide, so they are taken out before the next test begins.
  void TearDown() override {
    platform::installAnalytics(nullptr);
    platform::setGameNetwork(nullptr);
  }

  void boot(const std::string& device, const std::string& edition) {
    // Destroys the old world before the new one is built, as tests that loop over editions or
    // devices boot several times.
    fixture_.reset();
    fixture_ = std::make_unique<testsupport::GameFixture>(device, edition);
    analytics_ = std::make_shared<platform::ScriptedAnalytics>();
    analytics_->init("");
    platform::installAnalytics(analytics_);
    for (const char* name : {"game", "mainMenu", "enhance"})
      platform::SceneManager::registerScene(name, [] { return std::make_unique<Probe>(); });
    Probe::entered.clear();
    // The fixture owns the store; the shared state only points at it.
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }

  // Oldest day first. Each recorded day moves the day number on by one, so four entries make the
  // next day played day 5.
  void recordDays(const std::vector<long long>& sales) {
    for (long long s : sales) db().insertDailySales(s);
  }

  // Ends a day and lets the entrance play out.
  endOfDay& finishDay(long long earning, bool met) {
    platform::sceneManager().gotoScene("endOfDay", "", 0,
                                       {{"dailyEarning", earning}, {"isMissionComplete", met}});
    // Longer than the entrance, whose last part, the bubble, is fully in by 1400 ms.
    h().advance(1500);
    // Every third end of day brings the discount offer over the scene; these tests close it.
    if (h().isShown(h().find("offerClose"))) {
      h().tap("offerClose");
      h().advance(300);
    }
    auto* s = dynamic_cast<endOfDay*>(platform::sceneManager().getScene("endOfDay"));
    EXPECT_NE(s, nullptr);
    return *s;
  }

  std::string shownText(const std::string& name) {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find(name));
    return t ? t->text() : "<none>";
  }

  bool shown(const std::string& name) { return h().isShown(h().find(name)); }

  // The chart's line with heights upwards.
  std::vector<platform::Vec2> chart(const endOfDay& s) {
    std::vector<platform::Vec2> out;
    // Display y grows downwards, so a point 90 above the base line is stored as -90 and returned
    // here as 90.
    for (auto p : s.chartLine()->points()) out.push_back({p.x, -p.y});
    return out;
  }

  // Looks through the groups in the stage's top layer, where toasts outlive the scene that raised
  // them until their time is up.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (auto& o : h().stage().top()->children()) {
      auto g = std::dynamic_pointer_cast<platform::Group>(o);
      if (!g) continue;
      for (auto& t : g->findAll("toastText"))
        if (auto text = std::dynamic_pointer_cast<platform::Text>(t)) out.push_back(text->text());
    }
    return out;
  }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedAnalytics> analytics_;
};

void expectPoints(const std::vector<platform::Vec2>& got, const std::vector<platform::Vec2>& want,
                  const std::string& what) {
  // The sizes must match before the loop indexes both lists. A failed ASSERT leaves this helper
  // only, and the calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << what << " point " << i;
  }
}

// With four recorded days both cases play day 5. A met day is saved, giving five rows and day 6
// next; a missed one leaves four rows, so the replay is day 5 again.
TEST_F(EndOfDay, AMetDayIsRecordedAndLeadsToTheNextDayAMissedOneRecordsNothingAndReplays) {
  struct Case {
    bool met;
    const char* button;  // the one that leads on
    const char* absent;
    const char* chef;
    const char* bubble;
    long long dayAfter;  // the day number the next day plays under
  };
  for (const Case& c :
       {Case{true, "continueButton", "replayButton", "media/dayEnd/chef.png", "media/dayEnd/bubble.png", 6},
        Case{false, "replayButton", "continueButton", "media/dayEnd/sadchef.png",
             "media/dayEnd/bubblefail.png", 5}}) {
    SCOPED_TRACE(c.met ? "met" : "missed");
    boot("iphone4", "standard");
    recordDays({100, 200, 300, 400});
    db().saveTotalCash(0);

    auto& s = finishDay(1234, c.met);
    EXPECT_EQ(s.day, 5);
    EXPECT_EQ(db().getDay(), c.dayAfter);
    // The limit of 30 is well above the days recorded, so the size is the full number of rows.
    EXPECT_EQ(db().getTopDaysSales(30).size(), c.met ? 5u : 4u);
    EXPECT_EQ(shownText("dayText"), "Day 5");
    EXPECT_EQ(shownText("salesText"), "Daily Sales: €1,234");
    EXPECT_TRUE(shown(c.button));
    EXPECT_FALSE(h().find(c.absent));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Image>(h().find("chef"))->path(), c.chef);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Image>(h().find("bubble"))->path(), c.bubble);
    EXPECT_EQ(db().getEndOfDayCount(), 1);
    EXPECT_EQ(analytics_->events(), std::vector<std::string>{"Finished Day 5"});
    EXPECT_EQ(toasts(),
              c.met ? std::vector<std::string>{} : std::vector<std::string>{endOfDay::kMissedDayTip});
    // The day-end sound, once, on the effects channel.
    ASSERT_FALSE(h().played().empty());
    EXPECT_EQ(h().played().front().path, "media/audio/day-end.mp3");
    EXPECT_EQ(h().played().front().channel, SOUND_CHANNEL);

    ASSERT_TRUE(h().tap(c.button));
    h().advance(600);
    // Compares the whole list, so a second entry into the game scene would fail as well.
    EXPECT_EQ(Probe::entered, std::vector<std::string>{"game"});
    EXPECT_EQ(db().getDay(), c.dayAfter);
    EXPECT_EQ(analytics_->events().back(), "Start Next Day from EndOfDay");
  }
}

TEST_F(EndOfDay, TheEntranceBringsEverythingInOnTime) {
  // Enters the scene directly because finishDay would run past the whole entrance. The day is a
  // missed one, since a met day raises no toast.
  platform::sceneManager().gotoScene("endOfDay", "", 0, {{"dailyEarning", 50}, {"isMissionComplete", false}});
  const auto& sc = platform::screen();
  auto board = h().find("board");
  auto column = h().find("buttonColumn");
  auto bubble = h().find("bubble");
  ASSERT_TRUE(board && column && bubble);
  // Everything starts out of view.
  EXPECT_FALSE(h().isShown(board));
  EXPECT_FALSE(h().isShown(column));
  EXPECT_FALSE(h().isShown(h().find("chef")));
  EXPECT_FALSE(h().isShown(bubble));

  h().advance(1000);
  EXPECT_NEAR(h().find("darkLayer")->alpha, 0.4, 1e-9);
  EXPECT_NEAR(board->x, 170, 1e-9);
  // The doors are shut when the left one's right edge and the right one's left edge both lie on
  // the middle of the screen.
  EXPECT_NEAR(h().find("doorLeft")->contentBounds().xMax, sc.contentWidth / 2, 1e-6);
  EXPECT_NEAR(h().find("doorRight")->contentBounds().xMin, sc.contentWidth / 2, 1e-6);
  h().advance(100);
  EXPECT_NEAR(h().find("chef")->x, 0.78 * sc.contentWidth, 1e-9);
  EXPECT_TRUE(toasts().empty());  // the toast waits for the buttons
  h().advance(100);
  // 1200 ms after entering: the buttons are in place, the toast has come with them, and the bubble
  // is only about to fade in.
  EXPECT_NEAR(column->x, sc.contentWidth - 25, 1e-9);
  EXPECT_EQ(toasts().size(), 1u);
  EXPECT_LT(bubble->alpha, 0.01);
  h().advance(200);
  EXPECT_NEAR(bubble->alpha, 1, 1e-9);
}

// The best recorded day is 90 high and the others are in proportion: with a best of 400, a missed
// day of 50 stands at 50 / 400 * 90 = 11.25. A missed day is drawn but does not set the scale, so
// 250 over a best of 100 reaches 225. Days are 18 apart in the five-day view and 3 apart in the
// thirty-day view.
TEST_F(EndOfDay, TheChartShowsTheNewestDaysScaledByTheRecordedOnes) {
  struct Case {
    const char* what;
    std::vector<long long> recorded;  // before this day, oldest first
    long long earning;
    bool met;
    int toggles;
    std::vector<platform::Vec2> line;  // heights upwards
  };
  // The point at x = 0 is no day of its own. In these cases the line rises from the base while the
  // view is not full, and starts level with the oldest day shown once it holds five days. A missed
  // day comes on top of the recorded ones, so five recorded days and a missed one end at x = 108.
  const std::vector<Case> cases = {
      {"first day ever, met", {}, 20, true, 0, {{0, 0}, {18, 90}}},
      {"missed day 5 after four met days",
       {100, 200, 300, 400},
       50,
       false,
       0,
       {{0, 22.5}, {18, 22.5}, {36, 45}, {54, 67.5}, {72, 90}, {90, 11.25}}},
      {"five recorded days and a missed one: past the right edge",
       {10, 20, 30, 40, 50},
       25,
       false,
       0,
       {{0, 18}, {18, 18}, {36, 36}, {54, 54}, {72, 72}, {90, 90}, {108, 45}}},
      {"a missed day above the best recorded day", {100}, 250, false, 0, {{0, 0}, {18, 90}, {36, 225}}},
      {"nothing recorded and a missed day: on the base line", {}, 30, false, 0, {{0, 0}, {18, 0}}},
      {"only the newest five of more days",
       {5, 1, 2, 3, 4},
       10,
       true,
       0,
       {{0, 9}, {18, 9}, {36, 18}, {54, 27}, {72, 36}, {90, 90}}},
      {"thirty days", {30, 60}, 90, true, 1, {{0, 0}, {3, 30}, {6, 60}, {9, 90}}},
      {"toggled back to five", {30, 60}, 90, true, 2, {{0, 0}, {18, 30}, {36, 60}, {54, 90}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boot("iphone4", "standard");
    recordDays(c.recorded);
    auto& s = finishDay(c.earning, c.met);
    for (int i = 0; i < c.toggles; ++i) ASSERT_TRUE(h().tap("chartToggle"));
    expectPoints(chart(s), c.line, c.what);
    // An odd number of toggles leaves the thirty-day view. The button's label names the view it
    // would switch to, not the current one.
    EXPECT_EQ(s.span(), c.toggles % 2 ? 30 : 5);
    EXPECT_EQ(h().findAll("chartLine").size(), 1u);  // the old line went
    const auto label = std::dynamic_pointer_cast<platform::Button>(h().find("chartToggle"))->getLabel();
    EXPECT_EQ(label, c.toggles % 2 ? "SWITCH TO WEEKLY" : "SWITCH TO MONTHLY");
  }
}

// The cases fit every day being logged below 50, then tens up to 100, hundreds up to 1000 and
// thousands after that: 60 is logged but 110 is not, 300 is but 350 is not.
TEST_F(EndOfDay, TheFinishedDayEventThinsOutAsTheDaysGoBy) {
  struct Case {
    long long day;
    bool logged;
  };
  for (const Case& c : {Case{1, true}, Case{49, true}, Case{50, true}, Case{60, true}, Case{65, false},
                        Case{100, true}, Case{110, false}, Case{300, true}, Case{350, false},
                        Case{999, false}, Case{1000, true}, Case{1500, false}, Case{2000, true}}) {
    EXPECT_EQ(endOfDay::logsFinishedDay(c.day), c.logged) << c.day;
  }
  // Through the scene, on a missed day too.
  recordDays(std::vector<long long>(64, 10));
  finishDay(5, false);
  EXPECT_TRUE(analytics_->events().empty());  // day 65
}

TEST_F(EndOfDay, TheLifetimeEarningGoesToTheLeaderboardOnlyWithAGameNetwork) {
  for (bool signedIn : {false, true}) {
    for (bool met : {false, true}) {
      SCOPED_TRACE(std::string(signedIn ? "signed in, " : "no game network, ") + (met ? "met" : "missed"));
      boot("iphone5", "standard");
      auto network = std::make_shared<platform::ScriptedGameNetwork>();
      // The network is installed in all four runs, and only the entry in the shared state differs.
      // It is that entry that decides whether a score is sent.
      platform::setGameNetwork(network);
      if (signedIn) state().set("gameNetwork", std::shared_ptr<platform::GameNetwork>(network));
      // The score sent is this lifetime total as it stands, on met and missed days alike; the 120
      // of the finished day is not added to it.
      db().addTotalEarning(98765);
      finishDay(120, met);
      EXPECT_EQ(
          network->calls,
          signedIn ? std::vector<std::string>{"setHighScore:grp.net.quillmarsh.brindosa.highestearning=98765"}
                   : std::vector<std::string>{});
    }
  }
}

TEST_F(EndOfDay, HomeShopAndBackKeyAndComingBackFromTheShopChangeNothingSaved) {
  recordDays({100, 200});
  finishDay(300, false);
  ASSERT_TRUE(shown("shopButton"));
  ASSERT_TRUE(h().tap("shopButton"));
  h().advance(3000);  // the toast of the first entrance is gone by now
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(Probe::entered, std::vector<std::string>{"enhance"});
  EXPECT_EQ(analytics_->events().back(), "Go To Enhance from EndOfDay");

  // Back from the shop: the entrance again and the toast again, but no second recording,
  // count or sound.
  const size_t playedBefore = h().played().size();
  // Comes back without parameters, so the scene has to show the summary it already holds. The wait
  // leaves room for the 300 ms slide and the 1200 ms until the toast.
  platform::sceneManager().gotoScene("endOfDay", "fromLeft", 300);
  h().advance(1600);
  EXPECT_EQ(db().getDay(), 3);
  EXPECT_EQ(db().getEndOfDayCount(), 1);
  EXPECT_EQ(h().played().size(), playedBefore);
  EXPECT_EQ(toasts().size(), 1u);
  EXPECT_TRUE(shown("replayButton"));

  EXPECT_TRUE(h().pressBack());
  h().advance(500);
  EXPECT_EQ(Probe::entered.back(), "mainMenu");
  EXPECT_EQ(analytics_->events().back(), "Go to MainMenu from EndOfDay using Android Back Button");
  // The back key is the menu's business now.
  EXPECT_FALSE(h().pressBack());

  platform::sceneManager().gotoScene("endOfDay");
  h().advance(1500);
  ASSERT_TRUE(h().tap("homeButton"));
  h().advance(600);
  // Asks for the current scene because the last probe entry is already "mainMenu" from the back
  // key and would prove nothing here.
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "mainMenu");
  EXPECT_EQ(analytics_->events().back(), "Go to MainMenu from EndOfDay using button");
}

TEST_F(EndOfDay, AMissingShopLeavesTheSummaryStanding) {
  // Takes away the probe that boot registered under this name, so it must come after boot. The
  // next boot registers it again.
  platform::SceneManager::registerScene("enhance", nullptr);
  finishDay(300, true);
  ASSERT_TRUE(h().tap("shopButton"));
  h().advance(400);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "endOfDay");
  EXPECT_TRUE(shown("continueButton"));
}

TEST_F(EndOfDay, TheJapaneseEditionHasNoPostButtonsAndLargerShopAndHome) {
  for (const char* edition : {"standard", "japan"}) {
    SCOPED_TRACE(edition);
    boot("android-800x480", edition);
    finishDay(300, true);
    const bool japan = std::string(edition) == "japan";
    EXPECT_EQ(shown("fbPostButton"), !japan);
    EXPECT_EQ(shown("tweetButton"), !japan);
    EXPECT_DOUBLE_EQ(h().find("shopButton")->xScale, japan ? 1.25 : 1);
    EXPECT_DOUBLE_EQ(h().find("homeButton")->xScale, japan ? 1.25 : 1);
    // Every button of the column is on screen, inside the content area.
    const auto& sc = platform::screen();
    // The enlarged buttons of the Japanese edition must still fit the column, so the bounds are
    // checked in both editions.
    for (const char* b : {"shopButton", "homeButton", "continueButton"}) {
      auto box = h().find(b)->contentBounds();
      EXPECT_GE(box.yMin, 0) << b;
      EXPECT_LE(box.yMax, sc.contentHeight) << b;
      EXPECT_LE(box.xMax, sc.contentWidth) << b;
    }
  }
}

TEST_F(EndOfDay, TheShopButtonCarriesTheAffordBadge) {
  // Saved before the scene is entered, so that there is plenty to afford when the shop button is
  // built.
  db().saveTotalCash(1000000);
  finishDay(300, true);
  auto shop = std::dynamic_pointer_cast<platform::Group>(h().find("shopButton"));
  ASSERT_TRUE(shop);
  // Searched inside the button's own group, so the badge moves with it. Negative coordinates put
  // it up and to the left of the group's origin.
  auto badge = shop->find("affordCount");
  ASSERT_TRUE(badge);
  EXPECT_LT(badge->x, 0);
  EXPECT_LT(badge->y, 0);
}

// With no store in the shared state the scene is still entered, but it builds no board and leaves
// the back key unhandled.
TEST_F(EndOfDay, WithoutAStoreNothingIsBuiltAndNothingBreaks) {
  state().clear("dbManager");
  platform::sceneManager().gotoScene("endOfDay", "", 0, {{"dailyEarning", 10}, {"isMissionComplete", true}});
  h().advance(1500);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "endOfDay");
  EXPECT_FALSE(h().find("board"));
  EXPECT_FALSE(h().pressBack());
}

TEST_F(EndOfDay, Screenshots) {
  for (const char* device : {"iphone4", "iphone5", "ipad"}) {
    for (bool met : {true, false}) {
      boot(device, std::string(device) == "ipad" ? "tablet" : "standard");
      // Four recorded days fill the five-day chart together with the day just finished, whether it
      // is met or missed.
      recordDays({120, 340, 260, 410});
      db().saveTotalCash(3000);
      finishDay(met ? 380 : 90, met);
      h().advance(600);
      const std::string name = std::string("endofday-") + (met ? "met-" : "missed-") + device;
      EXPECT_FALSE(fixture_->screenshot(name).empty()) << name;
    }
  }
  EXPECT_TRUE(h().missingResources().empty());
}

}  // namespace
