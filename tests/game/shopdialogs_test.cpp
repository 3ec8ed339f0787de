// The shop family's small dialogs (gift, item purchase, more cash, item detail) and the recipe
// dialog, each shown over a stand-in scene with the parameters its opener would give.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "dataMapper.h"
#include "datas/ICard.h"
#include "datas/recipeDesk.h"
#include "dbManager.h"
#include "overlays/dayGiftOverlay.h"
#include "overlays/recipe.h"
#include "platform/display/Image.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/TimerManager.h"
#include "platform/widgets/Button.h"
#include "support/GameFixture.h"
#include "vendors/slider.h"

namespace {

// Opens one dialog at a time over an empty scene, taps a control and checks what the dialog leaves
// behind. The shop dialogs answer through the scene manager's shared state: a key names the
// choice, and its value is the tapped control or the card. The recipe dialog is checked through
// its own cards and the database instead. State outlives a dialog, so tests that loop over
// answering dialogs clear the keys before the next case.
struct Opener : platform::Scene {};

class ShopDialogs : public ::testing::Test {
 protected:
  // Runs once per test, not once per table row, so the cases of a loop share one fixture, database
  // and state. The database has to be in the state before the first scene is entered.
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>("iphone4");
    // The timer manager is shared by the whole process, so timers left by an earlier test could
    // otherwise fire while this one advances the clock.
    platform::TimerManager::shared().cancelAll();
    platform::SceneManager::registerScene("opener", [] { return std::make_unique<Opener>(); });
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    platform::sceneManager().gotoScene("opener");
    h().advance(50);
  }
  void TearDown() override {
    // The scene manager is reset while the fixture still exists, because its state holds a pointer
    // to the database that does not own it.
    platform::sceneManager().reset();
    fixture_.reset();
  }

  void show(const std::string& name, platform::ValueMap params = {}) {
    platform::OverlayOptions o;
    o.effect = "zoomOutIn";
    o.time = 200;
    o.isModal = true;
    o.params = std::move(params);
    platform::sceneManager().showOverlay(name, std::move(o));
    // 300 ms outlasts the 200 ms opening effect, so controls are tapped after the zoom has ended.
    h().advance(300);
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_EQ(platform::sceneManager().getOverlayName(), name);
  }
  // The answer keys the dialogs may leave.
  std::vector<std::string> answers() {
    // The result follows the order of this list, not the order of writing. Comparing it with a
    // one-element list therefore also proves that none of the other keys was set.
    std::vector<std::string> out;
    for (const char* k : {"getCoin", "inAppPurchase", "successPurchase", "inviteFriends", "loginFacebook"})
      if (state().has(k)) out.push_back(k);
    return out;
  }
  // Hands out the mapper's own row, not a copy, so a test that changes a field copies the item
  // first.
  CatalogRow row(const std::string& type, const std::string& itemId) {
    for (const auto& r : dataMapper::getItemsByType(db(), type))
      if (r->itemId == itemId) return r;
    ADD_FAILURE() << itemId;
    return nullptr;
  }
  // True needs a stored row that is not in use: a purchase must add the item without also putting
  // it to use. No row and a row in use both give false.
  bool owned(const std::string& type, const std::string& itemId) {
    for (const auto& r : db().getItemsByType(type))
      if (r.itemId == itemId) return !r.inUse;
    return false;
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }
  std::unique_ptr<testsupport::GameFixture> fixture_;
};

TEST_F(ShopDialogs, TheGiftShowsItsPictureAndGivesNothing) {
  struct Case {
    std::string type;
    double w, h, shownW, shownH;
    std::string path;
  };
  // A plate is shown at half size, 140 x 100 as 70 x 50; the ingredient and the wine keep their
  // own measures.
  for (const Case& c : {Case{"plate", 140, 100, 70, 50, "media/store/plate1.png"},
                        Case{"ingredient", 110, 110, 110, 110, "media/game/ingredients/fillets/tomato.png"},
                        Case{"wine", 96, 40, 96, 40, "media/store/wine1.png"}}) {
    SCOPED_TRACE(c.path);
    auto item = std::make_shared<CatalogItem>();
    item->type = c.type;
    item->img = c.path;
    item->imgName = "tomato";
    item->width = c.w;
    item->height = c.h;
    const long long cash = db().getTotalCash();
    show("overlays.dayGiftOverlay", {{"item", item}});
    auto pic = std::dynamic_pointer_cast<platform::Image>(h().find("giftPicture"));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->path(), c.path);
    EXPECT_DOUBLE_EQ(pic->width(), c.shownW);
    EXPECT_DOUBLE_EQ(pic->height(), c.shownH);
    if (c.type == "plate") fixture_->screenshot("dialog-gift");
    ASSERT_TRUE(h().tap("okButton"));
    h().advance(300);
    EXPECT_EQ(platform::sceneManager().getOverlayName(), "");
    // Neither an answer key nor a change in cash may follow from OK: the dialog just shows the
    // gift.
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(db().getTotalCash(), cash);
  }
}

TEST_F(ShopDialogs, EachDialogsAnswer) {
  struct Case {
    std::string dialog, itemId, control;
    long long cash;
    std::string key;  // "" for none
    long long cashAfter;
  };
  const auto plate = row("plate", "plate_3");
  const long long price = static_cast<long long>(plate->unlockPrice);
  // The amounts sit around the plate's price. With price + 5 the purchase goes through and leaves
  // 5; with price - 1 nothing is bought and the cash stays. A coin pack takes no game cash and
  // leaves "inAppPurchase", while closing leaves no key even when the cash would be enough.
  const std::vector<Case> cases = {
      {"overlays.moreCashOverlay", "", "buyCoin", 100, "getCoin", 100},
      {"overlays.moreCashOverlay", "", "freeCoin", 100, "getCoin", 100},
      {"overlays.moreCashOverlay", "", "closeArea", 100, "", 100},
      {"overlays.inviteFriendsOverlay", "coin_2", "buyButton", 100, "inAppPurchase", 100},
      {"overlays.inviteFriendsOverlay", "plate_3", "buyButton", price + 5, "successPurchase", 5},
      {"overlays.inviteFriendsOverlay", "plate_3", "buyButton", price - 1, "", price - 1},
      {"overlays.inviteFriendsOverlay", "plate_3", "closeArea", price, "", price},
      {"overlays.showDetailsOverlay", "plate_3", "detailButton", 100, "", 100},
      {"overlays.showDetailsOverlay", "plate_3", "closeArea", 100, "", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog + " " + c.itemId + " " + c.control + " " + std::to_string(c.cash));
    // One case buys plate_3, so catalogue and game are put back before each case. The cash is
    // stored last so that the reset cannot overwrite it.
    fixture_->resetCatalogue();
    db().resetGame();
    db().saveTotalCash(c.cash);
    platform::ValueMap params;
    ICardPtr card;
    if (!c.itemId.empty()) {
      // The type is the id up to its last underscore: "plate_3" gives "plate" and "coin_2" gives
      // "coin". An id with two, such as "coin_3_1", would give "coin_3", so it does not fit this
      // table.
      card = ICard::create(row(c.itemId.substr(0, c.itemId.rfind('_')), c.itemId), nullptr);
      params.set("iCard", card);
    }
    show(c.dialog, params);
    if (c.dialog == "overlays.moreCashOverlay" && c.control == "buyCoin")
      fixture_->screenshot("dialog-morecash");
    if (c.control == "buyButton" && c.cash == price + 5) fixture_->screenshot("dialog-itempurchase");
    if (c.control == "detailButton") fixture_->screenshot("dialog-details");
    // The streamed part is evaluated on failure only, so front() is not called on an empty list.
    EXPECT_TRUE(h().missingResources().empty()) << h().missingResources().front();
    ASSERT_TRUE(h().tap(c.control));
    h().advance(300);
    EXPECT_EQ(platform::sceneManager().getOverlayName(), "");
    EXPECT_EQ(answers(), c.key.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.key});
    if (c.key == "getCoin") {
      // The value tells the two ways to more coins apart: it is the name of the tapped control,
      // "buyCoin" or "freeCoin".
      EXPECT_EQ(state().text("getCoin"), c.control);
    }
    if (c.key == "inAppPurchase" || c.key == "successPurchase") {
      // The state must hand back the very card the dialog was opened with, not an equal one.
      EXPECT_EQ(state().object<ICard>(c.key), card);
    }
    EXPECT_EQ(db().getTotalCash(), c.cashAfter);
    EXPECT_EQ(owned("plate", "plate_3"), c.key == "successPurchase");
    for (const char* k : {"getCoin", "inAppPurchase", "successPurchase"}) state().clear(k);
  }
}

TEST_F(ShopDialogs, TheBuyButtonReadsThePriceAsAPlainNumber) {
  struct Case {
    std::string itemId;  // a catalogue row, or "" for a made-up one priced `price`
    double price;
    std::string label;
  };
  // The label has no thousands separator (2000 gives "€2000") and no padding zeros (12.5 gives
  // "€12.5"). A price of 0 is still written as a number.
  const std::vector<Case> cases = {
      {"coin_3", 0, "€4.99"}, {"coin_1", 0, "€0.99"}, {"coin_6", 0, "€19.99"}, {"", 5, "€5"},
      {"", 12.5, "€12.5"},    {"", 2000, "€2000"},    {"", 0, "€0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId + " " + c.label);
    // The made-up items are copies of plate_3, so setting their price leaves the catalogue row
    // alone; the coin packs are used as they stand.
    auto item =
        c.itemId.empty() ? std::make_shared<CatalogItem>(*row("plate", "plate_3")) : row("coin", c.itemId);
    ASSERT_TRUE(item);
    if (c.itemId.empty()) item->unlockPrice = c.price;
    show("overlays.inviteFriendsOverlay", {{"iCard", ICard::create(item, nullptr)}});
    auto b = std::dynamic_pointer_cast<platform::Button>(h().find("buyButton"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getLabel(), c.label);
    if (c.itemId == "coin_3") fixture_->screenshot("dialog-itempurchase-pack");
    ASSERT_TRUE(h().tap("closeArea"));
    h().advance(300);
  }
}

TEST_F(ShopDialogs, TheDetailDialogLeadsToAnInviteOrASignIn) {
  for (const std::string method : {"invite", "login"}) {
    SCOPED_TRACE(method);
    auto item = std::make_shared<CatalogItem>(*row("plate", "plate_3"));
    // The unlock method decides both the button's text and the answer key: "invite" leads to
    // "inviteFriends", "login" to "loginFacebook".
    item->unlockMethod = method;
    auto card = ICard::create(item, nullptr);
    show("overlays.showDetailsOverlay", {{"iCard", card}});
    auto b = std::dynamic_pointer_cast<platform::Button>(h().find("detailButton"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getLabel(), i18n(method));
    ASSERT_TRUE(h().tap(b));
    h().advance(300);
    const std::string key = method == "invite" ? "inviteFriends" : "loginFacebook";
    EXPECT_EQ(answers(), std::vector<std::string>{key});
    EXPECT_EQ(state().object<ICard>(key), card);
    state().clear(key);
  }
}

class RecipeDialog : public ShopDialogs {
 protected:
  // The scene manager owns the dialog, so the returned reference is good only while the overlay is
  // open.
  recipe& open() {
    show("recipe", {{"iSushiDesk", std::make_shared<recipeDesk>(db())}});
    auto* r = dynamic_cast<recipe*>(platform::sceneManager().getScene("recipe"));
    EXPECT_TRUE(r);
    return *r;
  }
  bool tapIn(recipe& r, const std::string& id, const std::string& control) {
    // Control names repeat from card to card, so the search starts inside one card. The card is
    // looked up anew on each call because a purchase builds it again, and a kept pointer would
    // show the old one.
    auto c = r.card(id);
    auto o = c ? c->find(control) : nullptr;
    if (!o) return false;
    h().tap(o);
    h().advance(50);
    return true;
  }
  // Counts a control only when it exists and is visible, so a removed button and a hidden one are
  // treated alike.
  bool has(recipe& r, const std::string& id, const std::string& name) {
    auto c = r.card(id);
    auto o = c ? c->find(name) : nullptr;
    return o && o->isVisible;
  }
};

TEST_F(RecipeDialog, PagesOfEightInTwoRowsOfFour) {
  auto& r = open();
  ASSERT_EQ(vendors::slider::pageCount(), 5);  // 39 recipes: 8, 8, 8, 8 and 7
  auto page = std::dynamic_pointer_cast<platform::Group>(vendors::slider::getSlide(1));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->numChildren(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    auto c = page->child(i);
    EXPECT_EQ(c->name, "recipeCard.pizza_" + std::to_string(i + 1));
    // Four columns of 107.5 share a width of 430 that starts at 25, and each card sits in the
    // middle of its column: 53.75 + 25 = 78.75 for the first, 7 * 53.75 + 25 = 401.25 for the
    // fourth.
    EXPECT_DOUBLE_EQ(c->x, (2.0 * static_cast<double>(i % 4 + 1) - 1) * (430.0 / 8) + 25);
    EXPECT_DOUBLE_EQ(c->y, i < 4 ? 105 : 235);
  }
  auto last = std::dynamic_pointer_cast<platform::Group>(vendors::slider::getSlide(5));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->numChildren(), 7u);
  EXPECT_TRUE(r.card("pizza_39"));
  fixture_->screenshot("dialog-recipe");
  EXPECT_TRUE(h().missingResources().empty()) << h().missingResources().front();
  ASSERT_TRUE(h().tap("recipeClose"));
  h().advance(400);
  EXPECT_EQ(platform::sceneManager().getOverlayName(), "");
}

TEST_F(RecipeDialog, BuyingWithEnoughAndTooLittleCash) {
  // pizza_2 costs 3000, pizza_3 2000.
  db().saveTotalCash(2500);
  auto& r = open();
  ASSERT_TRUE(tapIn(r, "pizza_2", "recipeBuy"));
  // 2500 is less than 3000, so the low-cash button takes the place of the buy button.
  EXPECT_TRUE(has(r, "pizza_2", "recipeLowCash"));
  EXPECT_FALSE(has(r, "pizza_2", "recipeBuy"));
  // Another card's buy takes the low-cash button away and brings the first buy back.
  ASSERT_TRUE(tapIn(r, "pizza_3", "recipeBuy"));
  EXPECT_FALSE(has(r, "pizza_2", "recipeLowCash"));
  EXPECT_TRUE(has(r, "pizza_2", "recipeBuy"));
  // 2500 covers 2000, so the first tap just asks for confirmation; no money moves until Yes.
  EXPECT_TRUE(has(r, "pizza_3", "recipeYes"));
  EXPECT_TRUE(has(r, "pizza_3", "recipeNo"));
  // No cancels both.
  ASSERT_TRUE(tapIn(r, "pizza_3", "recipeNo"));
  EXPECT_FALSE(has(r, "pizza_3", "recipeYes"));
  EXPECT_FALSE(has(r, "pizza_3", "recipeNo"));
  EXPECT_TRUE(has(r, "pizza_3", "recipeBuy"));
  EXPECT_EQ(db().getTotalCash(), 2500);

  ASSERT_TRUE(tapIn(r, "pizza_3", "recipeBuy"));
  ASSERT_TRUE(tapIn(r, "pizza_3", "recipeYes"));
  // 2500 - 2000 = 500. The stored cash and the figure the dialog reports must agree.
  EXPECT_EQ(db().getTotalCash(), 500);
  EXPECT_EQ(r.cash(), 500);
  bool stored = false;
  for (const auto& p : db().getItemsByType("pizza")) stored = stored || p.itemId == "pizza_3";
  EXPECT_TRUE(stored);
  // The card is built again, unlocked: its toppings in place of the buy.
  EXPECT_FALSE(has(r, "pizza_3", "recipeBuy"));
  EXPECT_FALSE(has(r, "pizza_3", "recipeVeil"));
  EXPECT_TRUE(has(r, "pizza_3", "recipeIngredients"));
  h().advance(50);  // drawn once more, with the bought card's topping boxes
  EXPECT_TRUE(h().missingResources().empty()) << h().missingResources().front();
  // 500 left: the next recipe is too dear.
  ASSERT_TRUE(tapIn(r, "pizza_2", "recipeBuy"));
  EXPECT_TRUE(has(r, "pizza_2", "recipeLowCash"));
  // The refused purchase must leave the remaining cash untouched.
  EXPECT_EQ(db().getTotalCash(), 500);
}

}  // namespace
