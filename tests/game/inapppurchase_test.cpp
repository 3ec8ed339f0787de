// The real-money store scene: the family named by "type" on every entry, its cards and badges,
// buying through the store, and the way back to the day.
#include "scenes/inAppPurchase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commonFunctions.h"
#include "datas/ITimer.h"
#include "dbManager.h"
#include "helpers/purchaseHelper.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/store/ScriptedStore.h"
#include "platform/time/TimerManager.h"
#include "platform/util/NumberFormat.h"
#include "scenes/game.h"
#include "support/GameFixture.h"

namespace {

platform::SceneManager& sm() {
  return platform::SceneManager::instance();
}

std::string textIn(const platform::GroupPtr& g, const std::string& name) {
  auto t = g ? std::dynamic_pointer_cast<platform::Text>(g->find(name)) : nullptr;
  return t ? t->text() : "<none>";
}

// Sets up a game with a scripted store for one test. The game fixture is the first member, so it
// is destroyed last and the database it owns outlives the scenes cleared in the destructor.
struct StoreRun {
  testsupport::GameFixture f{"iphone5"};
  std::shared_ptr<platform::ScriptedStore> store =
      std::make_shared<platform::ScriptedStore>(std::vector<std::string>{"apple"});
  StoreRun() {
    // The timer manager is shared by the whole process, so timers from an earlier test could still
    // fire in this one.
    platform::TimerManager::shared().cancelAll();
    platform::setAppStore(store);
    // The empty deleter makes this pointer a mere loan: the database belongs to the fixture and
    // would otherwise be deleted twice.
    sm().state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
  }
  ~StoreRun() {
    // The scenes go first, while the purchase helper and the store they may use are still in
    // place.
    sm().purgeAll();
    purchaseHelper::reset();
    platform::setAppStore(nullptr);
  }
  inAppPurchase* open(const std::string& type) {
    sm().gotoScene("inAppPurchase", "slideLeft", 300, {{"type", type}});
    // The slide takes 300 ms, so after 400 the scene has arrived.
    f.harness().advance(400);
    // Null if the scene is missing or of another class, so callers check it before use.
    return dynamic_cast<inAppPurchase*>(sm().getScene("inAppPurchase"));
  }
};

TEST(InAppPurchase, ShowsTheFamilyOfEveryEntryWithItsCardsAndCounter) {
  StoreRun r;
  r.f.db().addNumberOfExpress(7);  // shown after the visits below
  struct Case {
    const char* type;
    std::vector<std::string> cards;
    std::vector<std::string> badges;  // "" for none
    const char* counter;
  };
  // Cards run from the largest pack, number 6, down to number 1, and the badges stand in the same
  // order. The smallest pack has no badge in any family.
  const Case cases[] = {
      {"hint",
       {"hint_6", "hint_5", "hint_4", "hint_3", "hint_2", "hint_1"},
       {"19", "13", "", "", "", ""},
       "hintCounter"},
      {"express",
       {"express_6", "express_5", "express_4", "express_3", "express_2", "express_1"},
       {"75", "50", "50", "50", "25", ""},
       "expressCounter"},
      {"coin",
       {"coin_6", "coin_5", "coin_4", "coin_3", "coin_2", "coin_1"},
       {"75", "68", "50", "50", "34", ""},
       "cashCounter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto* s = r.open(c.type);  // the view is kept from the visit before: the family still follows "type"
    ASSERT_TRUE(s);
    EXPECT_EQ(s->shownFamily, c.type);
    auto cards = s->packRow->content();
    // Has to stop the test on failure, as the loop below reads one child for each expected card.
    ASSERT_EQ(cards->numChildren(), c.cards.size());
    for (size_t i = 0; i < c.cards.size(); ++i) {
      auto card = std::dynamic_pointer_cast<platform::Group>(cards->child(i));
      EXPECT_EQ(card->name, "pack." + c.cards[i]);
      // Cards are 147 apart and placed by their centres: the first is at 73.5, the second at
      // 220.5.
      EXPECT_DOUBLE_EQ(card->x, 147.0 * static_cast<double>(i + 1) - 73.5);
      const std::string badge = textIn(card, "packBadgeText");
      EXPECT_EQ(badge, c.badges[i].empty() ? "<none>" : c.badges[i] + "%\nOFF");
    }
    for (const char* name : {"cashCounter", "hintCounter", "expressCounter"}) {
      EXPECT_EQ(r.f.harness().find(name)->isVisible, std::string(name) == c.counter) << name;
    }
    // Leaves the store, so that the next round enters it anew with another type.
    sm().gotoScene("enhance");
    r.f.harness().advance(100);
  }
  auto* s = r.open("express");
  // The expected number comes from the database, so the counter must show the 7 added at the start
  // along with what was there before.
  EXPECT_EQ(textIn(s->view(), "expressCounterText"), std::to_string(r.f.db().getNumberOfExpress()));
}

TEST(InAppPurchase, ATappedCardBuysAndTheCreditShowsWithThanks) {
  StoreRun r;
  auto* s = r.open("coin");
  ASSERT_TRUE(s);
  // The last of the six cards is the smallest pack and the first is the largest.
  auto card = std::dynamic_pointer_cast<platform::Group>(s->packRow->content()->child(5));
  EXPECT_EQ(textIn(card, "packPrice"), "USD0.99");
  auto big = std::dynamic_pointer_cast<platform::Group>(s->packRow->content()->child(0));
  EXPECT_EQ(textIn(big, "packTitle"), "€1,600,000");
  const long long before = r.f.db().getTotalCash();
  ASSERT_TRUE(r.f.harness().tap(big));
  ASSERT_FALSE(r.store->calls.empty());
  // The tap only sends the order, and the largest coin pack asks for the product ending in cash6.
  // The money comes with the delivery below.
  EXPECT_EQ(r.store->calls.back(), "purchaseList:net.quillmarsh.brindosa.cash6");
  r.store->deliver("purchased", "net.quillmarsh.brindosa.cash6");
  // The amount credited is the 1,600,000 from the card's title.
  EXPECT_EQ(r.f.db().getTotalCash(), before + 1600000);
  auto toast = std::dynamic_pointer_cast<platform::Text>(r.f.harness().find("toastText"));
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->text(), commonFunctions::i18n("thankyou"));
  // The open scene updates its own counter on delivery; it is not entered again in between.
  EXPECT_EQ(textIn(s->view(), "cashCounterText"),
            platform::numbers::withSeparators(static_cast<int64_t>(before + 1600000)));
  r.f.harness().advance(3000);
  r.f.screenshot("inapppurchase-coin");
}

TEST(InAppPurchase, OpenedFromThePausedDayGoesBackAndTheDayResumes) {
  StoreRun r;
  sm().gotoScene("game");
  r.f.harness().advance(1);
  auto* g = dynamic_cast<game*>(sm().getScene("game"));
  ASSERT_TRUE(g);
  // Lets the day run for a while, so that there is a day under way to pause.
  r.f.harness().advance(3000);
  ASSERT_TRUE(r.f.harness().tap("pauseBtn"));
  r.f.harness().advance(400);
  ASSERT_TRUE(r.f.harness().tap("buyCoin"));
  r.f.harness().advance(800);
  ASSERT_EQ(sm().getCurrentSceneName(), "inAppPurchase");
  auto* s = dynamic_cast<inAppPurchase*>(sm().getScene("inAppPurchase"));
  // The button on the pause screen also chooses the family: buyCoin opens the coin packs.
  EXPECT_EQ(s->shownFamily, "coin");
  // Read while the store is open over the paused day, as the mark the clock must pass after the
  // return.
  const long long ticks = g->iTimer->currentTime;

  EXPECT_TRUE(r.f.harness().pressBack());
  r.f.harness().advance(400);
  EXPECT_EQ(sm().getCurrentSceneName(), "game");
  // The flag tells the day to go on after the store. Left set, it would still be there at a later
  // entry.
  EXPECT_FALSE(sm().state().has("resumeGame")) << "the day reads and clears it";
  r.f.harness().advance(3000);
  EXPECT_GT(g->iTimer->currentTime, ticks) << "the day runs again";
}

}  // namespace
