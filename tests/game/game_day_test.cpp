// The day scene played through the harness: its clock against pauses, the end of the day after the
// last customer, quitting, the application resume, the dishes dragged to the oven, the dustbin and
// the customers, hints and express deliveries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dataMapper.h"
#include "datas/IBank.h"
#include "datas/IFriend.h"
#include "datas/ILevels.h"
#include "datas/IPizzaDesk.h"
#include "datas/ITimer.h"
#include "datatables/ingredient.h"
#include "datatables/tutorials.h"
#include "dbManager.h"
#include "helpers/adHelper.h"
#include "platform/app/AppEvents.h"
#include "platform/display/Text.h"
#include "platform/native/Alert.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/ScriptedAds.h"
#include "platform/system/Screen.h"
#include "platform/util/Random.h"
#include "scenes/game.h"
#include "scenes/gameProbe.h"
#include "scenes/gameRules.h"
#include "support/GameFixture.h"

namespace {

using platform::Vec2;
using testsupport::GameFixture;

const std::vector<std::string> kHawaiian = {"dough", "pineapple", "ham-champagne", "cheese"};

// A day of the game on one device, entered the way the menu enters it.
struct Day {
  GameFixture f;
  game* g = nullptr;
  std::vector<game::Payment> payments;
  std::vector<long long> penalties;

  explicit Day(const std::string& device = "iphone4", const std::function<void(dbManager&)>& before = {})
      : f(device) {
    platform::Random::seed(1);
    platform::TimerManager::shared().cancelAll();
    if (before) before(f.db());
    auto& sm = platform::SceneManager::instance();
    sm.state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
    sm.gotoScene("game");
    f.harness().advance(1);
    g = dynamic_cast<game*>(sm.getScene("game"));
    if (!g) {
      ADD_FAILURE() << "no day scene";
      return;
    }
    gameProbe(*g).onPayment([this](const game::Payment& p) { payments.push_back(p); });
    gameProbe(*g).onPenalty([this](long long p) { penalties.push_back(p); });
  }

  platform::testing::Harness& h() { return f.harness(); }
  IPizzaDesk& desk() { return *g->iPizzaDesk; }
  static Vec2 at(const platform::DisplayObjectPtr& o) { return o->localToContent({0, 0}); }

  // Runs the clock until the condition holds (false after `limitMs`).
  bool until(const std::function<bool()>& cond, uint64_t limitMs = 60000) {
    for (uint64_t t = 0; t < limitMs; t += 50) {
      if (cond()) return true;
      h().advance(50);
    }
    return cond();
  }
  IFriendPtr seated() {
    for (auto& c : g->friends)
      if (c->sitDown) return c;
    return nullptr;
  }
  void tapBox(const std::string& name) {
    std::shared_ptr<IPizzaDesk::Container> box;
    if (name == "dough")
      box = desk().doughBox;
    else if (name == "cheese")
      box = desk().cheeseBox;
    for (auto& b : desk()._containers)
      if (b->name == name) box = b;
    ASSERT_TRUE(box) << name;
    const Vec2 p = at(box->image);
    h().tap(p.x, p.y);
  }
  void build(const std::vector<std::string>& items) {
    for (auto& i : items) tapBox(i);
  }
  void dragTo(const platform::DisplayObjectPtr& o, Vec2 to) {
    const Vec2 from = at(o);
    h().drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
  }
  void bake() {
    dragTo(desk().prepPanPizzaGroup, at(desk().oven));
    h().advance(1000);
  }
  // Where a dish held over this customer counts as dropped on it.
  Vec2 over(const IFriendPtr& c) { return {c->getX(), gameProbe(*g).deskGroup()->y - 20}; }
  void servePizza(const IFriendPtr& c) { dragTo(desk().prepPanPizzaGroup, over(c)); }
  void serveSide(const IFriendPtr& c, const std::string& name) {
    for (auto& s : desk()._sides)
      if (s.name == name) return dragTo(s.image, over(c));
    ADD_FAILURE() << "no side " << name;
  }
  const std::string wine() const {
    auto orders = g->iPizzaDesk->getAvailableOrder();
    return orders.sides.empty() ? "" : orders.sides.front()->imgName;
  }
  // Serves the first customer to sit down the ham-and-pineapple pizza, then the wine, and waits
  // for the payment.
  void serveFirstMeal() {
    ASSERT_TRUE(until([&] { return seated() != nullptr; }));
    auto c = seated();
    build(kHawaiian);
    bake();
    servePizza(c);
    ASSERT_TRUE(until([&] { return !c->isEating && c->getRequestedPizzaImgName() == wine(); }));
    serveSide(c, wine());
    ASSERT_TRUE(until([&] { return !payments.empty(); }));
  }
};

TEST(DayScene, ClockRunsOnlyWhileTheDayRuns) {
  Day d;
  ASSERT_TRUE(d.g);
  ASSERT_EQ(d.g->iTimer->totalTime, 23);
  d.h().advance(10000);
  EXPECT_EQ(d.g->iTimer->currentTime, 10);
  d.g->pauseGame(false);
  d.h().advance(60000);
  EXPECT_EQ(d.g->iTimer->currentTime, 10);
  EXPECT_TRUE(d.g->friends.empty() || !d.seated() || d.seated()->satisfactionLevel == 3) << "patience ran on";
  d.g->resumeGame();
  d.h().advance(12900);
  EXPECT_EQ(d.g->iTimer->currentTime, 22);
  EXPECT_FALSE(d.g->gameState);
  d.h().advance(200);
  EXPECT_EQ(d.g->gameState, std::optional<std::string>("ended"));
  EXPECT_EQ(d.g->iTimer->currentTime, 23);
}

TEST(DayScene, FirstCustomersOfANewGameSitOnSeatOneAfterThreeSeconds) {
  Day d;
  ASSERT_TRUE(d.g);
  ASSERT_EQ(d.g->seats.size(), 4u);
  d.h().advance(2900);
  for (auto& c : d.g->friends) EXPECT_FALSE(c->isSummoned);
  d.h().advance(200);
  ASSERT_TRUE(d.g->seats[0]->occupied.lock());
  EXPECT_TRUE(d.g->seats[0]->occupied.lock()->isSummoned);
  for (size_t i = 1; i < d.g->seats.size(); ++i) EXPECT_FALSE(d.g->seats[i]->occupied.lock());
}

TEST(DayScene, FiveSeatsOnlyOnATallScreenFromDayNine) {
  auto toDay9 = [](dbManager& db) {
    for (int i = 0; i < 8; ++i) db.insertDailySales(100);
  };
  struct Case {
    const char* device;
    size_t seats;
  };
  for (const Case c : {Case{"iphone5", 5}, Case{"iphone4", 4}}) {
    SCOPED_TRACE(c.device);
    Day d(c.device, toDay9);
    ASSERT_TRUE(d.g);
    EXPECT_EQ(d.g->iLevels->maxCustomer, 5);
    ASSERT_EQ(d.g->seats.size(), c.seats);
    EXPECT_NEAR(d.g->seats[0]->x,
                dayRules::seatX(1, static_cast<int>(c.seats), platform::screen().contentWidth), 1e-9);
  }
}

TEST(DayScene, DayEndsWhenTheLastSeatedCustomerHasPaid) {
  Day d;
  ASSERT_TRUE(d.g);
  const long long cashBefore = d.f.db().getTotalCash();
  ASSERT_TRUE(d.until([&] { return d.g->iTimer->currentTime >= 20; }));
  auto c = d.seated();
  ASSERT_TRUE(c);
  // The first customer of a new game orders the ham-and-pineapple pizza, then the wine.
  ASSERT_EQ(c->getRequestedPizzaImgName(), "hawaiian");
  d.build(kHawaiian);
  d.bake();
  EXPECT_EQ(d.desk().getCurrentPizza(), "hawaiian");
  d.servePizza(c);
  EXPECT_TRUE(c->isEating);
  EXPECT_TRUE(d.f.db().isTutorialRan(1));

  ASSERT_TRUE(d.until([&] { return d.g->gameState.has_value(); }));
  EXPECT_TRUE(c->sitDown);
  ASSERT_TRUE(d.until([&] { return !c->isEating && c->getRequestedPizzaImgName() == d.wine(); }));
  d.serveSide(c, d.wine());
  EXPECT_TRUE(c->isEating);
  EXPECT_FALSE(gameProbe(*d.g).isDayOver());
  ASSERT_TRUE(d.until([&] { return gameProbe(*d.g).isDayOver(); }));

  ASSERT_EQ(d.payments.size(), 1u);
  const auto& p = d.payments.front();
  EXPECT_GT(p.price, 0);
  EXPECT_EQ(gameProbe(*d.g).dailyEarning(), p.price + p.tips);
  EXPECT_EQ(d.f.db().getTotalCash(), cashBefore + p.price + p.tips);
  EXPECT_EQ(d.f.db().getTotalEarning(), p.price + p.tips);
  for (auto& s : d.g->seats) EXPECT_FALSE(s->occupied.lock());
}

TEST(DayScene, QuittingKeepsTheCashAndReplaysTheDay) {
  Day d;
  ASSERT_TRUE(d.g);
  ASSERT_NO_FATAL_FAILURE(d.serveFirstMeal());
  const long long cash = d.f.db().getTotalCash();
  EXPECT_GT(cash, 0);

  auto& state = platform::SceneManager::instance().state();
  state.set("endGame", true);
  d.g->overlayEnded("gamePause");
  EXPECT_TRUE(gameProbe(*d.g).isDayOver());
  EXPECT_FALSE(state.has("endGame"));
  EXPECT_EQ(gameProbe(*d.g).tm().activeTimerCount(), 0u);
  d.h().advance(30000);
  EXPECT_EQ(d.f.db().getTotalCash(), cash);
  EXPECT_EQ(d.f.db().getDay(), 1);
}

TEST(DayScene, ApplicationResumeFlipsTheAdToggleForTheWholeRun) {
  game::resumeToggle = false;
  {
    Day d;
    ASSERT_TRUE(d.g);
    adHelper::AdSetup setup;  // as the menu does before any day
    setup.dbManager = platform::SceneManager::instance().state().object<dbManager>("dbManager");
    setup.sceneManager = &platform::SceneManager::instance();
    adHelper::init(setup);
    std::vector<bool> seen;
    std::vector<size_t> interstitials;
    for (int i = 0; i < 3; ++i) {
      platform::AppEvents::emit("applicationResume");
      seen.push_back(game::resumeToggle);
      size_t n = 0;
      for (const auto& r : d.f.ads().requests()) n += r.kind == "interstitial";
      interstitials.push_back(n);
    }
    // The first and the third ask for an ad, the second does not.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(interstitials, (std::vector<size_t>{1, 1, 2}));
    // A closing day ignores resumes: the day is over and still on screen until the end of day.
    platform::SceneManager::instance().hideOverlay();
    d.g->resumeGame();
    ASSERT_TRUE(d.until([&] { return gameProbe(*d.g).isDayOver(); }, 180000));
    ASSERT_EQ(platform::SceneManager::instance().getCurrentSceneName(), "game");
    platform::AppEvents::emit("applicationResume");
    EXPECT_TRUE(game::resumeToggle);
  }
  Day next;  // a new day keeps the count
  ASSERT_TRUE(next.g);
  platform::AppEvents::emit("applicationResume");
  EXPECT_FALSE(game::resumeToggle);
}

TEST(DayScene, DustbinTakesThePenaltyFromTheCashNotFromTheDay) {
  Day d("iphone4", [](dbManager& db) { db.saveTotalCash(5); });
  ASSERT_TRUE(d.g);
  d.build(kHawaiian);
  d.bake();
  d.dragTo(d.desk().prepPanPizzaGroup, Day::at(d.desk().dustbin));
  // The baked ham-and-pineapple pizza (30) on day 1 costs 30 + floor(30 / 24) = 31.
  ASSERT_EQ(d.penalties, (std::vector<long long>{31}));
  EXPECT_EQ(d.f.db().getTotalCash(), 5 - 31);
  EXPECT_EQ(d.g->iBank->totalCash, 5 - 31);
  EXPECT_EQ(gameProbe(*d.g).dailyEarning(), 0);
  EXPECT_TRUE(d.desk().currentPizza.empty());
  auto text = std::dynamic_pointer_cast<platform::Text>(d.h().find("penaltyText"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "-€31");
  d.h().advance(900);
  EXPECT_FALSE(d.h().find("penaltyText"));
}

// Cash the store gains while a day runs (a post reward answered late, a purchase) is not lost at
// the day's next payment or penalty: the counter starts each change from the store's cash.
TEST(DayScene, CashCreditedDuringTheDayOutlivesTheNextPaymentAndPenalty) {
  for (const bool payment : {true, false}) {
    SCOPED_TRACE(payment ? "a payment" : "a dustbin penalty");
    Day d;
    ASSERT_TRUE(d.g);
    const long long start = d.f.db().getTotalCash();
    ASSERT_EQ(d.g->iBank->totalCash, start);
    d.f.db().addCash(1000);  // from outside the counter
    long long change = 0;
    if (payment) {
      ASSERT_NO_FATAL_FAILURE(d.serveFirstMeal());
      ASSERT_EQ(d.payments.size(), 1u);
      change = d.payments.front().price + d.payments.front().tips;
      EXPECT_GT(change, 0);
    } else {
      d.build(kHawaiian);
      d.bake();
      d.dragTo(d.desk().prepPanPizzaGroup, Day::at(d.desk().dustbin));
      ASSERT_EQ(d.penalties, (std::vector<long long>{31}));
      change = -31;
    }
    EXPECT_EQ(d.f.db().getTotalCash(), start + 1000 + change);
    EXPECT_EQ(d.g->iBank->totalCash, start + 1000 + change);
    EXPECT_EQ(d.g->iBank->bankText->text(), IBank::format(start + 1000 + change));
    EXPECT_EQ(d.f.db().getTotalEarning(), change);  // the credit was no earning of the day
  }
}

}  // namespace

namespace {

std::vector<std::string> textsIn(const platform::DisplayObjectPtr& o) {
  std::vector<std::string> out;
  auto g = std::dynamic_pointer_cast<platform::Group>(o);
  if (!g) return out;
  for (auto& c : g->children())
    if (auto t = std::dynamic_pointer_cast<platform::Text>(c)) out.push_back(t->text());
  return out;
}

TEST(DayScene, PaymentFloatsThanksPriceAndTips) {
  Day d;
  ASSERT_TRUE(d.g);
  ASSERT_NO_FATAL_FAILURE(d.serveFirstMeal());
  const auto p = d.payments.front();
  EXPECT_EQ(p.satisfaction, 3);
  EXPECT_EQ(p.tips, dayRules::tipsFor(p.satisfaction, p.tipRate, static_cast<double>(p.price)));
  EXPECT_TRUE(d.h().find("thanksText"));
  std::vector<std::string> expected = {"+ €" + std::to_string(p.price)};
  if (p.tips) expected.push_back("tips €" + std::to_string(p.tips));
  EXPECT_EQ(textsIn(d.h().find("paymentText")), expected);
  // The goal bar counted it: day 1's goal of 15 is met by one full meal.
  EXPECT_TRUE(gameProbe(*d.g).isMissionComplete());
  d.h().advance(2200);
  EXPECT_FALSE(d.h().find("paymentText"));
  EXPECT_FALSE(d.h().find("thanksText"));
}

TEST(DayScene, OnlyTheBakedDishAskedForIsEaten) {
  Day d;
  ASSERT_TRUE(d.g);
  ASSERT_TRUE(d.until([&] { return d.seated() != nullptr; }));
  auto c = d.seated();
  ASSERT_EQ(c->getRequestedPizzaImgName(), "hawaiian");
  auto& pizza = d.desk().prepPanPizzaGroup;
  const Vec2 home{pizza->x, pizza->y};

  // Unbaked, even with the right toppings: refused with a sweat.
  d.build(kHawaiian);
  d.servePizza(c);
  EXPECT_FALSE(c->isEating);
  EXPECT_TRUE(c->emotionSymbol);
  EXPECT_EQ(d.desk().currentPizza.size(), 4u);
  EXPECT_DOUBLE_EQ(pizza->x, home.x);
  EXPECT_DOUBLE_EQ(pizza->y, home.y);

  // Baked into another recipe: refused, and it can still go in the dustbin.
  d.dragTo(pizza, Day::at(d.desk().dustbin));
  d.build({"dough", "cheese"});
  d.bake();
  ASSERT_EQ(d.desk().getCurrentPizza(), "cheese");
  d.servePizza(c);
  EXPECT_FALSE(c->isEating);
  // The wine is not what it waits for yet: it goes back to the mat.
  d.serveSide(c, d.wine());
  EXPECT_FALSE(c->isEating);
  for (auto& s : d.desk()._sides) EXPECT_DOUBLE_EQ(s.image->x, d.desk().sideMatX);
}

TEST(DayScene, DragFeedbackOverOvenAndDustbin) {
  Day d;
  ASSERT_TRUE(d.g);
  d.build({"dough", "cheese"});
  auto& desk = d.desk();
  auto pizza = desk.prepPanPizzaGroup;
  const Vec2 from = Day::at(pizza);
  const Vec2 oven = Day::at(desk.oven);
  d.h().touch("began", from.x, from.y);
  d.h().touch("moved", oven.x, oven.y);
  d.h().advance(100);
  EXPECT_EQ(desk.oven->path(), "media/game/cheftables/ovenopen.png");
  EXPECT_NEAR(pizza->xScale, 0.6, 1e-9);
  const Vec2 bin = Day::at(desk.dustbin);
  d.h().touch("moved", bin.x, bin.y);
  d.h().advance(250);
  EXPECT_EQ(desk.oven->path(), "media/game/cheftables/ovenclosed.png");
  EXPECT_NEAR(pizza->xScale, 0.6, 1e-9) << "no second shrink before a grow";
  EXPECT_NEAR(desk.dustbinCover->x, desk.dustbinCoverOriX + 30, 1e-9);
  EXPECT_NEAR(desk.dustbinCover->y, desk.dustbinCoverOriY - 60, 1e-9);
  d.h().touch("moved", from.x, from.y);
  d.h().advance(250);
  EXPECT_NEAR(pizza->xScale, 1, 1e-9);
  EXPECT_NEAR(desk.dustbinCover->x, desk.dustbinCoverOriX, 1e-9);
  // Dropped on the oven: it bakes for 1000 ms of running day.
  d.h().touch("moved", oven.x, oven.y);
  d.h().touch("ended", oven.x, oven.y);
  EXPECT_EQ(desk.oven->path(), "media/game/cheftables/ovencooking.png");
  d.g->pauseGame(false);
  d.h().advance(5000);
  EXPECT_FALSE(desk.isPizzaCooked);
  d.g->resumeGame();
  d.h().advance(1000);
  EXPECT_TRUE(desk.isPizzaCooked);
  EXPECT_EQ(desk.getCurrentPizza(), "cheese");
  EXPECT_EQ(desk.oven->path(), "media/game/cheftables/ovenclosed.png");
}

TEST(DayScene, ExpressDeliveryServesTheSeatedAndCountsDown) {
  Day d("iphone4", [](dbManager& db) { dataMapper::setNumberOfExpress(db, 1); });
  ASSERT_TRUE(d.g);
  ASSERT_TRUE(d.until([&] { return d.seated() != nullptr; }));
  auto c = d.seated();
  ASSERT_TRUE(d.h().tap("expressBtn"));
  EXPECT_EQ(dataMapper::getNumberOfExpress(d.f.db()), 0);
  EXPECT_EQ(d.g->expressText->text(), "0");
  EXPECT_FALSE(c->isEating);
  d.h().advance(550);
  EXPECT_TRUE(c->isEating);
  d.h().advance(800);
  EXPECT_FALSE(d.h().find("deliveryGuy"));

  // None left: the day pauses behind the alert until "no".
  ASSERT_TRUE(d.h().tap("expressBtn"));
  auto title = std::dynamic_pointer_cast<platform::Text>(d.h().find("alertTitle"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Out of Express");
  EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());
  ASSERT_TRUE(d.h().tap("alertButton2"));
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
}

TEST(DayScene, HintsCountDownThenAskToBuy) {
  Day d("iphone4", [](dbManager& db) { dataMapper::setNumberOfHints(db, 1); });
  ASSERT_TRUE(d.g);
  ASSERT_TRUE(d.until([&] { return d.seated() != nullptr && d.seated()->balloonHint; }));
  auto c = d.seated();
  ASSERT_TRUE(d.h().tap(c->balloonHint));
  EXPECT_EQ(gameProbe(*d.g).numberOfHints(), 0);
  EXPECT_EQ(dataMapper::getNumberOfHints(d.f.db()), 0);
  EXPECT_EQ(c->hints, 0);
  EXPECT_TRUE(d.desk().hintGroup);

  ASSERT_TRUE(d.h().tap(c->balloonHint));
  auto title = std::dynamic_pointer_cast<platform::Text>(d.h().find("alertTitle"));
  auto message = std::dynamic_pointer_cast<platform::Text>(d.h().find("alertMessage"));
  ASSERT_TRUE(title && message);
  EXPECT_EQ(title->text(), "Alert");
  EXPECT_EQ(message->text(), "You are out of hints. DO you want to purchase from Store?");
  EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());
  const long long ticks = d.g->iTimer->currentTime;
  d.h().advance(5000);
  EXPECT_EQ(d.g->iTimer->currentTime, ticks);
  ASSERT_TRUE(d.h().tap("alertButton2"));
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
  EXPECT_EQ(platform::shownAlertCount(), 0);
}

TEST(DayScene, ScreenshotsOfABusyDay) {
  struct Case {
    const char* device;
    const char* name;
  };
  for (const Case c : {Case{"iphone4", "day-standard"}, Case{"iphone5", "day-tall"}}) {
    SCOPED_TRACE(c.device);
    Day d(c.device, [](dbManager& db) {
      for (int i = 0; i < 9; ++i) db.insertDailySales(200);
      db.setTutorialRan(1);
    });
    ASSERT_TRUE(d.g);
    ASSERT_TRUE(d.until(
        [&] {
          int n = 0;
          for (auto& s : d.g->seats) n += s->occupied.lock() && s->occupied.lock()->sitDown ? 1 : 0;
          return n == static_cast<int>(d.g->seats.size());
        },
        30000));
    d.build({"dough", "cheese"});
    d.bake();
    d.dragTo(d.desk().prepPanPizzaGroup, Day::at(d.desk().dustbin));
    d.h().advance(200);
    EXPECT_FALSE(d.f.screenshot(c.name).empty());
  }
}

}  // namespace

namespace {

TEST(DayScene, CoachMarkStepsComeAtTheirMoments) {
  std::vector<int> shown;
  std::vector<commonFunctions::TutorialStep> steps;
  for (int id : {1, 7, 8, 9, 14}) {
    steps.push_back({id, "step",
                     [&shown, id](const platform::GroupPtr&, std::function<void()>, std::function<void()>,
                                  dbManager&, const platform::ValueMap&) { shown.push_back(id); }});
  }
  commonFunctions::setTutorialSteps(steps);
  struct Forget {
    ~Forget() { commonFunctions::setTutorialSteps({}); }
  } forget;
  {
    Day d;
    ASSERT_TRUE(d.g);
    ASSERT_TRUE(d.until([&] { return d.seated() != nullptr; }));
    auto c = d.seated();
    EXPECT_TRUE(shown.empty());
    d.h().advance(850);
    EXPECT_EQ(shown, (std::vector<int>{1}));
    EXPECT_EQ(d.g->tutorial->currentTut, 1);
    EXPECT_TRUE(gameProbe(*d.g).tm().isPaused()) << "a step on show holds the day";
    d.g->resumeGame();
    d.build(kHawaiian);
    d.bake();
    EXPECT_EQ(shown, (std::vector<int>{1, 7}));
    EXPECT_TRUE(d.f.db().isTutorialRan(7));
    d.g->resumeGame();
    d.servePizza(c);
    ASSERT_TRUE(d.until([&] { return !c->isEating; }));
    d.h().advance(450);
    EXPECT_EQ(shown.back(), 8);
    d.g->resumeGame();
    d.serveSide(c, d.wine());
    EXPECT_TRUE(d.f.db().isTutorialRan(8));
    ASSERT_TRUE(d.until([&] { return std::find(shown.begin(), shown.end(), 9) != shown.end(); }));
    d.g->resumeGame();
    // The next customer, with step 1 done, brings step 14 and marks it.
    ASSERT_TRUE(d.until([&] { return std::find(shown.begin(), shown.end(), 14) != shown.end(); }));
    EXPECT_EQ(d.g->tutorial->currentTut, 11);
    EXPECT_TRUE(d.f.db().isTutorialRan(14));
  }
}

TEST(DayScene, PauseOverlayResultsAndComingBack) {
  Day d;
  ASSERT_TRUE(d.g);
  ASSERT_TRUE(d.until([&] { return d.seated() != nullptr; }));
  auto& state = platform::SceneManager::instance().state();

  d.g->pauseGame(false);
  d.g->overlayEnded("gamePause");  // no result: the day stays paused
  EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());
  state.set("resumeGame", true);
  d.g->overlayEnded("gamePause");
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
  EXPECT_FALSE(state.has("resumeGame"));

  // Back from the shop: the day goes on with what the store now holds.
  d.g->pauseGame(false);
  d.f.db().saveTotalCash(999);
  dataMapper::setNumberOfHints(d.f.db(), 7);
  dataMapper::setNumberOfExpress(d.f.db(), 4);
  state.set("resumeGame", true);
  d.g->enter({});
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
  EXPECT_FALSE(state.has("resumeGame"));
  EXPECT_EQ(d.g->iBank->totalCash, 999);
  EXPECT_EQ(d.g->expressText->text(), "4");
  EXPECT_EQ(d.seated()->hints, 7);
  const long long ticks = d.g->iTimer->currentTime;
  d.h().advance(2000);
  EXPECT_EQ(d.g->iTimer->currentTime, ticks + 2);
}

TEST(DayScene, ButtonsByEdition) {
  struct Case {
    const char* edition;
    bool express;
    double storeX;  // from the right edge of the content
  };
  for (const Case c : {Case{"standard", true, 106}, Case{"japan", false, 64}}) {
    SCOPED_TRACE(c.edition);
    GameFixture f("iphone4", c.edition);
    platform::TimerManager::shared().cancelAll();
    auto& sm = platform::SceneManager::instance();
    sm.state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
    sm.gotoScene("game");
    f.harness().advance(1);
    auto* g = dynamic_cast<game*>(sm.getScene("game"));
    ASSERT_TRUE(g);
    EXPECT_EQ(f.harness().find("expressBtn") != nullptr, c.express);
    EXPECT_DOUBLE_EQ(g->storeBtn->x, platform::screen().contentWidth - c.storeX);
    // The store button opens the shop; going back from it resumes the day.
    ASSERT_TRUE(f.harness().tap("storeBtn"));
    f.harness().advance(400);
    EXPECT_EQ(sm.getCurrentSceneName(), "enhance");
    EXPECT_TRUE(f.harness().pressBack());
    f.harness().advance(400);
    EXPECT_EQ(sm.getCurrentSceneName(), "game");
    EXPECT_FALSE(gameProbe(*g).tm().isPaused());
    // The back key pauses the day under the pause overlay.
    EXPECT_TRUE(f.harness().pressBack());
    f.harness().advance(400);
    EXPECT_TRUE(gameProbe(*g).tm().isPaused());
    EXPECT_EQ(sm.getOverlayName(), "gamePause");
  }
}

}  // namespace

namespace {

// Every eating table, background, accessory, side dish and topping the shop sells is drawn from a
// file that is there: a day furnished with the n-th of each, its customers seated and then left to
// run out of patience, names no missing picture, and neither does the summary that follows.
TEST(DayScene, EveryFurnishingIsDrawnFromAFileThatIsThere) {
  const std::vector<std::string> types = {"cheftable", "background", "cutlery", "plate", "glass",     "mat",
                                          "salt",      "pepper",     "napkin",  "wine",  "spaghetti", "soup"};
  for (int n = 1; n <= 6; ++n) {
    const char* device = n % 2 ? "iphone5" : "iphone4";
    SCOPED_TRACE("the furnishings numbered " + std::to_string(n) + " on " + device);
    Day d(device, [&](dbManager& db) {
      for (int i = 0; i < 9; ++i) db.insertDailySales(200);
      db.setTutorialRan(1);
      for (const auto& type : types) {
        for (int k = 1; k <= 6; ++k) db.setUseItem(type + "_" + std::to_string(k), false);
        db.addItem(type + "_" + std::to_string(n), type, true);
      }
      // Nine toppings in use, a different run of them each time round.
      for (int k = 1; k <= 29; ++k) db.setUseItem("ingredient_" + std::to_string(k), false);
      for (int k = 0; k < 9; ++k)
        db.addItem("ingredient_" + std::to_string((n - 1) * 4 + k + 1), "ingredient", true);
    });
    ASSERT_TRUE(d.g);
    ASSERT_TRUE(d.until(
        [&] {
          int seated = 0;
          for (auto& s : d.g->seats) seated += s->occupied.lock() && s->occupied.lock()->sitDown ? 1 : 0;
          return seated == static_cast<int>(d.g->seats.size());
        },
        30000));
    // Every topping box onto the pan, baked, and thrown away.
    d.tapBox("dough");
    for (auto& box : d.desk()._containers) {
      const Vec2 p = Day::at(box->image);
      d.h().tap(p.x, p.y);
    }
    d.tapBox("cheese");
    d.bake();
    d.dragTo(d.desk().prepPanPizzaGroup, Day::at(d.desk().dustbin));
    ASSERT_TRUE(d.until([&] { return gameProbe(*d.g).isDayOver(); }, 180000));
    d.h().advance(3000);
    EXPECT_EQ(d.h().missingResources(), std::vector<std::string>{});
  }
}

}  // namespace

namespace {

// A new game with every coach-mark step already run except those given.
std::function<void(dbManager&)> stepsRunExcept(std::vector<int> left = {}) {
  return [left](dbManager& db) {
    for (int id = 1; id <= 16; ++id)
      if (std::find(left.begin(), left.end(), id) == left.end()) db.setTutorialRan(id);
  };
}

// From the end of day straight into the next day: its clock and its walk-ins must run.
void expectNextDayRuns(Day& d) {
  auto& sm = platform::SceneManager::instance();
  ASSERT_EQ(sm.getCurrentSceneName(), "endOfDay");
  d.h().advance(1000);  // the end of day has come in (and, some days, its offer)
  sm.hideOverlay();
  sm.gotoScene("game");
  d.h().advance(1);
  EXPECT_EQ(sm.getCurrentSceneName(), "game");
  auto* next = dynamic_cast<game*>(sm.getScene("game"));
  ASSERT_TRUE(next && !gameProbe(*next).isDayOver());
  EXPECT_FALSE(gameProbe(*next).tm().isPaused());
  d.h().advance(3100);
  EXPECT_EQ(next->iTimer->currentTime, 3) << "the next day starts frozen";
  bool someoneIn = false;
  for (auto& c : next->friends) someoneIn = someoneIn || c->isSummoned;
  EXPECT_TRUE(someoneIn);
}

// Pausing, the store button and the back key in the second between the last customer's leaving
// and the end of day leave the day running to its end, and the next day runs.
TEST(DayScene, NothingPausesOrOpensOverAnEndedDay) {
  struct Case {
    const char* road;
    std::function<void(Day&)> press;
  };
  const std::vector<Case> cases = {
      {"pause button", [](Day& d) { d.h().tap("pauseBtn"); }},
      {"back key", [](Day& d) { d.h().pressBack(); }},
      {"store button", [](Day& d) { d.h().tap("storeBtn"); }},
      {"express button", [](Day& d) { d.h().tap("expressBtn"); }},
      {"day's own pause", [](Day& d) { d.g->pauseGame(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    Day d("iphone4", stepsRunExcept());
    ASSERT_TRUE(d.g);
    ASSERT_TRUE(d.until([&] { return gameProbe(*d.g).isDayOver(); }, 120000));  // the idle customer walks out
    c.press(d);
    auto& sm = platform::SceneManager::instance();
    EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
    EXPECT_EQ(sm.getOverlayName(), "");
    EXPECT_EQ(platform::shownAlertCount(), 0);
    d.h().advance(1500);
    EXPECT_EQ(sm.getCurrentSceneName(), "endOfDay");
    ASSERT_NO_FATAL_FAILURE(expectNextDayRuns(d));
  }
}

// A first-time player whose first customer walks out after time is up: the 300 ms delay before
// the store lesson ends after the day, and must not hold the next one.
TEST(DayScene, StoreLessonDueAfterTheDayIsDropped) {
  datatables::registerTutorials();
  struct Forget {
    ~Forget() { commonFunctions::setTutorialSteps({}); }
  } forget;
  int endedFirst = 0;
  // The customer walks out at a different moment of the 500 ms close-shop check each time.
  for (uint64_t offset : {0u, 100u, 200u, 300u, 400u}) {
    SCOPED_TRACE(offset);
    Day d("iphone4", stepsRunExcept({9}));
    ASSERT_TRUE(d.g);
    ASSERT_TRUE(d.until([&] { return d.g->gameState.has_value(); }));
    auto c = d.seated();
    ASSERT_TRUE(c) << "the first customer is still at the table when time is up";
    d.h().advance(offset);
    c->leave();
    ASSERT_TRUE(d.until([&] {
      return gameProbe(*d.g).isDayOver() || (d.g->tutorial->tutMask && d.g->tutorial->tutMask->parent());
    }));
    if (!gameProbe(*d.g).isDayOver())
      continue;  // the lesson came while the day still ran: it is followed as usual
    ++endedFirst;
    d.h().advance(1500);
    EXPECT_FALSE(d.f.db().isTutorialRan(9)) << "dropped, not marked: it comes on a later day";
    ASSERT_NO_FATAL_FAILURE(expectNextDayRuns(d));
  }
  EXPECT_GT(endedFirst, 0);
}

// The day's timer manager is shared by the whole run: a day starts running whatever the day before
// left behind.
TEST(DayScene, EveryDayStartsWithARunningManager) {
  GameFixture f;
  auto& tm = platform::TimerManager::shared();
  tm.cancelAll();
  bool leftOver = false;
  tm.performWithDelay(500, [&] { leftOver = true; });
  tm.pauseAll();
  auto& sm = platform::SceneManager::instance();
  sm.state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
  sm.gotoScene("game");
  f.harness().advance(3100);
  auto* g = dynamic_cast<game*>(sm.getScene("game"));
  ASSERT_TRUE(g);
  EXPECT_FALSE(gameProbe(*g).tm().isPaused());
  EXPECT_EQ(g->iTimer->currentTime, 3);
  EXPECT_FALSE(leftOver) << "a timer of an earlier day fired in this one";
}

// The application comes back while an out-of-hints or out-of-express alert is up: the pause
// overlay comes over the day, and answering the alert leaves the day paused under it until the
// overlay's resume.
TEST(DayScene, DayStaysPausedWhileAnAlertOrOverlayIsOverIt) {
  struct Case {
    const char* alert;
    std::function<void(Day&)> raise;
    const char* no;
  };
  const std::vector<Case> cases = {
      {"out of hints",
       [](Day& d) {
         ASSERT_TRUE(d.until([&] { return d.seated() != nullptr && d.seated()->balloonHint; }));
         d.h().tap(d.seated()->balloonHint);
       },
       "alertButton2"},
      {"out of express", [](Day& d) { d.h().tap("expressBtn"); }, "alertButton2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    Day d("iphone4", [](dbManager& db) {
      stepsRunExcept()(db);
      dataMapper::setNumberOfHints(db, 0);
      dataMapper::setNumberOfExpress(db, 0);
    });
    ASSERT_TRUE(d.g);
    d.h().advance(3000);
    ASSERT_NO_FATAL_FAILURE(c.raise(d));
    ASSERT_EQ(platform::shownAlertCount(), 1);
    platform::AppEvents::emit("applicationResume");
    d.h().advance(400);
    auto& sm = platform::SceneManager::instance();
    ASSERT_EQ(sm.getOverlayName(), "gamePause");
    ASSERT_TRUE(d.h().tap(c.no));
    EXPECT_TRUE(gameProbe(*d.g).tm().isPaused()) << "the day runs under the pause overlay";
    const long long ticks = d.g->iTimer->currentTime;
    d.h().advance(3000);
    EXPECT_EQ(d.g->iTimer->currentTime, ticks);
    ASSERT_TRUE(d.h().tap("pauseResume"));
    d.h().advance(400);
    EXPECT_EQ(sm.getOverlayName(), "");
    EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
    d.h().advance(2000);
    EXPECT_EQ(d.g->iTimer->currentTime, ticks + 2);
  }
}

}  // namespace
