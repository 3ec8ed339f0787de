// The catalogue mapper decorates the shared rows from what the store holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dataMapper.h"
#include "datatables/cheftable.h"
#include "datatables/glass.h"
#include "datatables/ingredient.h"
#include "datatables/pizza.h"
#include "dbManager.h"

namespace fs = std::filesystem;

namespace {

// Rows are shared for the whole run, so every test starts by putting the declared flags back.
void resetFlags() {
  for (const char* type :
       {"ingredient", "pizza", "wine", "spaghetti", "soup", "cheftable", "cutlery", "plate", "glass", "mat",
        "salt", "pepper", "napkin", "background", "operationtime"})
    for (auto& r : datatables::byType(type)->list) {
      r->unlocked = r->itemId == "cheftable_1";
      r->inUse = r->itemId == "cheftable_1";
    }
}

class Mapper : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("brindosa-mapper-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    store = std::make_unique<dbManager>(dir);
    resetFlags();
  }
  void TearDown() override {
    store.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::unique_ptr<dbManager> store;
};

std::vector<std::string> ids(const dataMapper::Rows& rows) {
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(r->itemId);
  return out;
}

}  // namespace

TEST_F(Mapper, ToppingsOfANewGame) {
  auto rows = dataMapper::getAllIngredients(*store);
  ASSERT_EQ(rows.size(), 29u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    EXPECT_EQ(r, datatables::ingredient().list[i]);  // the catalogue's own row, in its order
    const bool start = r->itemId == "ingredient_1" || r->itemId == "ingredient_15";
    EXPECT_EQ(r->unlocked, start) << r->itemId;
    EXPECT_EQ(r->inUse, start) << r->itemId;
    EXPECT_EQ(r->width, 110);
    EXPECT_EQ(r->type, "ingredient");
  }
}

TEST_F(Mapper, FlagRules) {
  // Owned and not in use: the in-use flag follows the store on a full refresh.
  store->addItem("glass_2", "glass", false);
  auto glass2 = datatables::glass().find("glass_2");

  // Only rows in use are refreshed when asked for those: glass_2 keeps what it had.
  auto rows = dataMapper::getItemsByType(*store, "glass", true);
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_FALSE(glass2->unlocked);
  EXPECT_TRUE(datatables::glass().find("glass_1")->inUse);

  glass2->inUse = true;  // as an earlier writer left it
  dataMapper::getItemsByType(*store, "glass", true);
  EXPECT_TRUE(glass2->inUse);
  dataMapper::getItemsByType(*store, "glass");
  EXPECT_TRUE(glass2->unlocked);
  EXPECT_FALSE(glass2->inUse);

  // A row that is not owned keeps its flags, whatever they are; unlocked is never cleared.
  auto glass5 = datatables::glass().find("glass_5");
  glass5->unlocked = true;
  glass5->inUse = true;
  dataMapper::getItemsByType(*store, "glass");
  EXPECT_TRUE(glass5->unlocked);
  EXPECT_TRUE(glass5->inUse);

  // Table-wide fields come with every row.
  for (auto& r : rows) {
    EXPECT_EQ(r->width, 34);
    EXPECT_EQ(r->height, 47);
    EXPECT_EQ(r->type, "glass");
    EXPECT_EQ(r->effectDesc, datatables::glass().effectDesc);
  }
  EXPECT_TRUE(dataMapper::getItemsByType(*store, "nothing").empty());
}

TEST_F(Mapper, EatingTableInUseAndTheStartingRows) {
  store->addItem("cheftable_3", "cheftable", false);
  store->setUseItem("cheftable_3", true);
  store->setUseItem("cheftable_1", false);
  auto tables = dataMapper::getItemsByType(*store, "cheftable");
  EXPECT_EQ(tables.front()->itemId, "cheftable_1");  // catalogue order, whatever is in use
  EXPECT_FALSE(tables.front()->inUse);

  std::vector<std::string> eating;
  for (auto& r : dataMapper::getInUseItems(*store)) {
    EXPECT_TRUE(r->inUse);
    EXPECT_TRUE(r->unlocked);
    if (r->type == "cheftable") eating.push_back(r->itemId);
  }
  EXPECT_EQ(eating, std::vector<std::string>{"cheftable_3"});
}

TEST_F(Mapper, InUseItemsOfANewGameAndUnknownRecords) {
  store->addItem("patty_1", "patty", false);  // a type without a table
  store->setUseItem("patty_1", true);
  store->addItem("wine_99", "wine", false);  // an id without a row
  store->setUseItem("wine_99", true);
  auto rows = dataMapper::getInUseItems(*store);
  std::set<std::string> got;
  for (auto& r : rows) {
    got.insert(r->itemId);
    EXPECT_TRUE(r->unlocked && r->inUse);
    EXPECT_EQ(r->width, datatables::byType(r->type)->width);
  }
  EXPECT_EQ(got, (std::set<std::string>{"wine_1", "spaghetti_1", "plate_1", "cutlery_1", "glass_1", "mat_1",
                                        "salt_1", "pepper_1", "napkin_1", "background_1", "ingredient_1",
                                        "ingredient_15", "cheftable_1"}));
}

TEST_F(Mapper, SidesInUseWithTheirServingSizes) {
  store->addItem("soup_2", "soup", false);
  store->setUseItem("soup_2", true);
  store->addItem("wine_3", "wine", false);  // owned, not in use
  auto soup2 = datatables::byType("soup")->find("soup_2");
  soup2->inUse = false;  // the mapper leaves a side's in-use flag to its other writers
  auto rows = dataMapper::getAllSides(*store);
  EXPECT_EQ(ids(rows), (std::vector<std::string>{"wine_1", "spaghetti_1", "soup_2"}));
  struct Serving {
    double w, h, matY;
  } want[] = {{45.5, 73.5, 35}, {66, 40.8, 90}, {60, 52.8, 140}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->servingWidth, want[i].w);
    EXPECT_EQ(rows[i]->servingHeight, want[i].h);
    EXPECT_EQ(rows[i]->matY, want[i].matY);
    EXPECT_TRUE(rows[i]->unlocked);
  }
  EXPECT_FALSE(soup2->inUse);
}

TEST_F(Mapper, PizzasAreTheSameRowsInNewListsAndTakeTheStoreFlag) {
  store->addItem("pizza_2", "pizza", false);
  auto hawaiian = datatables::pizza().find("pizza_2");
  hawaiian->inUse = true;  // the desk marked it makeable
  auto a = dataMapper::getAllPizzas(*store);
  auto b = dataMapper::getAllPizzas(*store);
  EXPECT_NE(&a, &b);
  ASSERT_EQ(a.size(), 39u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
  EXPECT_TRUE(hawaiian->unlocked);
  EXPECT_FALSE(hawaiian->inUse);  // the store keeps recipes out of use
  EXPECT_EQ(a[0]->width, 150);
  std::reverse(a.begin(), a.end());  // a caller's reordering leaves the catalogue as it was
  EXPECT_EQ(datatables::pizza().list.front()->itemId, "pizza_1");
}

TEST_F(Mapper, ToppingsByPrice) {
  auto rows = dataMapper::getItemsByTypeSortByPrice(*store, "ingredient", false);
  ASSERT_EQ(rows.size(), 29u);
  EXPECT_EQ(rows[0]->itemId, "ingredient_1");
  EXPECT_EQ(rows[1]->itemId, "ingredient_15");
  EXPECT_EQ(rows.back()->itemId, "ingredient_23");
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1]->unlockPrice, rows[i]->unlockPrice);
  EXPECT_EQ(datatables::ingredient().list[1]->itemId, "ingredient_2");
}

TEST_F(Mapper, CouponItems) {
  struct Case {
    const char* code;
    const char* itemId;  // nullptr: none
  } cases[] = {{"BrightMorns", "ingredient_24"},
               {"BoldTasteOn", "ingredient_16"},
               {"brightmorns", nullptr},
               {"crust1987", nullptr},
               {"5", nullptr},
               {"", nullptr}};
  for (const Case& c : cases) {
    auto row = dataMapper::getCouponItem(c.code);
    if (!c.itemId) {
      EXPECT_FALSE(row) << c.code;
      continue;
    }
    ASSERT_TRUE(row) << c.code;
    EXPECT_EQ(row->itemId, c.itemId);
    EXPECT_EQ(row, datatables::ingredient().find(c.itemId));
    EXPECT_EQ(row->width, 110);
    EXPECT_EQ(row->height, 110);
  }
}

TEST_F(Mapper, CountersPassThrough) {
  dataMapper::setNumberOfHints(*store, 3);
  dataMapper::setNumberOfExpress(*store, 0);
  EXPECT_EQ(dataMapper::getNumberOfHints(*store), 3);
  EXPECT_EQ(dataMapper::getNumberOfExpress(*store), 0);
  EXPECT_EQ(dbManager(dir).getNumberOfHints(), 3);
}
