// The shop's rules on their own, through the real store on a fresh file: who may buy and what a
// confirm does to the cash and the saved items, the order a dialog's answers are read in, the
// in-use rules of each kind of tab, and the recipes a topping purchase makes owned.
#include "shopRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commonFunctions.h"
#include "dataMapper.h"
#include "datas/ICard.h"
#include "dbManager.h"
#include "platform/display/Text.h"
#include "platform/scene/ValueMap.h"
#include "support/GameFixture.h"

namespace {

class ShopRules : public ::testing::Test {
 protected:
  void boot(const std::string& device, const std::string& edition) {
    f_.reset();
    f_ = std::make_unique<testsupport::GameFixture>(device, edition);
  }
  dbManager& db() { return f_->db(); }
  platform::testing::Harness& h() { return f_->harness(); }

  // The cards of a tab, as the shop builds them from the mapper's rows.
  std::vector<ICardPtr> tab(const std::string& type) {
    std::vector<ICardPtr> cards;
    for (const auto& row : dataMapper::getItemsByType(db(), type)) cards.push_back(ICard::create(row, {}));
    return cards;
  }
  static ICardPtr find(const std::vector<ICardPtr>& cards, bool owned) {
    for (const auto& c : cards)
      if (c->item->unlocked == owned && (owned || c->item->unlockPrice > 0)) return c;
    return nullptr;
  }
  // Saved as owned (and whether in use).
  bool stored(const std::string& itemId, bool* inUse = nullptr) {
    for (const auto& o : db().getAllItems())
      if (o.itemId == itemId) {
        if (inUse) *inUse = o.inUse;
        return true;
      }
    return false;
  }
  bool storedInUse(const std::string& itemId) {
    bool u = false;
    return stored(itemId, &u) && u;
  }
  int inUse(const std::vector<ICardPtr>& cards) {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [](auto& c) { return c->item->inUse; }));
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& t : h().findAll("toastText"))
      if (auto text = std::dynamic_pointer_cast<platform::Text>(t)) out.push_back(text->text());
    return out;
  }

  std::unique_ptr<testsupport::GameFixture> f_ = std::make_unique<testsupport::GameFixture>();
};

TEST_F(ShopRules, CashCheckAndConfirm) {
  enum class Row { ForSale, Owned, Pack };
  struct Case {
    const char* name;
    const char* type;
    Row row;
    long long cashOverPrice;  // the stored cash less the price (the cash itself for owned rows and packs)
    bool enough;
    const char* answer;  // nullptr: refused
  };
  const Case cases[] = {
      {"plate, cash equal to the price", "plate", Row::ForSale, 0, true, shopRules::kSuccessPurchase},
      {"plate, one short", "plate", Row::ForSale, -1, false, nullptr},
      {"topping, cash to spare", "ingredient", Row::ForSale, 250, true, shopRules::kSuccessPurchase},
      {"topping, one short", "ingredient", Row::ForSale, -1, false, nullptr},
      {"opening hours, cash equal", "operationtime", Row::ForSale, 0, true, shopRules::kSuccessPurchase},
      {"owned topping", "ingredient", Row::Owned, 0, false, shopRules::kChoosenIngredient},
      {"owned plate", "plate", Row::Owned, 0, false, shopRules::kChoosenItem},
      {"cash pack without cash", "coin", Row::Pack, 0, true, shopRules::kInAppPurchase},
      {"hint pack without cash", "hint", Row::Pack, 0, true, shopRules::kInAppPurchase},
      // An express pack's dollar price is checked against the cash, as any other price.
      {"express pack without cash", "express", Row::Pack, 0, false, shopRules::kInAppPurchase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot("iphone4", "standard");
    CatalogRow item;
    if (c.row == Row::Pack) {
      item = dataMapper::getItemsByType(db(), c.type).front();
    } else {
      auto card = find(tab(c.type), c.row == Row::Owned);
      ASSERT_TRUE(card);
      item = card->item;
    }
    const bool ownedBefore = stored(item->itemId);
    const auto price = static_cast<long long>(item->unlockPrice);
    const long long cash = c.row == Row::ForSale ? price + c.cashOverPrice : c.cashOverPrice;
    db().saveTotalCash(cash);

    EXPECT_EQ(shopRules::isEnoughCash(*item, db()), c.enough);
    const char* answer = shopRules::confirm(*item, db());
    EXPECT_STREQ(answer ? answer : "refused", c.answer ? c.answer : "refused");

    const bool bought = answer && std::string(answer) == shopRules::kSuccessPurchase;
    EXPECT_EQ(db().getTotalCash(), bought ? cash - price : cash);
    bool nowInUse = false;
    EXPECT_EQ(stored(item->itemId, &nowInUse), bought || ownedBefore);
    if (bought) {
      EXPECT_FALSE(nowInUse);  // the shop decides the use afterwards
      EXPECT_TRUE(item->unlocked);
    }
    if (c.row == Row::ForSale && !bought) {
      EXPECT_FALSE(item->unlocked);
    }
  }
}

TEST_F(ShopRules, TheShopReadsOneAnswerInItsOrder) {
  struct Case {
    std::vector<const char*> set;
    shopRules::DialogAnswer::Kind kind;
    std::vector<const char*> left;  // keys still set afterwards
  };
  using K = shopRules::DialogAnswer::Kind;
  const char* purchase = shopRules::kSuccessPurchase;
  const char* pack = shopRules::kInAppPurchase;
  const char* coin = shopRules::kGetCoin;
  const char* topping = shopRules::kChoosenIngredient;
  const char* item = shopRules::kChoosenItem;
  const Case cases[] = {
      {{}, K::None, {}},
      {{item}, K::ChosenItem, {}},
      {{topping, item}, K::ChosenTopping, {item}},
      {{coin, topping}, K::GetCoin, {topping}},
      // A pack's answer stays until its purchase is asked for.
      {{pack, coin}, K::Pack, {pack, coin}},
      {{purchase, pack, coin, topping, item}, K::Purchased, {pack, coin, topping, item}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set.size());
    platform::ValueMap state;
    auto card = ICard::create(dataMapper::getItemsByType(db(), "plate").front(), {});
    for (const char* key : c.set) {
      if (key == coin)
        state.set(key, shopRules::kFreeCoin);
      else
        state.set(key, card);
    }
    const auto answer = shopRules::takeAnswer(state);
    EXPECT_EQ(answer.kind, c.kind);
    if (c.kind == K::GetCoin) {
      EXPECT_EQ(answer.coin, shopRules::kFreeCoin);
    } else if (c.kind != K::None) {
      EXPECT_EQ(answer.card, card);
    }
    for (const char* key : {purchase, pack, coin, topping, item}) {
      const bool left = std::find(c.left.begin(), c.left.end(), key) != c.left.end();
      EXPECT_EQ(state.has(key), left) << key;
    }
  }
}

TEST_F(ShopRules, InUseRulesOfEachKindOfTab) {
  // Plates: one in use; the bought or chosen one takes the place of the one before, "OK" on the
  // one in use keeps it.
  db().saveTotalCash(1000000);
  auto plates = tab("plate");
  auto before = std::find_if(plates.begin(), plates.end(), [](auto& c) { return c->item->inUse; });
  ASSERT_NE(before, plates.end());
  auto bought = find(plates, false);
  ASSERT_TRUE(shopRules::confirm(*bought->item, db()));
  shopRules::afterPurchase(plates, bought, db());
  EXPECT_TRUE(storedInUse(bought->item->itemId));
  EXPECT_FALSE(storedInUse((*before)->item->itemId));
  EXPECT_EQ(inUse(plates), 1);
  shopRules::chooseItem(plates, bought, db());
  EXPECT_TRUE(storedInUse(bought->item->itemId));
  shopRules::chooseItem(plates, *before, db());
  EXPECT_TRUE(storedInUse((*before)->item->itemId));
  EXPECT_FALSE(storedInUse(bought->item->itemId));

  // Opening hours: any number in use; a purchase puts it in use, choosing toggles.
  auto hours = tab("operationtime");
  std::vector<ICardPtr> boughtHours;
  for (const auto& c : hours)
    if (!c->item->unlocked && c->item->unlockPrice > 0 && boughtHours.size() < 2) boughtHours.push_back(c);
  ASSERT_EQ(boughtHours.size(), 2u);
  for (const auto& c : boughtHours) {
    ASSERT_TRUE(shopRules::confirm(*c->item, db()));
    shopRules::afterPurchase(hours, c, db());
  }
  EXPECT_TRUE(storedInUse(boughtHours[0]->item->itemId));
  EXPECT_TRUE(storedInUse(boughtHours[1]->item->itemId));
  shopRules::chooseItem(hours, boughtHours[0], db());
  EXPECT_FALSE(storedInUse(boughtHours[0]->item->itemId));
  EXPECT_TRUE(storedInUse(boughtHours[1]->item->itemId));
}

TEST_F(ShopRules, ToppingsStopAtTheDeviceLimit) {
  struct Case {
    const char* device;
    const char* edition;
    int limit;
  };
  for (const Case& k :
       {Case{"iphone4", "standard", 9}, Case{"iphone5", "standard", 12}, Case{"ipad", "tablet", 16}}) {
    SCOPED_TRACE(k.device);
    boot(k.device, k.edition);
    ASSERT_EQ(shopRules::toppingLimit(), k.limit);
    // Every topping owned, the first `limit` in use.
    int used = 0;
    for (const auto& row : dataMapper::getAllIngredients(db())) {
      db().addItem(row->itemId, "ingredient", false);
      if (used < k.limit) db().setUseItem(row->itemId, true), ++used;
    }
    auto cards = tab("ingredient");
    ASSERT_EQ(inUse(cards), k.limit);
    ICardPtr spare, taken;
    for (const auto& c : cards) (c->item->inUse ? taken : spare) = c;

    // Silent at the limit: refused without a toast (a topping just bought).
    shopRules::toppingToggle(cards, spare, db(), true);
    EXPECT_FALSE(storedInUse(spare->item->itemId));
    EXPECT_EQ(spare->currentState, "notUse");
    EXPECT_TRUE(toasts().empty());
    // Chosen at the limit: refused with the toast naming the limit.
    shopRules::toppingToggle(cards, spare, db(), false);
    EXPECT_FALSE(storedInUse(spare->item->itemId));
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_NE(toasts()[0].find(std::to_string(k.limit)), std::string::npos) << toasts()[0];
    // One out of use makes room.
    shopRules::toppingToggle(cards, taken, db(), false);
    EXPECT_FALSE(storedInUse(taken->item->itemId));
    shopRules::toppingToggle(cards, spare, db(), false);
    EXPECT_TRUE(storedInUse(spare->item->itemId));
    EXPECT_EQ(inUse(cards), k.limit);
  }
}

TEST_F(ShopRules, AToppingPurchaseUnlocksTheRecipesItCompletesUnderOneToast) {
  // A new file owns no recipe: the first topping bought makes owned the cheese pizza (no toppings)
  // and every recipe whose toppings are then all owned.
  db().saveTotalCash(1000000);
  auto toppings = tab("ingredient");
  auto bought = find(toppings, false);
  ASSERT_TRUE(bought);
  std::vector<std::string> expected;
  std::vector<std::string> owned;
  for (const auto& t : dataMapper::getAllIngredients(db()))
    if (t->unlocked || t == bought->item) owned.push_back(t->imgName);
  for (const auto& p : dataMapper::getAllPizzas(db())) {
    if (p->unlocked) continue;
    if (std::all_of(p->ingredients.begin(), p->ingredients.end(), [&](const std::string& n) {
          return std::find(owned.begin(), owned.end(), n) != owned.end();
        }))
      expected.push_back(p->itemId);
  }
  ASSERT_FALSE(expected.empty());

  ASSERT_STREQ(shopRules::confirm(*bought->item, db()), shopRules::kSuccessPurchase);
  shopRules::afterPurchase(toppings, bought, db());
  EXPECT_TRUE(storedInUse(bought->item->itemId));  // below the limit, it goes into use
  for (const auto& id : expected) {
    bool pizzaInUse = true;
    EXPECT_TRUE(stored(id, &pizzaInUse)) << id;
    EXPECT_FALSE(pizzaInUse) << id;
  }
  EXPECT_EQ(toasts(), std::vector<std::string>{commonFunctions::i18n("unlockedpizza")});
}

}  // namespace
