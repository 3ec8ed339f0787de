// The shop's item card and item dialog on their own: picture sizes, the first state of a card, use
// changes through the card, and the one action the dialog offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/i18n.h"
#include "dataMapper.h"
#include "datas/ICard.h"
#include "dbManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/Button.h"
#include "support/GameFixture.h"

namespace {

// Builds single shop cards and the confirm dialog on a fresh game fixture per test and reads their
// public parts back. Rows come from the data mapper; a test that changes ownership or price does
// so on a copy of the row, then passes it to ICard::create. The dialog path hands a card to the
// overlay as a parameter and reads the confirm button's label. The constructor must register the
// database in the scene manager's state first, under the key "dbManager".
class ShopCard : public ::testing::Test {
 protected:
  ShopCard() {
    // The empty deleter makes this a pointer without ownership: the fixture member owns the
    // database, and a normal deleter would free it a second time. Members are built before this
    // body runs, so db() already works here.
    platform::sceneManager().state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
  }

  // The first row of the type, as the mapper hands it to the shop.
  CatalogRow row(const std::string& type) {
    auto rows = dataMapper::getItemsByType(db(), type);
    // An ASSERT would not compile in a function that returns a value, so an empty type is recorded
    // as a failure and null is returned.
    EXPECT_FALSE(rows.empty()) << type;
    return rows.empty() ? nullptr : rows.front();
  }
  // Asks the database again instead of looking at the card's item, so a change that stayed in
  // memory shows up. An id without a row counts as not in use.
  bool inUseInStore(const std::string& itemId, const std::string& type) {
    for (const auto& r : db().getItemsByType(type))
      if (r.itemId == itemId) return r.inUse;
    return false;
  }
  // Shows the dialog for a card and gives its confirm label ("" when there is none).
  std::string dialogLabel(const ICardPtr& card, bool isEnoughCash) {
    platform::OverlayOptions o;
    o.params.set("iCard", card);
    o.params.set("isEnoughCash", isEnoughCash);
    platform::sceneManager().showOverlay("overlays.confirmBuyOverlay", std::move(o));
    f.harness().advance(50);
    // A missing button and an object of another class both end as a null pointer here, hence as
    // the empty label.
    auto b = std::dynamic_pointer_cast<platform::Button>(f.harness().find("confirmButton"));
    std::string label = b ? b->getLabel() : "";
    // The overlay is taken down before returning so that the next case in the same test opens its
    // own dialog.
    platform::sceneManager().hideOverlay();
    f.harness().advance(50);
    return label;
  }

  dbManager& db() { return f.db(); }
  testsupport::GameFixture f;
};

TEST_F(ShopCard, PictureSizes) {
  struct Case {
    std::string type;
    double w, h, expectedW, expectedH;
  };
  // Cutlery and ingredients are fitted to a height of 50, so 34 x 47 becomes about 36.2 x 50. The
  // wide pictures are fitted to a width of 90: 200 x 80 shrinks by 0.45 to 90 x 36. The 40 x 40
  // mat keeps its size.
  for (const Case& c : {Case{"cutlery", 34, 47, 50 * 34.0 / 47, 50}, Case{"ingredient", 110, 110, 50, 50},
                        Case{"cheftable", 200, 80, 90, 36}, Case{"mat", 40, 40, 40, 40},
                        Case{"background", 120, 60, 90, 45}}) {
    SCOPED_TRACE(c.type);
    const double s = ICard::pictureScale(c.type, c.w, c.h);
    EXPECT_NEAR(c.w * s, c.expectedW, 1e-9);
    EXPECT_NEAR(c.h * s, c.expectedH, 1e-9);
  }
}

TEST_F(ShopCard, CashPackDiscounts) {
  struct Case {
    std::string itemId;
    std::string text;
  };
  for (const Case& c : {Case{"coin_6", "-75%"}, Case{"coin_5", "-68%"}, Case{"coin_4", "-50%"},
                        Case{"coin_3", "-50%"}, Case{"coin_2", "-34%"}, Case{"coin_3_1", "-50%"},
                        Case{"coin_3_2", "-60%"}, Case{"coin_1", i18n("nodiscount")}}) {
    SCOPED_TRACE(c.itemId);
    CatalogRow pack;
    for (const auto& r : dataMapper::getItemsByType(db(), "coin"))
      if (r->itemId == c.itemId) pack = r;
    ASSERT_TRUE(pack);
    const std::string text = ICard::discountText(*pack);
    // Just the start of the text is compared with the table, as more words may follow the
    // percentage. The banner below must carry the whole text.
    EXPECT_EQ(text.substr(0, c.text.size()), c.text);
    auto card = ICard::create(pack, nullptr);
    EXPECT_EQ(card->currentState, "coin");
    EXPECT_EQ(card->bannerDiscountText->text(), text);
  }
}

TEST_F(ShopCard, FirstStateFollowsOwnershipAndPrice) {
  struct Case {
    std::string type;
    bool unlocked, inUse;
    double price;
    std::string state;
  };
  // A price of 0 makes a plate count as owned ("notUse"), while an ingredient or operationtime at
  // 0 still has to be bought ("price").
  for (const Case& c :
       {Case{"ingredient", false, false, 0, "price"}, Case{"ingredient", true, false, 500, "notUse"},
        Case{"ingredient", true, true, 500, "inUse"}, Case{"operationtime", false, false, 0, "price"},
        Case{"plate", false, false, 0, "notUse"}, Case{"plate", false, false, 800, "price"},
        Case{"plate", true, false, 800, "notUse"}, Case{"plate", true, true, 800, "inUse"}}) {
    SCOPED_TRACE(c.type + " " + c.state);
    auto item = std::make_shared<CatalogItem>(*row(c.type));  // a private copy: the table stays as it is
    item->unlocked = c.unlocked;
    item->inUse = c.inUse;
    item->unlockPrice = c.price;
    auto card = ICard::create(item, nullptr);
    EXPECT_EQ(card->currentState, c.state);
    EXPECT_EQ(card->buyBanner != nullptr, c.state == "price");
    EXPECT_EQ(card->inUseTick->isVisible, c.state == "inUse");
    // The price text is transparent in "notUse" alone; a card in use keeps it visible.
    EXPECT_EQ(card->priceText->alpha, c.state == "notUse" ? 0 : 1);
  }
}

// The buy ribbon of a card for sale sits in the card's lower right corner, inside the frame and
// clear of the price, and is drawn from a picture of its own size.
TEST_F(ShopCard, BuyRibbonSitsInTheLowerRightCorner) {
  auto card = ICard::create(row("ingredient"), nullptr);
  card->setState("price");
  f.show(card->view);
  card->view->x = 200;
  card->view->y = 150;
  ASSERT_TRUE(card->buyBanner);
  EXPECT_TRUE(card->buyBanner->found());
  EXPECT_DOUBLE_EQ(card->buyBanner->x, 25);
  EXPECT_DOUBLE_EQ(card->buyBanner->y, 20);
  EXPECT_DOUBLE_EQ(card->buyBanner->width(), 48);
  EXPECT_DOUBLE_EQ(card->buyBanner->height(), 42);
  const auto r = card->buyBanner->contentBounds(), price = card->priceText->contentBounds();
  // The bounds include the view's position, so the limits are 200 and 150 plus or minus half the
  // frame, with one pixel of tolerance to the right and below.
  EXPECT_GE(r.xMin, 200 - 48.5);
  EXPECT_LE(r.xMax, 200 + 48.5 + 1);
  EXPECT_LE(r.yMax, 150 + 41.5 + 1);
  // One gap is enough: the ribbon starts below the price, or it ends to the left of it.
  EXPECT_TRUE(r.yMin >= price.yMax || r.xMax <= price.xMin) << "the ribbon covers the price";
}

TEST_F(ShopCard, SetInUseWritesOnlyForOwnedItemsThatChange) {
  auto plate = std::make_shared<CatalogItem>(*row("plate"));
  plate->itemId = "plate_6";
  plate->unlocked = false;
  plate->inUse = false;
  plate->unlockPrice = 800;
  auto card = ICard::create(plate, nullptr);
  // The plate is not owned yet, so the call must leave both the item and the "price" state alone.
  card->setInUse(true, db());
  EXPECT_FALSE(plate->inUse);
  EXPECT_EQ(card->currentState, "price");

  // The store needs a row for this id before the flag can be read back from it. The card shares
  // the plate object, so setting unlocked here reaches the card too.
  db().addItem("plate_6", "plate", false);
  plate->unlocked = true;
  card->setInUse(true, db());
  EXPECT_TRUE(plate->inUse);
  EXPECT_TRUE(inUseInStore("plate_6", "plate"));
  EXPECT_EQ(card->currentState, "inUse");
  card->setInUse(false, db());
  EXPECT_FALSE(inUseInStore("plate_6", "plate"));
  EXPECT_EQ(card->currentState, "notUse");
}

TEST_F(ShopCard, DialogOffersTheActionThatFits) {
  struct Case {
    std::string type;
    bool unlocked, inUse, enough;
    std::string label;
  };
  // For owned items the cash flag plays no part: all of them pass false and still get a label. A
  // plate in use offers a plain OK, whereas an ingredient in use can be taken out of use. For an
  // unowned plate, enough cash gives the price as label and too little gives none.
  for (const Case& c :
       {Case{"ingredient", true, true, false, "NOT USE"}, Case{"ingredient", true, false, false, "USE"},
        Case{"operationtime", true, true, false, "NOT USE"}, Case{"plate", true, true, false, "OK"},
        Case{"plate", true, false, false, "USE"}, Case{"plate", false, false, true, "€1,000"},
        Case{"plate", false, false, false, ""}}) {
    SCOPED_TRACE(c.type + " " + c.label);
    auto item = std::make_shared<CatalogItem>(*row(c.type));
    item->unlocked = c.unlocked;
    item->inUse = c.inUse;
    item->unlockPrice = 1000;
    EXPECT_EQ(dialogLabel(ICard::create(item, nullptr), c.enough), c.label);
  }
}

}  // namespace
