/*
 * Runs restaurant customers through a simulated day and checks their orders, patience, meals,
 * moods and pictures. Day builds the scene pieces a customer touches and records who reached the
 * pay and gone handlers; tests call seat() before they look at patience or eating, because it
 * hands the customer its seat, the desk and the items in use. Tests move time by advancing the
 * harness, so a deadline can be probed a few milliseconds to either side. SocialDay adds a local
 * picture server whose replies take real time, which is why pumpUntil() waits on the steady clock
 * while it runs frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dataMapper.h"
#include "datas/IFriend.h"
#include "datas/IFriends.h"
#include "datas/IPizzaDesk.h"
#include "datatables/catalog.h"
#include "datatables/cutlery.h"
#include "datatables/napkin.h"
#include "datatables/pizza.h"
#include "datatables/plate.h"
#include "datatables/wine.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "platform/core/Clock.h"
#include "platform/core/Frame.h"
#include "platform/display/Image.h"
#include "platform/folders/Folders.h"
#include "platform/net/Network.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/social/GraphSocialNetwork.h"
#include "platform/system/Screen.h"
#include "platform/util/Random.h"
#include "support/GameFixture.h"
#include "support/Gate.h"
#include "support/LocalServer.h"

namespace fs = std::filesystem;
using testsupport::GameFixture;

namespace {

// Looks the row up by picture name, not by item id. ASSERT macros need a void function, so an
// unknown name is reported with ADD_FAILURE and the caller gets null.
CatalogRow pizzaNamed(const std::string& name) {
  for (const auto& row : datatables::pizza().list)
    if (row->imgName == name) return row;
  ADD_FAILURE() << "no pizza " << name;
  return nullptr;
}

// Reduces rows to picture names, so that a failed comparison prints readable text instead of
// pointers.
std::vector<std::string> names(const std::vector<CatalogRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r->imgName);
  return out;
}

// The parts of a day scene a customer meets: the walking group, the eating table and the desk, on
// the day's own timer manager.
struct Day {
  // Declared first, so the fixture is up before the constructor body reads the screen, and is
  // destroyed after the other members.
  GameFixture f;
  // One manager shared by the scene state, the desk and the factory, so that cancelling it in the
  // destructor stops what any of them put on it.
  std::shared_ptr<platform::TimerManager> tm = std::make_shared<platform::TimerManager>();
  platform::GroupPtr view, walkingGroup, eatingTable;
  std::shared_ptr<IPizzaDesk> desk;
  // Filled by the two handlers below: a customer enters paid when it gives up its seat, even if it
  // owes nothing, and gone after it has walked out.
  std::vector<IFriendPtr> paid, gone;
  // Clock reading at the latest arrival, set by the callback in seat(); the patience tests count
  // their deadlines from it.
  uint64_t seatedAt = 0;

  explicit Day(const std::string& device = "iphone4", const std::string& edition = "standard")
      : f(device, edition) {
    platform::SceneManager::instance().state().set("tm", tm);
    const auto& s = platform::screen();
    view = platform::Group::create();
    view->name = "dayView";
    f.show(view);
    auto background = platform::Image::create(datatables::byType("background")->list[0]->usageImg, 682, 384);
    background->x = s.contentWidth / 2;
    background->y = 192;
    view->insert(background);
    walkingGroup = platform::Group::create();
    walkingGroup->name = "walkingGroup";
    view->insert(walkingGroup);
    eatingTable = platform::Group::create();
    eatingTable->name = "eatingTable";
    // The table picture's bottom centre at (W / 2, H + 10); the group's origin at its centre.
    const double tableHeight = s.contentHeight / 2 + 35;
    eatingTable->x = s.contentWidth / 2;
    // With a content height of 320 the picture is 195 high, so the group's centre lies at 330 -
    // 97.5 = 232.5.
    eatingTable->y = s.contentHeight + 10 - tableHeight / 2;
    auto table =
        platform::Image::create("media/game/cheftables/table1.png", s.actualContentWidth, tableHeight);
    eatingTable->insert(table);
    view->insert(eatingTable);
    dataMapper::getInUseItems(f.db());
    desk = IPizzaDesk::create(f.db(), nullptr, nullptr, tm);
    auto chef = desk->init();
    view->insert(chef);
    // The bounds are measured from the chef's own origin, so subtracting yMax puts its lowest edge
    // 5 units below the content height.
    chef->y = s.contentHeight + 5 - chef->localBounds().yMax;
  }
  // The pay and gone handlers capture this Day, so its timers are cancelled before the lists they
  // write to are destroyed.
  ~Day() {
    tm->cancelAll();
    platform::SceneManager::instance().state().clear("tm");
  }

  IFriend::Handler payHandler() {
    return [this](const IFriendPtr& c) { paid.push_back(c); };
  }
  IFriend::Handler goneHandler() {
    return [this](const IFriendPtr& c) { gone.push_back(c); };
  }
  IFriends factory(std::shared_ptr<facebookUtil> fb = nullptr) {
    return IFriends(fb, payHandler(), goneHandler(), tm);
  }

  // Puts the customer where the scene puts pool customers and walks it to a seat at `seatX`.
  void seat(const IFriendPtr& c, double seatX = 53, std::vector<CatalogRow> items = {}) {
    // An empty list stands for the items the database has in use at this moment, so a napkin
    // swapped earlier in the test counts.
    if (items.empty()) items = dataMapper::getInUseItems(f.db());
    walkingGroup->insert(0, c->view);
    c->setCoordinate(-100, platform::screen().contentHeight + 10 - 203);
    c->comeIn(std::make_shared<Seat>(Seat{seatX, {}}), desk, items,
              [this](const IFriendPtr&) { seatedAt = platform::Clock::now(); });
    // The walk is given 5 ms per unit of seatX plus 20 ms of slack: 285 ms for seat 53, 885 ms for
    // seat 173. seatedAt holds the real arrival, so the slack does not shift later deadlines.
    f.harness().advance(static_cast<uint64_t>(seatX * 5) + 20);
    ASSERT_TRUE(c->sitDown);
  }
  // Takes an absolute clock reading, not a duration. A moment already past is ignored, because the
  // unsigned subtraction would wrap round to a huge advance.
  void advanceTo(uint64_t at) {
    const uint64_t now = platform::Clock::now();
    if (at > now) f.harness().advance(at - now);
  }
};

TEST(CustomerOrders, DrawsFromTheSeededRandomInTheRulesOrder) {
  Day d;
  auto order = d.desk->getAvailableOrder();
  ASSERT_EQ(names(order.pizzas), (std::vector<std::string>{"cheese", "hawaiian"}));
  auto c = d.factory().createNonFriend();

  std::map<size_t, int> counts;
  int thirdPizza = 0, thirds = 0;
  std::map<std::string, int> pizzasSeen;
  for (int i = 0; i < 3000; ++i) {
    c->takeOrder(order.pizzas, order.sides, 4, false);
    ASSERT_GE(c->orders.size(), 1u);
    ASSERT_LE(c->orders.size(), 3u);
    ++counts[c->orders.size()];
    EXPECT_EQ(c->orders[0]->type, "pizza");
    ++pizzasSeen[c->orders[0]->imgName];
    // The first dish must be a pizza and the second must not be; only the third may be of either
    // kind.
    if (c->orders.size() >= 2) {
      EXPECT_NE(c->orders[1]->type, "pizza");
    }
    if (c->orders.size() == 3) {
      ++thirds;
      thirdPizza += c->orders[2]->type == "pizza";
    }
  }
  // The third argument of takeOrder() replaces the hint count; it does not add up over the 3000
  // calls.
  EXPECT_EQ(c->hints, 4);
  // An even three-way split of 3000 draws has a standard deviation of about 26, so a margin of 120
  // is more than four deviations wide. The seeded run therefore passes with room to spare unless
  // the odds themselves change.
  for (size_t n = 1; n <= 3; ++n) EXPECT_NEAR(counts[n], 1000, 120) << n << " orders";
  EXPECT_NEAR(static_cast<double>(thirdPizza) / thirds, 0.6, 0.06);
  EXPECT_NEAR(pizzasSeen["cheese"], 1500, 150);

  // The same seed gives the same customers.
  auto draw = [&](uint64_t seed) {
    // Seeding inside the lambda makes each call start from the same point, whatever was drawn
    // before it.
    platform::Random::seed(seed);
    std::vector<std::string> seq;
    for (int i = 0; i < 20; ++i) {
      c->takeOrder(order.pizzas, order.sides, 0, false);
      for (const auto& o : c->orders) seq.push_back(o->itemId);
      // Marks the end of one customer's order; without it, orders of two and one dishes could read
      // the same as orders of one and two.
      seq.push_back("|");
    }
    return seq;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(CustomerOrders, TutorialOrderIsTheSecondPizzaThenTheFirstSideDish) {
  Day d;
  auto order = d.desk->getAvailableOrder();
  auto c = d.factory().createNonFriend();
  const CatalogRow cheese = pizzaNamed("cheese"), hawaiian = pizzaNamed("hawaiian");
  const CatalogRow wine = datatables::wine().list[0];
  struct Case {
    std::vector<CatalogRow> pizzas, sides;
    std::vector<std::string> expected;
  } cases[] = {
      {{cheese, hawaiian}, {wine, order.sides.back()}, {"hawaiian", wine->imgName}},
      {{cheese}, {wine}, {wine->imgName}},  // one pizza on offer: the side dish alone
      {{cheese, hawaiian}, {}, {"hawaiian"}},
  };
  for (const auto& k : cases) {
    // True as the last argument replaces the random draw by a fixed order. In the first case the
    // pizza at index 1 and the side dish at index 0 are taken; a list too short for its dish
    // leaves that dish out.
    c->takeOrder(k.pizzas, k.sides, 0, true);
    EXPECT_EQ(names(c->orders), k.expected);
  }
}

TEST(CustomerPatience, LosesOneLevelPerStepTurnsAngryAndLeavesAtTheFourthExpiry) {
  struct Case {
    std::string napkin;
    // Bounds for patientIndex with this napkin, both included.
    int lo, hi;
  } cases[] = {{"napkin_1", 5, 8}, {"napkin_6", 10, 13}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.napkin);
    Day d;
    // The better napkin is added in use and napkin_1 is taken out of use, so that only one of the
    // two counts when seat() reads the items.
    if (k.napkin != "napkin_1") {
      d.f.db().addItem(k.napkin, "napkin", true);
      d.f.db().setUseItem("napkin_1", false);
    }
    auto c = d.factory().createNonFriend();
    auto order = d.desk->getAvailableOrder();
    c->takeOrder(order.pizzas, order.sides, 0, false);
    // Read before the customer turns angry, because the angry picture's file name is built from
    // these two values.
    const std::string sex = c->view->sex;
    const int head = c->view->randomNum;
    d.seat(c);
    ASSERT_GE(c->patientIndex, k.lo);
    ASSERT_LE(c->patientIndex, k.hi);
    // One patience step lasts 2000 ms per index point: 10000 ms for an index of 5, 26000 ms for
    // 13.
    const uint64_t step = static_cast<uint64_t>(c->patientIndex) * 2000;

    // Offsets from seatedAt. With an index of 5, level 3 holds up to 9999 ms, level 2 starts at
    // 10000, level 1 at 20000 and level 0 at 30000. The entries one millisecond before a change
    // pin down its exact moment.
    struct Moment {
      uint64_t at;
      int level;
      const char* bar;  // the one bar shown, or ""
    } timeline[] = {{0, 3, "satisfac1"},        {step - 1, 3, "satisfac1"},     {step, 2, "satisfac2"},
                    {2 * step, 1, "satisfac3"}, {3 * step - 1, 1, "satisfac3"}, {3 * step, 0, ""}};
    for (const auto& m : timeline) {
      d.advanceTo(d.seatedAt + m.at);
      EXPECT_EQ(c->satisfactionLevel, m.level) << "at " << m.at;
      // Checking the three bars by name shows that the others are hidden, not just that the right
      // one is visible.
      for (const char* bar : {"satisfac1", "satisfac2", "satisfac3"})
        EXPECT_EQ(c->view->find(bar)->isVisible, std::string(bar) == m.bar) << bar << " at " << m.at;
      EXPECT_TRUE(c->sitDown);
    }
    // Anger: the stranger's angry head in place of its head, and the angry symbol.
    EXPECT_EQ(c->view->head->path(),
              "media/game/friendsBody/angryHead/angry" + sex + std::to_string(head) + ".png");
    // The angry head has to take the calm one's place; added beside it, it would make two children
    // of that name.
    EXPECT_EQ(c->view->findAll("head").size(), 1u);
    ASSERT_TRUE(c->view->find("angry"));

    // The day paused: nothing moves however long it stays paused.
    c->pause();
    // One step is left before the customer goes, so five steps would bring the fourth expiry if
    // the pause did not hold the timer.
    d.f.harness().advance(5 * step);
    EXPECT_TRUE(c->sitDown);
    EXPECT_TRUE(d.paid.empty());
    c->resume();

    // With a step of 10000 ms this is 50000 paused plus 40000 of patience, so 90000 ms after
    // seating.
    const uint64_t leaves = d.seatedAt + 5 * step + 4 * step;  // 4 steps of unpaused time after seating
    d.advanceTo(leaves - 1);
    EXPECT_TRUE(d.paid.empty());
    d.advanceTo(leaves);
    ASSERT_EQ(d.paid.size(), 1u);
    EXPECT_EQ(d.paid[0], c);
    EXPECT_FALSE(c->sitDown);
    // It ate nothing, yet the pay handler was called: paid records that the customer left the
    // table, not that money came in.
    EXPECT_EQ(c->getTotalPrice(), 0);
    EXPECT_TRUE(d.gone.empty());
    d.f.harness().advance(53 * 3 + 20);  // walks out from its seat
    ASSERT_EQ(d.gone.size(), 1u);
    EXPECT_TRUE(c->view->isRemoved());
    // Gives the plate set time to disappear, and a second payment the chance to show up.
    d.f.harness().advance(200);
    EXPECT_TRUE(c->plateSet->isRemoved());
    EXPECT_EQ(d.paid.size(), 1u);  // paid once
  }
}

TEST(CustomerMeal, ThreeOrdersWithCutleryAndPlateCostFiftyTwo) {
  Day d;
  // Checked up front, so that a changed catalogue fails here and not in the price further down.
  // The two effects, 2 + 1, make up the bonus of 3.
  ASSERT_EQ(*datatables::cutlery().list[2]->effect, 2);
  ASSERT_EQ(*datatables::plate().list[1]->effect, 1);
  d.f.db().addItem("cutlery_3", "cutlery", true);
  d.f.db().setUseItem("cutlery_1", false);
  d.f.db().addItem("plate_2", "plate", true);
  d.f.db().setUseItem("plate_1", false);
  const auto items = dataMapper::getInUseItems(d.f.db());
  auto c = d.factory().createNonFriend();
  const auto wine = datatables::wine().list[0];
  c->orders = {pizzaNamed("hawaiian"), wine, pizzaNamed("cheese")};
  ASSERT_EQ(c->orders[0]->price + c->orders[1]->price + c->orders[2]->price, 43);
  d.seat(c, 173, items);
  EXPECT_EQ(c->bonusPizzaPrice, 3);
  EXPECT_EQ(c->getRequestedPizzaImgName(), "hawaiian");
  ASSERT_TRUE(c->plateSet);
  EXPECT_EQ(c->plateSet->parent(), d.eatingTable);
  // Positions in eatingTable count from its centre: on a screen 480 wide, seat 173 becomes 173 -
  // 240 = -67.
  EXPECT_NEAR(c->plateSet->x, 173 - platform::screen().contentWidth / 2, 1e-9);

  // One patience step passes before the first serve: the level reached stays, and after each meal
  // a full new step starts.
  const uint64_t step = static_cast<uint64_t>(c->patientIndex) * 2000;
  d.advanceTo(d.seatedAt + step + 50);
  ASSERT_EQ(c->satisfactionLevel, 2);
  int meals = 0;
  const std::vector<std::string> next = {wine->imgName, "cheese"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(c->isEating);
    c->eat(d.view, [&] { ++meals; });
    EXPECT_TRUE(c->isEating);
    EXPECT_TRUE(c->chew->isVisible);
    EXPECT_FALSE(c->napkin->isVisible);
    EXPECT_EQ(c->patientTimer.isActive(), false);  // serving cancels the running step
    // A meal takes 3000 ms: still going at 2990, finished at 3010.
    d.f.harness().advance(2990);
    EXPECT_TRUE(c->isEating);
    d.f.harness().advance(20);
    EXPECT_FALSE(c->isEating);
    EXPECT_EQ(meals, i + 1);
    // After the third meal there is no order left to ask for and no new patience step to measure.
    if (i < 2) {
      EXPECT_EQ(c->getRequestedPizzaImgName(), next[static_cast<size_t>(i)]);
      // About 10 of the milliseconds just advanced fall after the end of the meal, so the new step
      // is already that much shorter; the tolerance of 20 covers it.
      EXPECT_NEAR(static_cast<double>(c->patientTimer.remaining()), static_cast<double>(step), 20);
      EXPECT_EQ(c->satisfactionLevel, 2);
      EXPECT_FALSE(c->chew->isVisible);
    }
  }
  ASSERT_EQ(d.paid.size(), 1u);
  // The list prices add up to 43, and the bonus of 3 goes on each of the three dishes, the side
  // dish included: 43 + 9 = 52.
  EXPECT_EQ(d.paid[0]->getTotalPrice(), 33 + 6 + 13);
  EXPECT_FALSE(c->napkin->isVisible);  // hidden for good
}

TEST(CustomerMeal, ServedOnItsLastOrderAtLevelZeroStillEatsAndPays) {
  Day d;
  auto c = d.factory().createNonFriend();
  c->orders = {pizzaNamed("cheese")};
  d.seat(c);
  const uint64_t step = static_cast<uint64_t>(c->patientIndex) * 2000;
  // Lands between the third expiry, which brings level 0, and the fourth, at which the customer
  // would leave without eating.
  d.advanceTo(d.seatedAt + 3 * step + 100);
  ASSERT_EQ(c->satisfactionLevel, 0);
  c->eat(d.view);
  EXPECT_FALSE(c->view->find("angry"));  // the symbol is cleared
  d.f.harness().advance(3000 + 20);
  ASSERT_EQ(d.paid.size(), 1u);
  EXPECT_EQ(c->getTotalPrice(), 10);
  // Being served clears the angry symbol but wins back no level.
  EXPECT_EQ(c->satisfactionLevel, 0);
}

TEST(CustomerBalloon, HintMarkAnswersTapsOnPizzasOnlyAlsoWhileTheMealBegins) {
  Day d;
  auto c = d.factory().createNonFriend();
  std::vector<std::string> asked;
  c->hintTap = [&](const CatalogRow& order) { asked.push_back(order->imgName); };
  const auto wine = datatables::wine().list[0];
  c->takeOrder({pizzaNamed("cheese")}, {wine}, 3, true);  // the side dish alone
  // Replaces the order drawn above but keeps the hint count of 3 that takeOrder() stored.
  c->orders = {pizzaNamed("hawaiian"), wine};
  d.seat(c);
  ASSERT_TRUE(c->balloonHint);
  EXPECT_EQ(c->balloonHintText->text(), "3");
  c->updateHints(2);
  EXPECT_EQ(c->balloonHintText->text(), "2");

  // Held separately, since c->balloon points to the next order's balloon once this meal is over.
  auto pizzaBalloon = c->balloon;
  ASSERT_TRUE(d.f.harness().tap(pizzaBalloon));
  EXPECT_EQ(asked, std::vector<std::string>{"hawaiian"});

  c->eat(d.view);
  // The old balloon takes about a second to go: still there at 500 ms, removed by 1020.
  d.f.harness().advance(500);  // fading, and still answering
  ASSERT_FALSE(pizzaBalloon->isRemoved());
  ASSERT_TRUE(d.f.harness().tap(pizzaBalloon));
  EXPECT_EQ(asked, (std::vector<std::string>{"hawaiian", "hawaiian"}));
  d.f.harness().advance(520);
  EXPECT_TRUE(pizzaBalloon->isRemoved());

  d.f.harness().advance(2000);  // the meal is over: the side dish's balloon has no mark
  ASSERT_TRUE(c->balloon);
  EXPECT_NE(c->balloon, pizzaBalloon);
  EXPECT_FALSE(c->balloonHint);
  EXPECT_FALSE(c->balloon->find("balloonHint"));
  EXPECT_TRUE(d.f.harness().tap(c->balloon));  // taken, but asks for nothing
  EXPECT_EQ(asked.size(), 2u);
  // Two answered taps left the count as updateHints() set it: the customer reports a tap but does
  // not spend the hint itself.
  EXPECT_EQ(c->hints, 2);
}

TEST(CustomerBalloon, TheJapaneseEditionShowsNoMarkAndTakesNoTaps) {
  Day d("iphone4", "japan");
  auto c = d.factory().createNonFriend();
  int asked = 0;
  c->hintTap = [&](const CatalogRow&) { ++asked; };
  c->orders = {pizzaNamed("hawaiian")};
  d.seat(c);
  ASSERT_TRUE(c->balloon);
  EXPECT_FALSE(c->balloonHint);
  // With no listener on the balloon, hintTap stays silent even though it is set and the order is a
  // pizza.
  EXPECT_FALSE(c->balloon->hasTapListeners());
  d.f.harness().tap(c->balloon);
  EXPECT_EQ(asked, 0);
}

TEST(CustomerBalloon, NoBalloonOnceTheCustomerHasStoodUp) {
  Day d;
  auto c = d.factory().createNonFriend();
  c->orders = {pizzaNamed("cheese"), datatables::wine().list[0]};
  d.seat(c);
  const auto first = c->balloon;
  c->eat(d.view);
  d.f.harness().advance(100);
  c->leave();  // it stands up while it eats
  d.f.harness().advance(3000);
  // Compares pointers only: c->balloon was not replaced when the 3000 ms meal ran out, whether or
  // not the first balloon is still on screen.
  EXPECT_EQ(c->balloon, first);  // no balloon for the next order
  EXPECT_FALSE(c->orderImage);
  // Standing up and the end of the meal together give one payment, not two.
  EXPECT_EQ(d.paid.size(), 1u);
}

TEST(CustomerMood, SweatSinksAndFadesAngryStays) {
  Day d;
  auto c = d.factory().createNonFriend();
  c->orders = {pizzaNamed("cheese")};
  d.seat(c);
  c->setEmotion("sweat");
  auto sweat = c->emotionSymbol;
  ASSERT_TRUE(sweat);
  EXPECT_EQ(sweat->path(), "media/game/friendsBody/sweat.png");
  d.f.harness().advance(500);
  EXPECT_NEAR(sweat->y, -17 + 10, 1.5);
  c->pause();  // managed: it stands still while the day is paused
  // Longer than the symbol's whole life, so without the pause it would be gone. The 500 ms before
  // and 520 ms after add up to 1020 ms of running time, just past the second it lasts.
  d.f.harness().advance(2000);
  EXPECT_FALSE(sweat->isRemoved());
  c->resume();
  d.f.harness().advance(520);
  EXPECT_TRUE(sweat->isRemoved());

  c->setEmotion("angry");
  d.f.harness().advance(3000);
  ASSERT_TRUE(c->emotionSymbol);
  EXPECT_FALSE(c->emotionSymbol->isRemoved());
  c->setEmotion("");
  EXPECT_FALSE(c->emotionSymbol);
  EXPECT_FALSE(c->view->find("angry"));
}

// --- the customer factory ---

void writePicture(const std::string& id) {
  // Stores an opaque picture under the friend's id in the cache folder, where createFriend() finds
  // it without waiting for the network.
  platform::PixelImage img;
  img.width = img.height = 50;
  img.argb.assign(50 * 50, 0);
  // Red runs from 60 to 207 and green from 120 to 218, so neither passes 255 and spills into the
  // next channel.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      img.argb[static_cast<size_t>(y) * 50 + x] = 0xFF000000u | (static_cast<uint32_t>(60 + 3 * x) << 16) |
                                                  (static_cast<uint32_t>(120 + 2 * y) << 8) | 200u;
  ASSERT_TRUE(platform::writePng(platform::Folders::caches() + "/" + id + ".png", img));
}

using testsupport::Gate;

// A day whose social network is a local graph server serving friends' pictures.
struct SocialDay : Day {
  testsupport::LocalServer server;
  // Holds back the picture of friend 900 until a test calls open(), which makes a slow reply
  // repeatable.
  Gate slow;
  std::shared_ptr<facebookUtil> fb;

  SocialDay() {
    // The captured group is the friend's id. The template is read when a request arrives, so it
    // can be written after the server has started.
    server.server.Get(R"(/(\w+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.matches[1] == "900") slow.wait();
      std::string png;
      std::ifstream in(platform::Folders::caches() + "/template.png", std::ios::binary);
      png.assign(std::istreambuf_iterator<char>(in), {});
      res.set_content(png, "image/png");
    });
    server.start();
    writePicture("template");
    platform::setSocialNetwork(std::make_shared<platform::GraphSocialNetwork>(server.url(""), "token"));
    fb = std::make_shared<facebookUtil>(f.db(), "123456789");
  }
  // A destructor body runs before the members and the base are destroyed, so requests are
  // cancelled while the server and the fixture still exist.
  ~SocialDay() {
    fb.reset();
    platform::network::cancelAll();
    platform::setSocialNetwork(nullptr);
  }
  // Friends stored through insertFriends() count as signed in; a row added with insertFriendRow(),
  // as in a later test, does not.
  void signIn(const std::vector<std::string>& ids) {
    std::vector<FriendRecord> list;
    for (const auto& id : ids) list.push_back({id, "Friend " + id, std::nullopt, std::nullopt, std::nullopt});
    f.db().insertFriends(list);
  }
  // Waits up to five seconds of real time, since the server's reply does not depend on the
  // harness. It runs frames at the clock's current reading and never calls advance(), so the wait
  // itself asks for no game time to pass.
  bool pumpUntil(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      platform::Frame::run(platform::Clock::now());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
};

TEST(CustomerPool, WithCachedPicturesTheFirstTenAreFriendsAtOnce) {
  SocialDay d;
  d.signIn({"101", "102", "103"});
  for (const char* id : {"101", "102", "103"}) writePicture(id);
  auto pool = d.factory(d.fb);
  std::vector<IFriendPtr> got;
  // Three friends for ten customers, so some friend has to come more than once.
  for (int i = 0; i < 10; ++i) pool.createFriend([&](const IFriendPtr& c) { got.push_back(c); });
  ASSERT_EQ(got.size(), 10u);  // all at once
  for (const auto& c : got) {
    ASSERT_TRUE(c->fbId);
    EXPECT_FALSE(c->view->head);
    ASSERT_TRUE(c->friendData);
    EXPECT_EQ(c->friendData->id, *c->fbId);
    // Casting a null pointer gives null again, so the check after the cast also covers a tag that
    // was not found.
    auto tag = std::static_pointer_cast<platform::Text>(c->view->find("nameText"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->text(), "Friend " + *c->fbId);
    auto picture = std::static_pointer_cast<platform::Image>(c->view->find("friendPicture"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(fs::path(picture->path()).filename(), *c->fbId + ".png");
  }
  // A friend's spending is recorded; a stranger's is not.
  got[0]->increaseSpending(40, d.f.db());
  EXPECT_EQ(d.f.db().getFriendData(*got[0]->fbId)->spending, 40);
  auto stranger = pool.createNonFriend();
  stranger->increaseSpending(40, d.f.db());
  EXPECT_FALSE(stranger->fbId);
}

TEST(CustomerPool, APictureLaterThanTheWaitGivesAStrangerAndIsUsedNextTime) {
  SocialDay d;
  d.signIn({"900"});
  auto pool = d.factory(d.fb);
  std::vector<IFriendPtr> got;
  pool.createFriend([&](const IFriendPtr& c) { got.push_back(c); });
  EXPECT_TRUE(got.empty());
  // The wait for a picture ends at 3000 ms: nobody at 2990, a stranger by 3010.
  d.f.harness().advance(2990);
  EXPECT_TRUE(got.empty());
  d.f.harness().advance(20);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FALSE(got[0]->fbId);
  EXPECT_TRUE(got[0]->view->head);

  d.slow.open();
  // The request outlives the wait: its picture still reaches the cache folder, and that lets the
  // next createFriend() answer at once.
  ASSERT_TRUE(d.pumpUntil([] { return fs::exists(platform::Folders::caches() + "/900.png"); }));
  d.f.harness().advance(100);
  EXPECT_EQ(got.size(), 1u);  // the friend is not added later

  pool.createFriend([&](const IFriendPtr& c) { got.push_back(c); });
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1]->fbId, std::optional<std::string>("900"));
}

TEST(CustomerPool, AFriendWhoseRowWentMeanwhileComesWithoutANameTag) {
  SocialDay d;
  d.signIn({"555"});
  auto pool = d.factory(d.fb);
  std::vector<IFriendPtr> got;
  pool.createFriend([&](const IFriendPtr& c) { got.push_back(c); });
  d.f.db().logout();  // the rows go before the picture comes
  ASSERT_TRUE(d.pumpUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0]->fbId, std::optional<std::string>("555"));
  EXPECT_FALSE(got[0]->friendData);
  EXPECT_FALSE(got[0]->view->find("nameText"));
  EXPECT_TRUE(got[0]->view->find("friendPicture"));
}

TEST(CustomerPool, WithoutSignInEveryCustomerIsAStrangerAtOnce) {
  SocialDay d;
  // Rows stored but the friends were never fetched in this game.
  d.f.db().insertFriendRow("101", "Left Over", std::nullopt, std::nullopt, std::nullopt);
  // With the picture cached a friend could come at once, so it is the absent sign-in that makes
  // these customers strangers.
  writePicture("101");
  for (auto fb : {d.fb, std::shared_ptr<facebookUtil>()}) {
    auto pool = d.factory(fb);
    std::vector<IFriendPtr> got;
    for (int i = 0; i < 10; ++i) pool.createFriend([&](const IFriendPtr& c) { got.push_back(c); });
    ASSERT_EQ(got.size(), 10u);
    for (const auto& c : got) {
      EXPECT_FALSE(c->fbId);
      ASSERT_TRUE(c->view->head);
      EXPECT_TRUE(c->view->sex == "female" || c->view->sex == "male");
      EXPECT_EQ(c->view->head->path(),
                "media/game/friendsBody/head/" + c->view->sex + std::to_string(c->view->randomNum) + ".png");
    }
  }
}

TEST(CustomerScreenshot, SeatedCustomerWithItsBalloon) {
  SocialDay d;
  d.signIn({"101"});
  writePicture("101");
  auto pool = d.factory(d.fb);
  IFriendPtr buddy;
  pool.createFriend([&](const IFriendPtr& c) { buddy = c; });
  ASSERT_TRUE(buddy && buddy->fbId);
  buddy->orders = {pizzaNamed("hawaiian")};
  buddy->hints = 5;
  d.seat(buddy, 173);
  auto stranger = pool.createNonFriend();
  stranger->orders = {datatables::wine().list[0]};
  d.seat(stranger, 293);
  d.f.harness().advance(100);
  // The picture is not compared with a stored one; the test only needs a file to come out.
  const std::string path = d.f.screenshot("customer-seated");
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(fs::exists(path));
  // Both served: the eaten dishes lie on the table in front of them while they chew.
  buddy->eat(d.view);
  stranger->eat(d.view);
  d.f.harness().advance(500);
  ASSERT_FALSE(d.f.screenshot("customer-eating").empty());
  // Only customer pictures count against the test; other resources that did not load are let
  // through.
  const auto& missing = platform::missingResources();
  for (const auto& m : missing) EXPECT_EQ(m.find("friendsBody"), std::string::npos) << m;
}

}  // namespace
