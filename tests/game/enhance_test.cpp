// The upgrade shop through the harness: where it comes from and goes back to, its tabs and pages,
// buying for cash through the item dialog, and the in-use rules of each kind of item.
#include "scenes/enhance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commonFunctions.h"
#include "config/global.h"
#include "core/i18n.h"
#include "dataMapper.h"
#include "datas/ICard.h"
#include "datas/IPizzaDesk.h"
#include "dbManager.h"
#include "helpers/purchaseHelper.h"
#include "platform/display/Text.h"
#include "platform/native/Alert.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/store/ScriptedStore.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "platform/util/NumberFormat.h"
#include "platform/util/Random.h"
#include "platform/widgets/Button.h"
#include "scenes/game.h"
#include "scenes/inAppPurchase.h"
#include "shopRules.h"
#include "support/GameFixture.h"
#include "vendors/slider.h"

namespace {

// Stands in for the scenes that open the shop, noting each entry.
struct Probe : platform::Scene {
  // Static because the scene manager builds probes through a factory and the tests hold no pointer
  // to them. The list outlives the scenes, so boot() has to empty it between set-ups.
  static inline std::vector<std::string> entered;
  // One type serves for both "mainMenu" and "game", so the scene's registered name is what tells
  // the entries apart.
  void enter(const platform::ValueMap&) override { entered.push_back(sceneName()); }
};

class Shop : public ::testing::Test {
 protected:
  // The default set-up. A test that needs another device, edition or the real day scene calls
  // boot() again, and that replaces everything made here, including scenes and cards already
  // fetched.
  void SetUp() override { boot("iphone4", "standard"); }

  // Builds a fresh game on the given device. With `realDay` the real game scene is registered
  // instead of a probe, for the test that looks at the desk after shopping.
  void boot(const std::string& device, const std::string& edition, bool realDay = false) {
    // The old fixture goes before the new one is made. A plain assignment would construct the
    // second while the first is still alive, although scene manager and timers are reached through
    // process-wide accessors.
    fixture_.reset();
    fixture_ = std::make_unique<testsupport::GameFixture>(device, edition);
    // A fixed seed gives each test the same random choices on every run.
    platform::Random::seed(1);
    // Timers left over from an earlier set-up would otherwise fire during the first advance() of
    // this one.
    platform::TimerManager::shared().cancelAll();
    platform::SceneManager::registerScene("mainMenu", [] { return std::make_unique<Probe>(); });
    if (!realDay)
      platform::SceneManager::registerScene("game", [] { return std::make_unique<Probe>(); });
    else
      platform::SceneManager::registerScene("game", [] { return std::make_unique<game>(); });
    Probe::entered.clear();
    // The fixture owns the database, so the shared pointer gets a deleter that does nothing; the
    // default one would delete the object a second time. The entry is only good for as long as
    // this fixture lives.
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    db().setTutorialRan(10);  // the shop's coach mark would cover the cards
  }

  // Opens the shop from `from` (a probe scene) and lets the entrance end.
  enhance& openFrom(const std::string& from) {
    auto& sm = platform::sceneManager();
    sm.gotoScene(from);
    h().advance(50);
    sm.gotoScene("enhance", "fromRight", 300);
    // Longer than the 300 ms transition, so the shop has fully arrived before a test taps on it.
    h().advance(400);
    auto* s = dynamic_cast<enhance*>(sm.getScene("enhance"));
    EXPECT_NE(s, nullptr);
    return *s;
  }

  ICardPtr card(enhance& s, const std::string& itemId) {
    for (const auto& c : s.iCards)
      if (c->item->itemId == itemId) return c;
    ADD_FAILURE() << "no card " << itemId;
    return nullptr;
  }

  // Taps the card (on whatever page it is) and then the dialog's control `control`.
  void choose(enhance& s, const ICardPtr& c, const std::string& control = "confirmButton") {
    // Calls the handler directly, because a tap by name would need the card's page to be the one
    // in view.
    s.cardTapped(c);
    h().advance(300);
    // A fatal assertion leaves only this helper, not the calling test, so the caller's own checks
    // still run after a failure here.
    ASSERT_EQ(platform::sceneManager().getOverlayName(), "overlays.confirmBuyOverlay");
    ASSERT_TRUE(h().tap(control)) << control;
    h().advance(300);
  }

  // Looks in the database, not at the cards, so it shows what was really saved. `inUse` is written
  // only if the row is found; the caller has to initialise it.
  bool owned(const std::string& itemId, bool* inUse = nullptr) {
    // The type is the part of the id before its last underscore: "pizza_1" gives "pizza". An id
    // without an underscore is used whole, because substr() accepts npos as a length.
    const auto type = itemId.substr(0, itemId.rfind('_'));
    for (const auto& row : db().getItemsByType(type))
      if (row.itemId == itemId) {
        if (inUse) *inUse = row.inUse;
        return true;
      }
    return false;
  }
  // False both for an item that is not owned and for one that is owned but idle. Tests that care
  // about the difference also ask owned().
  bool inUseInStore(const std::string& itemId) {
    bool u = false;
    return owned(itemId, &u) && u;
  }

  std::string label(const std::string& name) {
    auto b = std::dynamic_pointer_cast<platform::Button>(h().find(name));
    return b ? b->getLabel() : "<none>";
  }
  std::string text(const std::string& name) {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find(name));
    return t ? t->text() : "<none>";
  }
  // Counts the cards in memory, and only those of the open tab, since opening a tab replaces
  // iCards. It complements inUseInStore(), which reads the saved rows.
  int inUseCount(const enhance& s) {
    return static_cast<int>(
        std::count_if(s.iCards.begin(), s.iCards.end(), [](auto& c) { return c->item->inUse; }));
  }
  // The first topping card the player does not own.
  ICardPtr firstForSale(enhance& s) {
    // Toppings are sorted by price, so on the opening tab this is also the cheapest one not owned.
    // The result is null when everything is owned, which is why the callers assert it.
    for (const auto& c : s.iCards)
      if (!c->item->unlocked) return c;
    return nullptr;
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }

  // h(), db() and state() all reach through this pointer, so references taken from them end with
  // the next boot().
  std::unique_ptr<testsupport::GameFixture> fixture_;
};

TEST_F(Shop, GoesBackToTheSceneThatOpenedIt) {
  struct Case {
    std::string from;
    bool useBackKey;
    bool resumes;
  };
  for (const Case& c :
       {Case{"mainMenu", false, false}, Case{"game", false, true}, Case{"game", true, true}}) {
    SCOPED_TRACE(c.from + (c.useBackKey ? " back key" : " button"));
    // Each round starts afresh, so a "resumeGame" set by one case cannot satisfy or spoil the
    // next.
    boot("iphone4", "standard");
    openFrom(c.from);
    // openFrom() has already entered the probe once. Clearing the list leaves only the entry made
    // by going back.
    Probe::entered.clear();
    if (c.useBackKey)
      EXPECT_TRUE(h().pressBack());
    else
      ASSERT_TRUE(h().tap("returnButton"));
    h().advance(400);
    EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), c.from);
    // Comparing the whole list also catches a scene that is entered twice or a detour through the
    // other probe.
    EXPECT_EQ(Probe::entered, std::vector<std::string>{c.from});
    // The flag is expected only on the way back to the game, where a day is to be continued; the
    // menu must not find it set.
    EXPECT_EQ(state().isSet("resumeGame"), c.resumes);
  }
}

TEST_F(Shop, CategoriesAndPages) {
  auto& s = openFrom("mainMenu");
  EXPECT_EQ(h().findAll("tab.ingredient").size(), 1u);
  for (const char* id : {"wine", "plate", "cheftable", "operationtime"})
    EXPECT_TRUE(h().find(std::string("tab.") + id));
  // Toppings: 29 cards on 5 pages, cheapest first.
  EXPECT_EQ(s.currentTab, "ingredient");
  EXPECT_EQ(s.iCards.size(), 29u);
  // Both page counts in this test fit six cards a page: 29 toppings fill four pages and leave five
  // cards for a fifth, while six wines fill exactly one.
  EXPECT_EQ(vendors::slider::pageCount(), 5);
  for (size_t i = 1; i < s.iCards.size(); ++i)
    EXPECT_LE(s.iCards[i - 1]->item->unlockPrice, s.iCards[i]->item->unlockPrice);
  // A tap on a tab replaces the pages.
  ASSERT_TRUE(h().tap("tab.wine"));
  h().advance(50);
  EXPECT_EQ(s.currentTab, "wine");
  EXPECT_EQ(s.iCards.size(), 6u);
  EXPECT_EQ(vendors::slider::pageCount(), 1);
  EXPECT_NE(text("titleText"), "");
  for (const auto& c : s.iCards) EXPECT_EQ(c->item->type, "wine");
  // The arrows turn the pages.
  s.openTab("ingredient");
  // The toppings are open again at this point because the wines have a single page and the arrow
  // would have nowhere to go.
  ASSERT_TRUE(h().tap("arrowRight"));
  h().advance(1000);
  // Pages count from 1, so one turn from the first page gives 2.
  EXPECT_EQ(vendors::slider::currentPage(), 2);
  fixture_->screenshot("shop");
}

TEST_F(Shop, BuyingWithEnoughCashTakesThePriceAndOwnsTheItem) {
  auto& s = openFrom("mainMenu");
  auto c = firstForSale(s);
  ASSERT_TRUE(c);
  const auto price = static_cast<long long>(c->item->unlockPrice);
  // With a price of zero the checks on the remaining cash would pass without anything having been
  // paid.
  ASSERT_GT(price, 0);
  db().saveTotalCash(price);  // exactly enough
  s.openTab("ingredient");
  // The tab is kept in a variable so that the same group can be asked for its badge before and
  // after the purchase.
  auto toppingsTab = std::dynamic_pointer_cast<platform::Group>(h().find("tab.ingredient"));
  auto badge = commonFunctions::affordBadgeOf(toppingsTab);
  ASSERT_TRUE(badge);  // the badge is drawn with the view, so this one counts the cash of the menu's start
  s.cardTapped(c);
  h().advance(300);
  EXPECT_EQ(label("confirmButton"), "€" + platform::numbers::withSeparators(static_cast<int64_t>(price)));
  fixture_->screenshot("shop-dialog");
  ASSERT_TRUE(h().tap("confirmButton"));
  h().advance(300);
  EXPECT_EQ(platform::sceneManager().getOverlayName(), "");
  // The cash was set to the price itself, so taking the price once leaves exactly zero.
  EXPECT_EQ(db().getTotalCash(), 0);
  // The saved row and the card in memory are checked separately, since a purchase has to update
  // both: one for later sessions, the other for the shop still on screen.
  EXPECT_TRUE(owned(c->item->itemId));
  EXPECT_TRUE(c->item->unlocked);
  EXPECT_EQ(text("cashText"), "0");
  // An entry left behind in the shared state would still be there for whatever reads it next.
  EXPECT_FALSE(state().has("successPurchase"));
  // Nothing is affordable any more: the badge goes.
  EXPECT_FALSE(commonFunctions::affordBadgeOf(toppingsTab));
  // Under the limit a bought topping goes into use.
  EXPECT_TRUE(inUseInStore(c->item->itemId));
  EXPECT_EQ(c->currentState, "inUse");
}

TEST_F(Shop, TooLittleCashOffersNoPurchase) {
  auto& s = openFrom("mainMenu");
  auto c = firstForSale(s);
  ASSERT_TRUE(c);
  const auto price = static_cast<long long>(c->item->unlockPrice);
  // One short of the price is the closest amount that must be refused. Together with the test for
  // exact cash it pins the limit: `price` buys, `price - 1` does not.
  db().saveTotalCash(price - 1);
  s.cardTapped(c);
  h().advance(300);
  // The dialog swaps its buttons according to the cash, so the confirm button must be absent
  // altogether, not just inactive.
  EXPECT_FALSE(h().find("confirmButton"));
  EXPECT_TRUE(h().find("buyCoin"));
  ASSERT_TRUE(h().tap("closeControl"));
  h().advance(300);
  EXPECT_EQ(platform::sceneManager().getOverlayName(), "");
  EXPECT_EQ(db().getTotalCash(), price - 1);
  EXPECT_FALSE(owned(c->item->itemId));
  EXPECT_EQ(c->currentState, "price");
  // "GET FREE" opens the free-cash tab and nothing is bought.
  choose(s, c, "freeCoin");
  EXPECT_EQ(s.currentTab, "free");
  EXPECT_FALSE(owned(c->item->itemId));
}

TEST_F(Shop, ToppingsInUseStopAtTheDeviceLimit) {
  struct Case {
    std::string device, edition;
    int limit;
  };
  for (const Case& k :
       {Case{"iphone4", "standard", 9}, Case{"iphone5", "standard", 12}, Case{"ipad", "tablet", 16}}) {
    SCOPED_TRACE(k.device);
    boot(k.device, k.edition);
    EXPECT_EQ(shopRules::toppingLimit(), k.limit);
    // Own every topping; put the first `limit` in use.
    for (const auto& row : dataMapper::getAllIngredients(db())) {
      // Only toppings not yet owned get a row, so the starting ones are not added twice.
      if (!row->unlocked) db().addItem(row->itemId, "ingredient", false);
      // Everything is taken out of use first, so the count below starts from zero whatever the new
      // game had in use.
      db().setUseItem(row->itemId, false);
    }
    int used = 0;
    // The list is read again because the rows changed above. The comma keeps both steps under the
    // `if`, so on the iphone4 exactly nine rows are switched on and the others stay owned but
    // idle.
    for (const auto& row : dataMapper::getAllIngredients(db()))
      if (used < k.limit) db().setUseItem(row->itemId, true), ++used;
    // The shop is opened only after the rows are prepared, so that its cards are built from them.
    auto& s = openFrom("mainMenu");
    ASSERT_EQ(inUseCount(s), k.limit);
    ICardPtr spare;
    // Without a break the last idle card wins. Any idle card would do here, as all toppings are
    // owned.
    for (const auto& c : s.iCards)
      if (!c->item->inUse) spare = c;
    ASSERT_TRUE(spare);
    // "USE" at the limit is refused with the toast naming the limit.
    choose(s, spare);
    EXPECT_FALSE(inUseInStore(spare->item->itemId));
    // The refused card must not change in memory either, or the screen and the saved rows would
    // disagree.
    EXPECT_EQ(inUseCount(s), k.limit);
    EXPECT_NE(text("toastText").find(std::to_string(k.limit)), std::string::npos) << text("toastText");
    // Taking one out of use makes room.
    ICardPtr used1;
    for (const auto& c : s.iCards)
      if (c->item->inUse) used1 = c;
    choose(s, used1);
    EXPECT_FALSE(inUseInStore(used1->item->itemId));
    choose(s, spare);
    EXPECT_TRUE(inUseInStore(spare->item->itemId));
    // One out and one in: on the iphone4 the count goes from 9 to 8 and back to 9.
    EXPECT_EQ(inUseCount(s), k.limit);
  }
}

TEST_F(Shop, BoughtAtTheLimitAToppingStaysOutOfUseWithoutAToast) {
  auto& s = openFrom("mainMenu");
  // Fill the limit with owned toppings, then buy one more.
  int used = inUseCount(s);
  for (const auto& c : s.iCards) {
    if (used >= shopRules::toppingLimit()) break;
    if (c->item->inUse) continue;
    // Ownership is written straight to the database and the card, bypassing the dialog, so that no
    // purchase has run before the one under test.
    db().addItem(c->item->itemId, "ingredient", false);
    c->item->unlocked = true;
    c->setInUse(true, db());
    ++used;
  }
  // Nine is the limit of the iphone4 that SetUp() boots.
  ASSERT_EQ(inUseCount(s), 9);
  auto c = firstForSale(s);
  ASSERT_TRUE(c);
  // Ample cash, so that only the limit can affect the outcome.
  db().saveTotalCash(1000000);
  choose(s, c);
  EXPECT_TRUE(owned(c->item->itemId));
  EXPECT_FALSE(inUseInStore(c->item->itemId));
  // The card has left the "price" state although the topping is not in use: owned and idle is a
  // state of its own.
  EXPECT_EQ(c->currentState, "notUse");
  // Only the recipe toast may show, never the limit's.
  for (const auto& t : h().findAll("toastText")) {
    auto shownText = std::dynamic_pointer_cast<platform::Text>(t);
    ASSERT_TRUE(shownText);
    EXPECT_EQ(shownText->text(), i18n("unlockedpizza"));
  }
}

TEST_F(Shop, TheFirstToppingBoughtUnlocksTheRecipesItCompletes) {
  auto& s = openFrom("mainMenu");
  auto pizzasOwned = [&] { return db().getItemsByType("pizza").size(); };
  // No recipe may be there beforehand, or finding the two below would prove nothing.
  ASSERT_EQ(pizzasOwned(), 0u);
  auto c = firstForSale(s);
  ASSERT_TRUE(c);
  db().saveTotalCash(static_cast<long long>(c->item->unlockPrice));
  choose(s, c);
  // Each flag is OR-ed over all rows, so neither the order of the rows nor further recipes matter.
  bool first = false, second = false;
  for (const auto& p : db().getItemsByType("pizza")) {
    first = first || p.itemId == "pizza_1";
    second = second || p.itemId == "pizza_2";
  }
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  // Two recipes arrive at once, yet they share a single toast.
  EXPECT_EQ(h().findAll("toastText").size(), 1u);
}

TEST_F(Shop, OneItemInUsePerAccessoryButAnyNumberOfOpeningHours) {
  auto& s = openFrom("mainMenu");
  db().saveTotalCash(10000000);
  s.openTab("plate");
  ICardPtr before;
  for (const auto& c : s.iCards)
    if (c->item->inUse) before = c;
  // Takes the last plate that is not owned and has a price above zero, so the purchase goes
  // through the cash dialog.
  ICardPtr bought = nullptr;
  for (const auto& c : s.iCards)
    if (!c->item->unlocked && c->item->unlockPrice > 0) bought = c;
  ASSERT_TRUE(bought);
  choose(s, bought);
  EXPECT_TRUE(inUseInStore(bought->item->itemId));
  EXPECT_EQ(inUseCount(s), 1);
  // There may be no plate in use at the start; then there is nothing to be replaced and the check
  // is skipped.
  if (before) {
    EXPECT_FALSE(before->item->inUse);
    EXPECT_FALSE(inUseInStore(before->item->itemId));
  }
  // "OK" on the plate in use keeps it.
  s.cardTapped(bought);
  h().advance(300);
  EXPECT_EQ(label("confirmButton"), "OK");
  h().tap("confirmButton");
  h().advance(300);
  EXPECT_TRUE(inUseInStore(bought->item->itemId));

  s.openTab("operationtime");
  std::vector<ICardPtr> hours;
  for (const auto& c : s.iCards)
    if (!c->item->unlocked) hours.push_back(c);
  // Two items are needed to show that the second does not push the first out of use, as a second
  // plate would.
  ASSERT_GE(hours.size(), 2u);
  choose(s, hours[0]);
  choose(s, hours[1]);
  EXPECT_TRUE(inUseInStore(hours[0]->item->itemId));
  EXPECT_TRUE(inUseInStore(hours[1]->item->itemId));
  // And an opening-hours item toggles off again.
  choose(s, hours[0]);
  EXPECT_FALSE(inUseInStore(hours[0]->item->itemId));
  EXPECT_TRUE(inUseInStore(hours[1]->item->itemId));
}

TEST_F(Shop, ABoughtToppingIsOnTheDeskTheNextDay) {
  // Replaces the set-up made by SetUp(), this time with the real game scene registered.
  boot("iphone4", "standard", true);
  auto& s = openFrom("mainMenu");
  auto c = firstForSale(s);
  ASSERT_TRUE(c);
  // The desk's containers are matched by image name below, not by item id.
  const std::string name = c->item->imgName;
  db().saveTotalCash(static_cast<long long>(c->item->unlockPrice));
  choose(s, c);
  ASSERT_TRUE(inUseInStore(c->item->itemId));
  platform::sceneManager().gotoScene("game");
  h().advance(50);
  auto* g = dynamic_cast<game*>(platform::sceneManager().getScene("game"));
  // The && stops at a null scene, so the desk pointer is read only when the cast has succeeded.
  ASSERT_TRUE(g && g->iPizzaDesk);
  bool onDesk = false;
  for (const auto& box : g->iPizzaDesk->_containers) onDesk = onDesk || box->name == name;
  EXPECT_TRUE(onDesk) << name;
}

// The real-money store the shop has gone to, or nullptr.
inAppPurchase* storeShown() {
  auto& sm = platform::sceneManager();
  // The name is checked first, so a store scene that is not the current one never counts as shown.
  if (sm.getCurrentSceneName() != "inAppPurchase") return nullptr;
  return dynamic_cast<inAppPurchase*>(sm.getScene("inAppPurchase"));
}

TEST_F(Shop, BuyCoinLandsOnTheCashPacks) {
  auto& s = openFrom("mainMenu");
  auto c = firstForSale(s);
  ASSERT_TRUE(c);
  // One short of the price makes the dialog offer "buyCoin" in place of the confirm button.
  db().saveTotalCash(static_cast<long long>(c->item->unlockPrice) - 1);
  choose(s, c, "buyCoin");
  h().advance(400);
  auto* store = storeShown();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->shownFamily, "coin");
  EXPECT_TRUE(h().find("pack.coin_1"));
  // The request for the cash packs must be used up on arrival, or it would linger in the shared
  // state.
  EXPECT_FALSE(state().has("getCoin"));
  EXPECT_FALSE(owned(c->item->itemId));
  // The store's quit brings the same shop back, still going back to the menu.
  ASSERT_TRUE(h().tap("quitButton"));
  h().advance(400);
  ASSERT_EQ(platform::sceneManager().getCurrentSceneName(), "enhance");
  ASSERT_TRUE(h().tap("returnButton"));
  h().advance(400);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "mainMenu");
  // The detour through the store must not change where the shop returns to, nor make the menu look
  // like a day to resume.
  EXPECT_FALSE(state().isSet("resumeGame"));
}

TEST_F(Shop, EachPanelRowOpensItsPackFamily) {
  for (const char* type : {"coin", "express", "hint"}) {
    SCOPED_TRACE(type);
    boot("iphone4", "standard");
    openFrom("game");
    // Counted after the shop has opened, so that only a sound made by the row itself would show as
    // a difference.
    const size_t sounds = fixture_->buttonSounds();
    ASSERT_TRUE(h().tap(std::string("panelRow.") + type));
    h().advance(400);
    auto* store = storeShown();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->shownFamily, type);
    EXPECT_EQ(fixture_->buttonSounds(), sounds);  // rows make no button sound
  }
}

TEST_F(Shop, ThePanelOnEveryDeviceClassAndEdition) {
  struct Case {
    std::string device, edition;
    std::vector<std::string> rows;
  };
  const std::vector<std::string> all = {"coin", "express", "hint"};
  for (const Case& k :
       {Case{"iphone4", "standard", all}, Case{"iphone5", "standard", all},
        Case{"android-800x480", "standard", all}, Case{"ipad", "tablet", all},
        Case{"android-1280x800", "kindle", {"express", "hint"}}, Case{"iphone5", "japan", {}}}) {
    SCOPED_TRACE(k.device + " " + k.edition);
    boot(k.device, k.edition);
    openFrom("mainMenu");
    auto panel = h().find("buyPanel");
    // The panel exists exactly when the edition has at least one row; an empty panel would fail
    // here too.
    ASSERT_EQ(panel != nullptr, !k.rows.empty());
    // Collected in the same fixed order as the expected lists, so a plain comparison finds missing
    // as well as surplus rows.
    std::vector<std::string> rows;
    for (const char* type : {"coin", "express", "hint"})
      if (h().find(std::string("panelRow.") + type)) rows.push_back(type);
    EXPECT_EQ(rows, k.rows);
    if (!panel) continue;
    // On screen, and clear of the Return button, the page arrow and the category badges.
    const auto box = panel->contentBounds();
    const auto& sc = platform::screen();
    EXPECT_GE(box.xMin, sc.screenOriginX);
    EXPECT_GE(box.yMin, sc.screenOriginY);
    // The visible area starts at the screen origin, which need not be zero, so the right edge is
    // origin plus width: an origin of -40 and a width of 560 would put it at 520.
    EXPECT_LE(box.xMax, sc.screenOriginX + sc.actualContentWidth);
    std::vector<platform::DisplayObjectPtr> others = {h().find("returnButton"), h().find("arrowLeft")};
    for (const auto& b : h().findAll("affordCount")) others.push_back(b);
    for (const auto& t : h().findAll("tab.ingredient")) others.push_back(t);
    for (const auto& o : others) {
      ASSERT_TRUE(o);
      const auto ob = o->contentBounds();
      // Two boxes are apart as soon as one axis separates them. Touching edges count as apart: a
      // panel ending at x = 100 and a button starting at 100 do not overlap.
      const bool apart =
          ob.xMin >= box.xMax || ob.xMax <= box.xMin || ob.yMin >= box.yMax || ob.yMax <= box.yMin;
      EXPECT_TRUE(apart) << o->name << " overlaps the panel";
    }
    fixture_->screenshot("shop-panel-" + k.device + "-" + k.edition);
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(h().missingResources().empty()) << h().missingResources().front();
  }
}

TEST_F(Shop, PackTabsGoToTheStoreAndTheirCardsBuyThroughIt) {
  boot("android-800x480", "standard");
  // The test keeps its own pointer to the scripted store in order to read the calls recorded in
  // it.
  auto appStore = std::make_shared<platform::ScriptedStore>(std::vector<std::string>{"google"});
  platform::setAppStore(appStore);
  auto& s = openFrom("mainMenu");
  s.openTab("coin");
  h().advance(400);
  auto* store = storeShown();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->shownFamily, "coin");
  // The shop's pages hold the cash packs, priced by their tier's text.
  ASSERT_FALSE(s.iCards.empty());
  // The card is held by shared pointer and used again after the visit to the store.
  auto pack = s.iCards.front();
  ASSERT_EQ(pack->item->type, "coin");
  // displayPrice is a key into the translations. The next check makes sure the key was really
  // translated and not shown raw.
  EXPECT_EQ(pack->priceText->text(), i18n(pack->item->displayPrice));
  EXPECT_NE(pack->priceText->text(), pack->item->displayPrice);

  ASSERT_TRUE(h().tap("quitButton"));
  h().advance(400);
  ASSERT_EQ(platform::sceneManager().getCurrentSceneName(), "enhance");
  choose(s, pack);
  // On Android the reminder comes first; the purchase follows its OK.
  EXPECT_EQ(platform::shownAlertCount(), 1);
  const std::string productId = *pack->item->productId("Android");
  // Zero before the OK and one after it: the purchase has to wait for the reminder and must then
  // be sent just once.
  EXPECT_EQ(std::count(appStore->calls.begin(), appStore->calls.end(), "purchase:" + productId), 0);
  ASSERT_TRUE(h().tap("alertButton1"));
  h().advance(50);
  EXPECT_EQ(std::count(appStore->calls.begin(), appStore->calls.end(), "purchase:" + productId), 1);
  EXPECT_FALSE(state().has("inAppPurchase"));
  // The helper and the app store are process-wide, so both are put back for the tests that follow.
  purchaseHelper::reset();
  platform::setAppStore(nullptr);
}

}  // namespace
