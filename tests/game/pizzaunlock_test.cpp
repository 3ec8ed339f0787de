#include <gtest/gtest.h>

#include <string>

#include "datatables/ingredient.h"
#include "datatables/pizza.h"
#include "dbManager.h"
#include "shopRules.h"
#include "support/GameFixture.h"

namespace {

std::string toppingId(const std::string& imgName) {
  for (const auto& r : datatables::ingredient().list)
    if (r->imgName == imgName) return r->itemId;
  ADD_FAILURE() << "no topping " << imgName;
  return "";
}

bool owned(dbManager& db, const std::string& pizzaId, bool* inUse = nullptr) {
  for (const auto& o : db.getAllPizzas())
    if (o.itemId == pizzaId) {
      if (inUse) *inUse = o.inUse;
      return true;
    }
  return false;
}

std::string pizzaId(const std::string& imgName) {
  for (const auto& r : datatables::pizza().list)
    if (r->imgName == imgName) return r->itemId;
  ADD_FAILURE() << "no pizza " << imgName;
  return "";
}

TEST(PizzaUnlock, RecipesWithEveryToppingOwnedBecomeOwnedUnderOneToast) {
  testsupport::GameFixture f;
  auto& db = f.db();
  // Pepperoni owned but out of use still counts; beef alone does not make bangers-beef.
  db.addItem(toppingId("pepperoni"), "ingredient", false);
  db.addItem(toppingId("groundedbeef"), "ingredient", true);

  // The cheese pizza has no toppings and the hawaiian's are the starting ones: the first pass
  // makes them owned too, unless the store already holds them.
  const int starters = !owned(db, pizzaId("cheese")) + !owned(db, pizzaId("hawaiian"));

  EXPECT_EQ(shopRules::unlockPizzas(db), 2 + starters);
  EXPECT_TRUE(owned(db, pizzaId("cheese")));
  EXPECT_TRUE(owned(db, pizzaId("hawaiian")));

  bool inUse = true;
  EXPECT_TRUE(owned(db, pizzaId("pepperoni"), &inUse));
  EXPECT_FALSE(inUse);
  EXPECT_TRUE(owned(db, pizzaId("bbqbeef")));
  EXPECT_FALSE(owned(db, pizzaId("bangers-beef")));
  EXPECT_TRUE(datatables::pizza().find(pizzaId("pepperoni"))->unlocked);
  auto toasts = f.harness().findAll("toast");
  ASSERT_EQ(toasts.size(), 1u);

  // The last topping of bangers-beef: one more recipe; then nothing is left to unlock.
  f.harness().advance(3500);
  ASSERT_TRUE(f.harness().findAll("toast").empty());
  db.addItem(toppingId("sausage"), "ingredient", false);
  EXPECT_EQ(shopRules::unlockPizzas(db), 1);
  EXPECT_TRUE(owned(db, pizzaId("bangers-beef")));
  EXPECT_EQ(f.harness().findAll("toast").size(), 1u);
  f.harness().advance(3500);
  EXPECT_EQ(shopRules::unlockPizzas(db), 0);
  EXPECT_TRUE(f.harness().findAll("toast").empty());
}

}  // namespace
