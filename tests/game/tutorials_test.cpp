// The coach marks of the first days, played through the harness: the first customer brings the
// first step, following the holes builds and bakes the first pizza, "SKIP ALL" ends them for good,
// and each step ends the way it should (next, resume, close) while the walls around its hole hold.
#include "datatables/tutorials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "commonFunctions.h"
#include "datas/ICard.h"
#include "datas/IFriend.h"
#include "datas/IPizzaDesk.h"
#include "dbManager.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "platform/util/Random.h"
#include "scenes/game.h"
#include "scenes/gameProbe.h"
#include "support/GameFixture.h"

namespace {

using platform::Vec2;
using testsupport::GameFixture;

double W() {
  return platform::screen().contentWidth;
}
double H() {
  return platform::screen().contentHeight;
}

// A fresh day with the real coach-mark steps, entered the way the menu enters it.
struct Day {
  GameFixture f;
  game* g = nullptr;

  explicit Day(const std::string& device = "iphone4", const std::function<void(dbManager&)>& before = {},
               const std::string& edition = "standard")
      : f(device, edition) {
    datatables::registerTutorials();
    platform::Random::seed(1);
    platform::TimerManager::shared().cancelAll();
    if (before) before(f.db());
    auto& sm = platform::SceneManager::instance();
    sm.state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
    sm.gotoScene("game");
    f.harness().advance(1);
    g = dynamic_cast<game*>(sm.getScene("game"));
    if (!g) ADD_FAILURE() << "no day scene";
  }

  platform::testing::Harness& h() { return f.harness(); }
  IPizzaDesk& desk() { return *g->iPizzaDesk; }
  dbManager& db() { return f.db(); }
  static Vec2 at(const platform::DisplayObjectPtr& o) { return o->localToContent({0, 0}); }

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
  // The step on show, or none.
  platform::GroupPtr step(int id) {
    auto s = std::dynamic_pointer_cast<platform::Group>(h().find("tutorial" + std::to_string(id)));
    return s && h().isShown(s) ? s : nullptr;
  }
  bool anyStep() {
    for (int id = 1; id <= 16; ++id)
      if (step(id)) return true;
    return false;
  }
  Vec2 hole() { return at(h().find("tutTarget")); }
  Vec2 over(const IFriendPtr& c) { return {c->getX(), gameProbe(*g).deskGroup()->y - 20}; }
  void drag(Vec2 from, Vec2 to) { h().drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to}); }
};

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(CoachMarks, FirstDayIsTaughtStepByStepThroughThePizzaAndTheShop) {
  Day d;
  ASSERT_TRUE(d.g);
  ASSERT_TRUE(d.until([&] { return d.seated() != nullptr; }));
  auto c = d.seated();
  d.h().advance(750);
  EXPECT_FALSE(d.anyStep()) << "the first step waits 800 ms";
  d.h().advance(100);
  ASSERT_TRUE(d.step(1));
  EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());
  d.f.screenshot("coach-step1");

  // A tap on a wall, here on the store and the pause buttons, does nothing.
  for (const char* name : {"storeBtn", "pauseBtn"}) {
    const Vec2 p = Day::at(d.h().find(name));
    d.h().tap(p.x, p.y);
    EXPECT_TRUE(d.step(1)) << name;
  }
  EXPECT_TRUE(d.desk().currentPizza.empty());

  // Each hole's tap builds one part of the pizza and brings the next step.
  struct Tap {
    int step;
    const char* part;
  };
  for (const Tap& t : {Tap{1, "dough"}, Tap{2, "ham-champagne"}, Tap{3, "pineapple"}, Tap{4, "cheese"}}) {
    ASSERT_TRUE(d.step(t.step)) << t.step;
    const Vec2 p = d.hole();
    d.h().tap(p.x, p.y);
    EXPECT_FALSE(d.step(t.step)) << t.step;
    EXPECT_TRUE(has(d.desk().currentPizza, t.part)) << t.part;
    EXPECT_EQ(d.g->tutorial->currentTut, t.step + 1);
    EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());
  }
  ASSERT_TRUE(d.step(5));
  EXPECT_TRUE(d.desk().isPizzaComplete);

  // Step 5: dragging the pizza from its hole into the oven resumes the day; baking brings step 7.
  d.drag(d.hole(), Day::at(d.desk().oven));
  EXPECT_FALSE(d.step(5));
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
  d.h().advance(1000);
  ASSERT_TRUE(d.step(7));
  EXPECT_TRUE(d.db().isTutorialRan(7));
  EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());

  // Step 7: the baked pizza taken from its hole and served resumes the day and marks step 1.
  d.drag(d.hole(), d.over(c));
  EXPECT_FALSE(d.step(7));
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
  EXPECT_TRUE(d.db().isTutorialRan(1));
  ASSERT_TRUE(d.until([&] { return !c->isEating; }));
  d.h().advance(450);
  ASSERT_TRUE(d.step(8)) << "the side dish after the meal";
  const Vec2 wine = d.hole();
  std::string side;
  for (auto& s : d.desk()._sides) {
    const Vec2 p = Day::at(s.image);
    if (std::abs(p.x - wine.x) < 30 && std::abs(p.y - wine.y) < 30) side = s.name;
  }
  EXPECT_FALSE(side.empty()) << "the hole lies over a side dish";
  d.drag(wine, d.over(c));
  EXPECT_FALSE(d.step(8));
  EXPECT_TRUE(d.db().isTutorialRan(8));

  // Step 9 after the customer walks out, with its hole over the store button.
  ASSERT_TRUE(d.until([&] { return d.step(9) != nullptr; }));
  const Vec2 hole = d.hole(), store = Day::at(d.h().find("storeBtn"));
  EXPECT_NEAR(hole.x, store.x, 5);
  EXPECT_NEAR(hole.y, store.y, 5);
  d.h().touch("began", hole.x, hole.y);
  d.h().touch("ended", hole.x, hole.y);
  EXPECT_FALSE(d.step(9));
  // The hole leads to the shop, which shows its own step once.
  d.h().advance(400);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "enhance");
  EXPECT_TRUE(d.step(10));
  EXPECT_TRUE(d.db().isTutorialRan(10));
}

// The shop's lesson points at the pepperoni card wherever the shop lays it out: its hole lies over
// that card on every device class, the message stays on the screen, and touching the hole opens
// the pepperoni dialog.
TEST(CoachMarks, ShopLessonLeadsToThePepperoniCardOnEveryDevice) {
  struct Case {
    const char* device;
    const char* edition;
  };
  for (const Case c : {Case{"iphone4", "standard"}, Case{"iphone5", "standard"}, Case{"ipad", "tablet"},
                       Case{"android-800x480", "standard"}, Case{"iphone4", "japan"}}) {
    SCOPED_TRACE(std::string(c.device) + " " + c.edition);
    Day d(
        c.device,
        [](dbManager& db) {
          for (int id = 1; id <= 16; ++id)
            if (id != 10) db.setTutorialRan(id);
        },
        c.edition);
    ASSERT_TRUE(d.g);
    ASSERT_TRUE(d.h().tap("storeBtn"));
    d.h().advance(400);
    auto& sm = platform::sceneManager();
    ASSERT_EQ(sm.getCurrentSceneName(), "enhance");
    ASSERT_TRUE(d.step(10));
    auto card = d.h().find("card.ingredient_14");  // pepperoni
    ASSERT_TRUE(card);
    const Vec2 hole = d.hole(), centre = Day::at(card);
    EXPECT_NEAR(hole.x, centre.x, 1);
    EXPECT_NEAR(hole.y, centre.y, 1);
    const auto box = d.h().find("tutBox")->contentBounds();
    EXPECT_GE(box.xMin, -0.5);
    EXPECT_GE(box.yMin, -0.5);
    EXPECT_LE(box.xMax, W() + 0.5);
    EXPECT_LE(box.yMax, H() + 0.5);
    d.f.screenshot(std::string("shop-lesson-") + c.device + "-" + c.edition);
    d.h().tap(hole.x, hole.y);
    EXPECT_FALSE(d.step(10));
    d.h().advance(300);
    ASSERT_EQ(sm.getOverlayName(), "overlays.confirmBuyOverlay");
    auto shown = sm.getScene("overlays.confirmBuyOverlay")->params().object<ICard>("iCard");
    ASSERT_TRUE(shown && shown->item);
    EXPECT_EQ(shown->item->imgName, "pepperoni");
  }
}

// On every device class the holes of the first steps lie over the desk's boxes and the pan.
TEST(CoachMarks, FirstStepsFindTheirBoxesOnEveryDevice) {
  struct Device {
    const char* id;
    const char* edition;
  };
  for (const Device& dev : {Device{"iphone4", "standard"}, Device{"iphone5", "standard"},
                            Device{"android-800x480", "standard"}, Device{"ipad", "tablet"}}) {
    SCOPED_TRACE(dev.id);
    Day d(dev.id, {}, dev.edition);
    ASSERT_TRUE(d.g);
    ASSERT_TRUE(d.until([&] { return d.step(1) != nullptr; }));
    d.f.screenshot(std::string("coach-step1-") + dev.id);
    for (const char* part : {"dough", "ham-champagne", "pineapple", "cheese"}) {
      const Vec2 p = d.hole();
      d.h().tap(p.x, p.y);
      EXPECT_TRUE(has(d.desk().currentPizza, part)) << part;
    }
    ASSERT_TRUE(d.step(5));
    d.drag(d.hole(), Day::at(d.desk().oven));
    EXPECT_FALSE(d.step(5));
    d.h().advance(1000);
    EXPECT_TRUE(d.desk().isPizzaCooked) << "the pizza went into the oven";
  }
}

// Every step names the object its hole lies over; on every device class that object, in the scene
// the step is shown over, is on screen under the hole's centre, where the tap goes on to it.
TEST(CoachMarks, EveryHoleLiesOverTheObjectItNames) {
  struct Device {
    const char* id;
    const char* edition;
  };
  auto under = [](platform::testing::Harness& h, const std::string& name, Vec2 p) {
    for (const auto& o : h.findAll(name)) {
      const auto b = o->contentBounds();
      if (h.isShown(o) && p.x > b.xMin && p.x < b.xMax && p.y > b.yMin && p.y < b.yMax) return true;
    }
    return false;
  };
  for (const Device& dev :
       {Device{"iphone4", "standard"}, Device{"iphone5", "standard"}, Device{"android-800x480", "standard"},
        Device{"ipad", "tablet"}, Device{"iphone4", "japan"}}) {
    for (const char* scene : {"game", "enhance"}) {
      SCOPED_TRACE(std::string(dev.id) + " " + dev.edition + " " + scene);
      Day d(
          dev.id,
          [](dbManager& db) {
            for (int id = 1; id <= 16; ++id) db.setTutorialRan(id);
          },
          dev.edition);
      ASSERT_TRUE(d.g);
      IFriendPtr customer;
      if (std::string(scene) == "game") {
        ASSERT_TRUE(d.until([&] { return (customer = d.seated()) != nullptr; }));
        ASSERT_TRUE(d.h().tap("dough"));  // a pizza on the pan
        ASSERT_TRUE(d.h().tap("cheese"));
      } else {
        ASSERT_TRUE(d.h().tap("storeBtn"));
        d.h().advance(400);
        ASSERT_EQ(platform::sceneManager().getCurrentSceneName(), "enhance");
      }
      // The steps over the scene as it stands, from a store that has shown none of them.
      dbManager fresh(d.db().folder() / "coach");
      for (const auto& step : datatables::tutorials()) {
        const bool inShop = step.id >= 10 && step.id <= 12;
        if (inShop != (std::string(scene) == "enhance")) continue;
        SCOPED_TRACE("step " + std::to_string(step.id) + " over " + step.target);
        ASSERT_FALSE(step.target.empty());
        platform::ValueMap params;
        if (step.id == 13) {  // placed on the seated customer
          const auto b = customer->view->contentBounds();
          params = {
              {"angle", 90.0}, {"sensorX", (b.xMin + b.xMax) / 2}, {"sensorY", (b.yMin + b.yMax) / 2 + 40}};
        }
        auto host = std::make_shared<commonFunctions::TutorialHost>();
        host->view = platform::display::newGroup();
        d.f.show(host->view);
        commonFunctions::showTutorial(host, step.id, fresh, params);
        auto target = d.h().find("tutTarget");
        ASSERT_TRUE(target);
        const auto hole = target->contentBounds();
        EXPECT_TRUE(under(d.h(), step.target, {(hole.xMin + hole.xMax) / 2, (hole.yMin + hole.yMax) / 2}));
        host->view->removeSelf();
      }
    }
  }
}

TEST(CoachMarks, SkipAllEndsEveryStepForGood) {
  Day d;
  ASSERT_TRUE(d.g);
  ASSERT_TRUE(d.until([&] { return d.step(1) != nullptr; }));
  ASSERT_TRUE(d.h().tap("tutSkipAll"));
  EXPECT_FALSE(d.anyStep());
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused()) << "the day goes on at once";
  for (int id = 1; id <= 16; ++id) EXPECT_TRUE(d.db().isTutorialRan(id)) << id;
  // Later customers, a bake and departures bring nothing.
  for (int i = 0; i < 40 && !d.g->gameState; ++i) {
    d.h().advance(500);
    ASSERT_FALSE(d.anyStep());
  }
}

TEST(CoachMarks, LaterDayPointsAtThePauseButtonAndStaysPaused) {
  Day d("iphone5", [](dbManager& db) { db.setTutorialRan(1); });
  ASSERT_TRUE(d.g);
  ASSERT_TRUE(d.until([&] { return d.seated() != nullptr; }));
  d.h().advance(850);
  ASSERT_TRUE(d.step(14));
  EXPECT_EQ(d.g->tutorial->currentTut, 11);
  const Vec2 hole = d.hole(), pause = Day::at(d.h().find("pauseBtn"));
  EXPECT_NEAR(hole.x, pause.x, 5);
  EXPECT_NEAR(hole.y, pause.y, 5);
  d.h().touch("began", hole.x, hole.y);
  EXPECT_FALSE(d.step(14));
  EXPECT_TRUE(gameProbe(*d.g).tm().isPaused()) << "closed, the day waits";
  d.h().touch("ended", hole.x, hole.y);
}

// Steps shown straight through the runner over a bare host.
struct Host {
  GameFixture f;
  std::shared_ptr<commonFunctions::TutorialHost> host = std::make_shared<commonFunctions::TutorialHost>();
  int pauses = 0, resumes = 0;
  explicit Host(const std::string& edition = "standard") : f("iphone4", edition) {
    datatables::registerTutorials();
    host->view = platform::display::newGroup();
    f.show(host->view);
    host->pauseGame = [this] { ++pauses; };
    host->resumeGame = [this] { ++resumes; };
  }
  platform::DisplayObjectPtr find(const std::string& n) { return f.harness().find(n); }
  bool shown(int id) {
    auto s = find("tutorial" + std::to_string(id));
    return s && f.harness().isShown(s);
  }
  Vec2 hole() { return find("tutTarget")->localToContent({0, 0}); }
};

TEST(CoachMarks, EachStepEndsByItsOwnRule) {
  enum End { Next, Resume, Close };
  struct Case {
    int id;
    bool tap;  // ended by a tap, else by the start of a touch
    End end;
  };
  for (const Case& c :
       {Case{1, true, Next}, Case{4, true, Next}, Case{5, false, Resume}, Case{6, true, Resume},
        Case{7, false, Resume}, Case{9, false, Resume}, Case{10, false, Close}, Case{11, false, Close},
        Case{14, false, Close}, Case{15, true, Next}, Case{16, false, Resume}}) {
    SCOPED_TRACE(c.id);
    Host t;
    t.host->currentTut = c.id;
    commonFunctions::showTutorial(t.host, c.id, t.f.db());
    ASSERT_TRUE(t.shown(c.id));
    EXPECT_EQ(t.pauses, 1);
    // The walls hold: a tap and a touch in a corner away from the hole change nothing.
    const Vec2 hole = t.hole();
    const Vec2 corner{hole.x < W() / 2 ? W() - 2 : 2, hole.y < H() / 2 ? H() - 2 : 2};
    t.f.harness().tap(corner.x, corner.y);
    ASSERT_TRUE(t.shown(c.id));
    if (c.tap) {
      t.f.harness().touch("began", hole.x, hole.y);
      EXPECT_TRUE(t.shown(c.id)) << "a touch alone does not end a tap step";
      t.f.harness().touch("ended", hole.x, hole.y);
    } else {
      t.f.harness().touch("began", hole.x, hole.y);
    }
    EXPECT_FALSE(t.shown(c.id));
    EXPECT_EQ(t.resumes, c.end == Resume ? 1 : 0);
    EXPECT_EQ(t.shown(c.id + 1), c.end == Next);
    EXPECT_FALSE(t.f.db().isTutorialRan(c.id)) << "a step does not mark itself";
    if (!c.tap) t.f.harness().touch("ended", hole.x, hole.y);
  }
}

TEST(CoachMarks, SkipAllInTheShopOnlyRemovesTheStep) {
  Host t;
  t.host->resumeGame = nullptr;
  commonFunctions::showTutorial(t.host, 10, t.f.db());
  ASSERT_TRUE(t.shown(10));
  ASSERT_TRUE(t.f.harness().tap("tutSkipAll"));
  EXPECT_FALSE(t.shown(10));
  for (int id = 1; id <= 16; ++id) EXPECT_TRUE(t.f.db().isTutorialRan(id)) << id;
  commonFunctions::showTutorial(t.host, 14, t.f.db());
  EXPECT_FALSE(t.shown(14)) << "a marked step never shows again";
  EXPECT_EQ(t.pauses, 1);
}

TEST(CoachMarks, StoreStepFollowsTheStoreButtonOfEachEdition) {
  for (const char* edition : {"standard", "japan"}) {
    SCOPED_TRACE(edition);
    Host t(edition);
    commonFunctions::showTutorial(t.host, 9, t.f.db());
    ASSERT_TRUE(t.shown(9));
    const double storeX = std::string(edition) == "japan" ? W() - 64 : W() - 106;
    EXPECT_NEAR(t.hole().x, storeX, 2);
  }
}

TEST(CoachMarks, TagStepIsPlacedFromItsParameters) {
  Host t;
  commonFunctions::showTutorial(t.host, 13, t.f.db(),
                                {{"angle", 90.0}, {"sensorX", 60.0}, {"sensorY", 150.0}});
  ASSERT_TRUE(t.shown(13));
  EXPECT_EQ(t.hole().x, 60);
  EXPECT_EQ(t.hole().y, 110);
  EXPECT_TRUE(t.f.harness().findAll("tutBlocker").empty());
  EXPECT_NEAR(Vec2(t.find("tutBox")->localToContent({0, 0})).x, 60 + 127.5, 0.01) << "moved in from the edge";
  EXPECT_EQ(t.find("tutArrow")->rotation, 90);
}

}  // namespace
