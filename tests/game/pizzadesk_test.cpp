// The kitchen desk: its layout in each device class, which toppings get boxes, building a pizza by
// tapping and dragging boxes, baking and recognising it, prices, the dustbin cost and the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dataMapper.h"
#include "datas/IPizzaDesk.h"
#include "datatables/ingredient.h"
#include "datatables/pizza.h"
#include "dbManager.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "support/GameFixture.h"

namespace {

using platform::Vec2;
using testsupport::GameFixture;

// Searches by picture name, not item id. The result is the shared catalogue row, so its flags show
// what the mapper and the desk last wrote. An unknown name records a failure and gives null.
CatalogRow recipe(const std::string& imgName) {
  for (const auto& row : datatables::pizza().list)
    if (row->imgName == imgName) return row;
  ADD_FAILURE() << "no recipe " << imgName;
  return nullptr;
}

// Turns the picture name used for boxes into the item id that the store expects.
std::string toppingId(const std::string& name) {
  for (const auto& row : datatables::ingredient().list)
    if (row->imgName == name) return row->itemId;
  ADD_FAILURE() << "no topping " << name;
  return "";
}

// A day's desk on the screen of one device, laid out the way the day scene places it: the group's
// origin at x 0, its bottom edge 5 units below the screen.
struct DeskOnScreen {
  // Declared before the desk, so it is built first and destroyed last; the desk works on this
  // fixture's database.
  GameFixture f;
  std::shared_ptr<IPizzaDesk> desk;
  platform::GroupPtr table;

  // `toppings`: exactly these are in use (empty: the starting two, as a new game has them).
  explicit DeskOnScreen(const std::string& device, const std::vector<std::string>& toppings = {},
                        const std::string& edition = "standard")
      : f(device, edition) {
    if (!toppings.empty()) useToppings(toppings);
    // The day reads the items in use before it builds the desk, which flags the side dishes.
    dataMapper::getInUseItems(f.db());
    // No drag handlers: these tests call the desk directly for what a drag to the oven or dustbin
    // would do.
    desk = IPizzaDesk::create(f.db(), nullptr, nullptr);
    table = desk->init();
    f.show(table);
    // The bounds are in the group's own units, so they do not depend on where it stands. If the
    // screen is 320 high and the group ends at 180, y becomes 145 and the bottom edge falls at
    // 325.
    table->y = platform::screen().contentHeight + 5 - table->localBounds().yMax;
  }

  // Goes over the whole catalogue so that the two starting toppings are switched off as well
  // unless they are listed. Names must match the picture names exactly; one that matches no row
  // has no effect.
  void useToppings(const std::vector<std::string>& names) {
    for (const auto& row : datatables::ingredient().list) {
      const bool use = std::find(names.begin(), names.end(), row->imgName) != names.end();
      if (use)
        f.db().addItem(row->itemId, "ingredient", true);
      else
        f.db().setUseItem(row->itemId, false);
    }
  }

  // Dough and cheese have boxes of their own outside _containers. Empty boxes carry an empty name,
  // so only a topping that was given a box can be found.
  std::shared_ptr<IPizzaDesk::Container> box(const std::string& name) const {
    if (name == "dough") return desk->doughBox;
    if (name == "cheese") return desk->cheeseBox;
    for (auto& b : desk->_containers)
      if (b->name == name) return b;
    ADD_FAILURE() << "no box " << name;
    return nullptr;
  }
  // An image's origin is its centre here, so the local point 0, 0 is where a finger would press.
  Vec2 onScreen(const platform::DisplayObjectPtr& o) const { return o->localToContent({0, 0}); }

  // Goes through a real touch at the box's place on the screen, so position, listeners and the tap
  // rule are exercised together.
  void tap(const std::string& item) {
    auto b = box(item);
    if (!b) return;
    const Vec2 at = onScreen(b->image);
    f.harness().tap(at.x, at.y);
  }
  void tapAll(const std::vector<std::string>& items) {
    for (const auto& item : items) tap(item);
  }
  // Drags from the box's centre so that the dragged picture ends `offset` from the pan's centre.
  void dropBeside(const std::string& item, Vec2 offset) {
    auto b = box(item);
    const Vec2 from = onScreen(b->image);
    // The picture starts at the box and moves as far as the finger does, so the finger must travel
    // from box to pan plus the offset. On the iphone4 desk, dough at 442, 93.5 and a pan at
    // 321.67, 75 need a move of about -120.33, -18.5.
    const Vec2 to{from.x + (desk->prepPan->x + offset.x - b->image->x),
                  from.y + (desk->prepPan->y + offset.y - b->image->y)};
    // The halfway point supplies a move event well before the release, as a finger would.
    f.harness().drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
  }
  // In box order, with an empty string for a box that holds nothing.
  std::vector<std::string> boxNames() const {
    std::vector<std::string> names;
    for (auto& b : desk->_containers) names.push_back(b->name);
    return names;
  }
};

std::vector<std::string> names(const std::vector<CatalogRow>& rows) {
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(r->imgName);
  return out;
}

// --- layout ---

TEST(PizzaDeskLayout, BoxGridAndFixedPartsByDeviceClass) {
  // Expected centres are in the desk's own coordinates, which start at the top edge of the cheese
  // box.
  struct Case {
    const char* device;
    const char* edition;
    int boxCount;
    std::vector<std::pair<int, Vec2>> boxes;  // box index -> centre
    double panX;
    Vec2 cheese, dough, dustbin, lid, oven, mat;
  };
  // Boxes fill row by row. On iphone4 there are three columns 62 apart and rows 47 apart, so box 8
  // is column 2, row 2: 32.5 + 124 = 156.5 and 41.5 + 94 = 135.5. The iphone5 desk has four
  // columns 55.5 apart, and the tablet adds a fourth row.
  const std::vector<Case> cases = {
      {"iphone4",
       "standard",
       9,
       {{0, {32.5, 41.5}}, {2, {156.5, 41.5}}, {3, {32.5, 88.5}}, {8, {156.5, 135.5}}},
       321.6667,
       {443, 34},
       {442, 93.5},
       {444.5, 142},
       {445, 136},
       {321.6667, 150},
       {218.6667, 92}},
      {"iphone5",
       "standard",
       12,
       {{0, {29.25, 41.5}}, {3, {195.75, 41.5}}, {4, {29.25, 88.5}}, {11, {195.75, 135.5}}},
       397.8833,
       {531, 34},
       {530, 93.5},
       {532.5, 142},
       {533, 136},
       {397.8833, 150},
       {272.4417, 92}},
      {"ipad",
       "tablet",
       16,
       {{0, {26, 38.32}}, {3, {173, 38.32}}, {4, {26, 77.52}}, {15, {173, 155.92}}},
       326,
       {443, 34},
       {442, 93.5},
       {444.5, 152},
       {445, 146},
       {326, 157},
       {225, 95}},
      // Tall and letterboxed: the grid starts at the real left edge, 10.67 units outside the content.
      {"android-800x480",
       "standard",
       12,
       {{0, {18.5833, 41.5}}, {11, {185.0833, 135.5}}},
       360.55,
       {485.6667, 34},
       {484.6667, 93.5},
       {487.1667, 142},
       {487.6667, 136},
       {360.55, 150},
       {253.775, 92}},
  };
  // The tolerance is needed because positions such as 321.6667 are written here with four
  // decimals.
  auto near = [](const platform::DisplayObjectPtr& o, Vec2 at) {
    return std::abs(o->x - at.x) < 1e-3 && std::abs(o->y - at.y) < 1e-3;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    DeskOnScreen d(c.device, {}, c.edition);
    auto& desk = *d.desk;
    // Both counts are asserted first, since the loop below indexes the boxes directly.
    ASSERT_EQ(desk.boxCount, c.boxCount);
    ASSERT_EQ(desk._containers.size(), static_cast<size_t>(c.boxCount));
    for (auto& [i, at] : c.boxes) {
      EXPECT_TRUE(near(desk._containers[i]->image, at))
          << "box " << i << " at " << desk._containers[i]->image->x << ", " << desk._containers[i]->image->y;
      EXPECT_DOUBLE_EQ(desk._containers[i]->image->width(), desk.containerWidth);
      EXPECT_DOUBLE_EQ(desk._containers[i]->image->height(), desk.containerHeight);
    }
    EXPECT_TRUE(near(desk.prepPan, {c.panX, 75}));
    // The group that holds the pizza shares the pan's centre, so layers placed at x 0 within it
    // lie on the pan.
    EXPECT_TRUE(near(desk.prepPanPizzaGroup, {c.panX, 75}));
    EXPECT_TRUE(near(desk.cheeseBox->image, c.cheese));
    EXPECT_TRUE(near(desk.doughBox->image, c.dough));
    EXPECT_TRUE(near(desk.dustbin, c.dustbin));
    EXPECT_TRUE(near(desk.dustbinCover, c.lid));
    // The desk also keeps the lid's resting place apart from the picture, so the two must agree at
    // the start.
    EXPECT_NEAR(desk.dustbinCoverOriX, c.lid.x, 1e-3);
    EXPECT_NEAR(desk.dustbinCoverOriY, c.lid.y, 1e-3);
    EXPECT_TRUE(near(desk.oven, c.oven));
    EXPECT_TRUE(near(desk.sideMat, c.mat));
    EXPECT_NEAR(desk.sideMatX, c.mat.x, 1e-3);
    // The cheese box's top edge is the desk's y 0; the desk's bottom edge is 5 below the screen.
    EXPECT_NEAR(desk.cheeseBox->image->contentBounds().yMin - d.table->y, 0, 1e-9);
    EXPECT_NEAR(d.table->contentBounds().yMax, platform::screen().contentHeight + 5, 1e-9);
  }
}

TEST(PizzaDeskLayout, SideDishesStandOnTheMatAtTheirHeights) {
  struct Case {
    const char* device;
    const char* edition;
    double scale;
  };
  // The scale applies to the size of a dish but not to its height on the mat. The wine is 45.5
  // wide, so it becomes 40.95 at 0.9 and 36.855 at 0.81, while its y stays 35 on both devices.
  for (const Case& c : {Case{"iphone4", "standard", 0.9}, Case{"ipad", "tablet", 0.81}}) {
    SCOPED_TRACE(c.device);
    GameFixture probe(c.device, c.edition);
    probe.db().addItem("soup_2", "soup", true);
    // Must run before the desk is created: it copies the store's state into the shared rows, from
    // which the desk picks its side dishes.
    dataMapper::getInUseItems(probe.db());
    auto desk = IPizzaDesk::create(probe.db(), nullptr, nullptr);
    // The desk is not put on the screen here, as only positions within its own group are compared.
    desk->init();
    // Wine and spaghetti belong to a new game; the soup was added above.
    ASSERT_EQ(desk->_sides.size(), 3u);
    const std::vector<std::tuple<std::string, std::string, double, double, double>> expected = {
        {"wine_1", "wine1", 35, 45.5, 73.5},
        {"spaghetti_1", "spaghetti1", 90, 66, 40.8},
        {"soup_2", "soup2", 140, 60, 52.8}};
    for (size_t i = 0; i < expected.size(); ++i) {
      auto& [id, name, y, w, h] = expected[i];
      const auto& side = desk->_sides[i];
      EXPECT_EQ(side.itemId, id);
      EXPECT_EQ(side.name, name);
      EXPECT_EQ(side.image->name, name);
      EXPECT_DOUBLE_EQ(side.image->x, desk->sideMatX);
      EXPECT_DOUBLE_EQ(side.image->y, y);
      EXPECT_NEAR(side.image->width(), w * c.scale, 1e-9);
      EXPECT_NEAR(side.image->height(), h * c.scale, 1e-9);
    }
  }
}

// --- which toppings get boxes, and what the desk can make ---

TEST(PizzaDeskToppings, NewGameFillsTwoBoxesAndOffersCheeseAndHawaiian) {
  DeskOnScreen d("iphone4");
  auto& desk = *d.desk;
  // The boxes start with the cheaper topping, price 0 before price 8, although the data list below
  // has the two the other way round.
  const std::vector<std::string> expectedBoxes = {"pineapple", "ham-champagne", "", "", "", "", "", "", ""};
  EXPECT_EQ(d.boxNames(), expectedBoxes);
  EXPECT_EQ(desk._containers[0]->price, 0);
  EXPECT_EQ(desk._containers[1]->price, 8);
  EXPECT_EQ(desk._containers[0]->image->path(), "media/game/ingredients/container/container-pineapple.png");
  EXPECT_EQ(desk._containers[2]->image->path(), "media/game/ingredients/container/container-empty.png");
  // Without listeners an empty box cannot begin a drag.
  EXPECT_FALSE(desk._containers[2]->image->hasTouchListeners());

  // In use before the rest, dearest first within each group.
  ASSERT_EQ(desk.data.size(), 29u);
  EXPECT_EQ(desk.data[0]->imgName, "ham-champagne");
  EXPECT_EQ(desk.data[1]->imgName, "pineapple");
  EXPECT_EQ(desk.data[2]->imgName, "brocolli");
  // Starts at 3 because the price may rise between the groups: the pineapple at index 1 costs 0
  // and ends the part in use, and the dearest of the rest follows it.
  for (size_t i = 3; i < desk.data.size(); ++i) EXPECT_GE(desk.data[i - 1]->price, desk.data[i]->price);

  EXPECT_EQ(names(desk.availablePizza), (std::vector<std::string>{"cheese", "hawaiian"}));
  // Building the desk rewrites the in-use flag of every recipe row; here that flag means the pizza
  // can be made from the present boxes.
  for (const auto& row : datatables::pizza().list)
    EXPECT_EQ(row->inUse, row->imgName == "cheese" || row->imgName == "hawaiian") << row->imgName;

  // An order may draw on both lists: recipes the boxes can make and side dishes in use.
  const auto order = desk.getAvailableOrder();
  EXPECT_EQ(names(order.pizzas), (std::vector<std::string>{"cheese", "hawaiian"}));
  for (const auto& p : order.pizzas) EXPECT_EQ(p->type, "pizza");
  std::vector<std::string> sides;
  for (const auto& s : order.sides) sides.push_back(s->itemId);
  EXPECT_EQ(sides, (std::vector<std::string>{"wine_1", "spaghetti_1"}));
}

TEST(PizzaDeskToppings, MoreInUseThanBoxesLeavesOutTheCheapest) {
  // Ten in use on a nine-box desk, all of different prices.
  const std::vector<std::string> inUse = {"pineapple", "ham-champagne", "mushroom", "pepperoni",
                                          "onion-red", "capsicum-red",  "spinach",  "capsicum-green",
                                          "ham-slice", "onion-spanish"};
  // The pineapple costs 0 and is the one dropped. The others keep their order from the cheap end,
  // beginning with ham at 8, mushroom at 9 and pepperoni at 10.
  DeskOnScreen d("iphone4", inUse);
  const std::vector<std::string> expected = {"ham-champagne",  "mushroom",     "pepperoni",
                                             "onion-red",      "capsicum-red", "spinach",
                                             "capsicum-green", "ham-slice",    "onion-spanish"};
  EXPECT_EQ(d.boxNames(), expected);
  // The hawaiian needs the pineapple, which has no box.
  EXPECT_FALSE(recipe("hawaiian")->inUse);
  EXPECT_TRUE(recipe("pepperoni")->inUse);
}

TEST(PizzaDeskToppings, AvailableRecipesFollowTheBoxesNotOwnership) {
  // Five toppings allow four pizzas: cheese needs none of them, and farmerschoice takes tomato,
  // mushroom and capsicum-green. Pepperoni is missing from the result because it has no box.
  DeskOnScreen d("iphone4", {"pineapple", "ham-champagne", "tomato", "mushroom", "capsicum-green"});
  EXPECT_EQ(names(d.desk->availablePizza),
            (std::vector<std::string>{"cheese", "hawaiian", "margherita", "farmerschoice"}));
  EXPECT_FALSE(recipe("margherita")->unlocked);  // not owned, still offered
}

// --- building a pizza ---

TEST(PizzaDeskBuilding, TappedItemsFollowTheBuildingRules) {
  // For each series of taps: what lies on the pan afterwards, the sum of the ingredient prices,
  // the name joined with underscores, and whether cheese has closed the pizza.
  struct Case {
    std::vector<std::string> taps;
    std::vector<std::string> onPan;
    int64_t price;
    std::string name;
    bool complete;
  };
  // Dough must come first, a repeated item is ignored, and nothing is taken after the cheese.
  // Ignored taps cost nothing: dough 1 and tomato 11 give 12 even when the tomato is tapped twice,
  // and dough 1, pineapple 0, ham 8 and cheese 1 give 10.
  const std::vector<Case> cases = {
      {{"dough"}, {"dough"}, 1, "dough", false},
      {{"pineapple"}, {}, 0, "", false},
      {{"cheese"}, {}, 0, "", false},
      {{"dough", "pineapple", "ham-champagne", "cheese"},
       {"dough", "pineapple", "ham-champagne", "cheese"},
       10,
       "dough_pineapple_ham-champagne_cheese",
       true},
      {{"dough", "dough"}, {"dough"}, 1, "dough", false},
      {{"dough", "tomato", "tomato"}, {"dough", "tomato"}, 12, "dough_tomato", false},
      {{"dough", "cheese", "tomato", "cheese", "dough"}, {"dough", "cheese"}, 2, "dough_cheese", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.taps));
    DeskOnScreen d("iphone4", {"pineapple", "ham-champagne", "tomato"});
    d.tapAll(c.taps);
    auto& desk = *d.desk;
    EXPECT_EQ(desk.currentPizza, c.onPan);
    EXPECT_EQ(desk.getPizzaPrice(), c.price);
    EXPECT_EQ(desk.getCurrentPizza(), c.name);
    EXPECT_EQ(desk.isPizzaComplete, c.complete);
    // The empty pan's picture shows only while nothing lies on it.
    EXPECT_EQ(desk.prepPan->isVisible, c.onPan.empty());
    // One layer per item, each one unit above the one before; no drag picture is left behind.
    ASSERT_EQ(desk.pizza.size(), c.onPan.size());
    ASSERT_EQ(desk.prepPanPizzaGroup->numChildren(), c.onPan.size());
    // The y axis points down, so the fourth layer at -3 sits three units above the dough.
    for (size_t i = 0; i < desk.pizza.size(); ++i)
      EXPECT_DOUBLE_EQ(desk.pizza[i]->y, -static_cast<double>(i));
    if (!c.onPan.empty()) {
      EXPECT_EQ(desk.pizza[0]->path(), "media/game/pizzas/noncook.png");
    }
    EXPECT_EQ(d.f.harness().findAll("dragged-dough").size() + d.f.harness().findAll("dragged-tomato").size(),
              0u);
  }
}

TEST(PizzaDeskBuilding, OnlyDropsInsideThePanZoneCount) {
  // 480 x 320 pixels show a 512 x 320 content area at 15/16, so every coordinate here is exact and
  // the pan's centre is (343, 75).
  struct Case {
    // Where the dragged picture ends, measured from the centre of the pan.
    Vec2 offset;
    bool taken;
  };
  // The pairs close in on the edge in half units: 78.5 sideways is taken and 79 is not, 64.5
  // downwards is taken and 65 is not. The left and upper sides are tried just outside.
  const std::vector<Case> cases = {
      {{0, 0}, true},    {{78.5, 0}, true}, {{79, 0}, false},  {{-79, 0}, false},
      {{0, 64.5}, true}, {{0, 65}, false},  {{0, -65}, false}, {{150, 120}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
    DeskOnScreen d("android-480x320");
    // The offsets mean what they say only if the pan stands exactly here, so a changed layout
    // stops the test instead of moving the edge unnoticed.
    ASSERT_DOUBLE_EQ(d.desk->prepPan->x, 343);
    d.dropBeside("dough", c.offset);
    EXPECT_EQ(d.desk->currentPizza.size(), c.taken ? 1u : 0u);
  }
}

TEST(PizzaDeskBuilding, DragPictureStaysOffScreenUntilTheFingerLeavesTheTapSlop) {
  DeskOnScreen d("iphone4");
  auto box = d.box("dough");
  const Vec2 at = d.onScreen(box->image);
  auto& h = d.f.harness();
  // The touch is sent in single phases, so that the state between them can be examined.
  h.touch("began", at.x, at.y);
  // The picture is made at the first touch, before it is known whether this will be a tap or a
  // drag.
  ASSERT_TRUE(box->ingredient);
  EXPECT_EQ(box->ingredient->path(), "media/store/dough.png");
  EXPECT_DOUBLE_EQ(box->ingredient->width(), 110);
  // Four across and five up is still within the slop, so the picture waits at -100, -100.
  h.touch("moved", at.x + 4, at.y - 5);
  EXPECT_DOUBLE_EQ(box->ingredient->x, -100);
  EXPECT_DOUBLE_EQ(box->ingredient->y, -100);
  // Past the slop the picture follows, keeping the same distance from the box as the finger has
  // from its starting point.
  h.touch("moved", at.x - 30, at.y + 20);
  EXPECT_DOUBLE_EQ(box->ingredient->x, box->image->x - 30);
  EXPECT_DOUBLE_EQ(box->ingredient->y, box->image->y + 20);
  // Back within the slop: the picture stays where it was, and the drop there is no tap.
  h.touch("moved", at.x + 1, at.y);
  EXPECT_DOUBLE_EQ(box->ingredient->x, box->image->x - 30);
  // Held here so that the removed picture can still be examined once the touch is over.
  auto picture = box->ingredient;
  // The finger ends close to where it began, but having once left the slop it counts as a drag.
  // The picture lies beside the box, far from the pan, so no dough is added.
  h.touch("ended", at.x + 1, at.y);
  EXPECT_TRUE(d.desk->currentPizza.empty());
  EXPECT_TRUE(picture->isRemoved());
}

TEST(PizzaDeskBuilding, DoughAndNineToppingsTakeOnlyCheeseEvenWithSixteenBoxes) {
  // All ten have boxes on this desk, so the refusal below comes from the limit on the pan and not
  // from a missing box.
  const std::vector<std::string> ten = {"pineapple",    "ham-champagne", "mushroom", "pepperoni", "onion-red",
                                        "capsicum-red", "spinach",       "tomato",   "chicken",   "chilli"};
  DeskOnScreen d("ipad", ten, "tablet");
  ASSERT_EQ(d.desk->boxCount, 16);
  d.tap("dough");
  for (size_t i = 0; i < 9; ++i) d.tap(ten[i]);
  // Dough and nine toppings make ten entries. The tenth topping changes neither list nor price,
  // while cheese still goes on as the eleventh entry and adds 1.
  EXPECT_EQ(d.desk->currentPizza.size(), 10u);
  const int64_t price = d.desk->getPizzaPrice();
  d.tap(ten[9]);
  EXPECT_EQ(d.desk->currentPizza.size(), 10u);
  EXPECT_EQ(d.desk->getPizzaPrice(), price);
  d.tap("cheese");
  EXPECT_EQ(d.desk->currentPizza.size(), 11u);
  EXPECT_EQ(d.desk->getPizzaPrice(), price + 1);
  EXPECT_TRUE(d.desk->isPizzaComplete);
}

// --- baking, recognition and prices ---

TEST(PizzaDeskOven, BakedPizzaIsARecipePlainCheeseOrBurnt) {
  // Prices before and after the oven: first the sum of the ingredients, then the price of what
  // came out.
  struct Case {
    std::vector<std::string> taps;
    int64_t priceBefore;
    std::string result;
    int64_t priceAfter;
  };
  // Toppings are matched as a set, so pineapple and ham give a hawaiian in either order. A recipe
  // has its own price, which can lie below the ingredients: farmerschoice falls from 36 to 35. A
  // burnt pizza rounds up: 9 x 1.2 = 10.8 becomes 11, and 21 x 1.2 = 25.2 becomes 26.
  const std::vector<Case> cases = {
      {{"dough", "pineapple", "ham-champagne", "cheese"}, 10, "hawaiian", 30},
      {{"dough", "ham-champagne", "pineapple", "cheese"}, 10, "hawaiian", 30},
      {{"dough", "cheese"}, 2, "cheese", 10},
      {{"dough", "pepperoni", "cheese"}, 12, "pepperoni", 20},
      {{"dough", "mushroom", "groundedbeef", "cheese"}, 25, "beef", 30},
      {{"dough", "tomato", "mushroom", "capsicum-green", "cheese"}, 36, "farmerschoice", 35},
      {{"dough", "pepperoni", "onion-white", "olive", "ham-champagne", "mushroom", "groundedbeef",
        "capsicum-green", "cheese"},
       98,
       "extravaganza",
       115},
      // Without cheese the oven still takes it, and it burns: ceil(sum x 1.2).
      {{"dough", "pineapple", "ham-champagne"}, 9, "burnt", 11},
      {{"dough"}, 1, "burnt", 2},
      // No recipe has exactly these toppings.
      {{"dough", "pepperoni", "mushroom", "cheese"}, 21, "burnt", 26},
      {{"dough", "pineapple", "ham-champagne", "tomato", "cheese"}, 21, "burnt", 26},
  };
  // Nine toppings fill the nine boxes of this device, so every item tapped in the table has one.
  const std::vector<std::string> inUse = {"pineapple",    "ham-champagne", "pepperoni",
                                          "mushroom",     "tomato",        "capsicum-green",
                                          "groundedbeef", "olive",         "onion-white"};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.taps));
    DeskOnScreen d("iphone4", inUse);
    auto& desk = *d.desk;
    d.tapAll(c.taps);
    // Every tap must have been taken, or a different pizza would go into the oven than the case
    // describes.
    ASSERT_EQ(desk.currentPizza.size(), c.taps.size());
    EXPECT_EQ(desk.getPizzaPrice(), c.priceBefore);

    // Takes the layers off the pan but keeps the list and the price, which pizzaCooked needs
    // afterwards to recognise the pizza.
    desk.removePizza();
    EXPECT_EQ(desk.prepPanPizzaGroup->numChildren(), 0u);
    // True even for the cases without cheese: going into the oven closes the pizza as cheese does,
    // which is why the tap on dough below is refused.
    EXPECT_TRUE(desk.isPizzaComplete);
    EXPECT_FALSE(desk.isPizzaCooked);
    EXPECT_EQ(desk.getPizzaPrice(), c.priceBefore);
    d.tap("dough");  // the pan takes nothing while the pizza bakes
    EXPECT_EQ(desk.currentPizza.size(), c.taps.size());

    // Turns the ingredient list into a result and puts a single picture of the baked pizza on the
    // pan in place of the layers.
    desk.pizzaCooked();
    EXPECT_EQ(desk.getCurrentPizza(), c.result);
    EXPECT_EQ(desk.getPizzaPrice(), c.priceAfter);
    EXPECT_TRUE(desk.isPizzaCooked);
    ASSERT_EQ(desk.prepPanPizzaGroup->numChildren(), 1u);
    auto baked = std::dynamic_pointer_cast<platform::Image>(desk.prepPanPizzaGroup->child(0));
    ASSERT_TRUE(baked);
    // The picture file is named after the result, and "burnt" has one like any recipe.
    EXPECT_EQ(baked->path(), "media/game/pizzas/" + c.result + ".png");
    EXPECT_DOUBLE_EQ(baked->width(), 150);
    EXPECT_DOUBLE_EQ(baked->height(), 120);
  }
}

TEST(PizzaDeskOven, ClearingThePanStartsAfresh) {
  DeskOnScreen d("iphone4");
  auto& desk = *d.desk;
  // Thrown away half built, and after baking: the pan is empty again either way and takes dough.
  for (bool bake : {false, true}) {
    SCOPED_TRACE(bake ? "baked" : "half built");
    d.tapAll({"dough", "pineapple"});
    if (bake) {
      // Baking takes both calls in this order; no oven timer runs in this test.
      desk.removePizza();
      desk.pizzaCooked();
    }
    desk.prepPanPizzaGroup->x += 40;  // where a drag left it
    // Despite its name it also serves for a half-built pizza. Besides emptying list, price and
    // flags it must move the group back, or the next dough would be drawn 40 units beside the pan.
    desk.removeCookedPizza();
    EXPECT_TRUE(desk.prepPan->isVisible);
    EXPECT_TRUE(desk.currentPizza.empty());
    EXPECT_EQ(desk.getPizzaPrice(), 0);
    EXPECT_EQ(desk.getCurrentPizza(), "");
    EXPECT_FALSE(desk.isPizzaComplete);
    EXPECT_FALSE(desk.isPizzaCooked);
    EXPECT_TRUE(desk.pizza.empty());
    EXPECT_EQ(desk.prepPanPizzaGroup->numChildren(), 0u);
    EXPECT_DOUBLE_EQ(desk.prepPanPizzaGroup->x, desk.prepPan->x);
    d.tap("dough");
    EXPECT_EQ(desk.currentPizza, std::vector<std::string>{"dough"});
    // Empties the pan again so that the second pass starts from the same state.
    desk.removeCookedPizza();
  }
}

TEST(PizzaDeskOven, DustbinCost) {
  struct Case {
    int64_t price, day, cost;
  };
  // The costs grow with the day and agree with price x (1 + day / 24) rounded down: 30 on day 12
  // gives 45, 30 on day 1 gives 31.25 and so 31, and 115 on day 7 gives 148.54 and so 148. A price
  // of 0 stays 0 on a late day.
  const std::vector<Case> cases = {
      {10, 1, 10}, {30, 12, 45}, {2, 30, 4}, {10, 24, 20}, {30, 1, 31}, {2, 1, 2}, {0, 40, 0}, {115, 7, 148},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IPizzaDesk::dustbinPenalty(c.price, c.day), c.cost) << c.price << " on day " << c.day;
}

TEST(PizzaDeskOven, OrderPictures) {
  DeskOnScreen d("iphone4");
  const auto order = d.desk->getAvailableOrder();
  ASSERT_EQ(order.pizzas.size(), 2u);
  ASSERT_FALSE(order.sides.empty());

  // The row's type decides folder and kind: pizzas come from the game pictures, side dishes from
  // the store pictures.
  auto pizza = d.desk->getPizzaImage(order.pizzas[1]);
  EXPECT_EQ(pizza->path(), "media/game/pizzas/hawaiian.png");
  EXPECT_EQ(pizza->name, "hawaiian");
  EXPECT_EQ(pizza->type, "pizza");
  EXPECT_DOUBLE_EQ(pizza->width(), 150);
  EXPECT_DOUBLE_EQ(pizza->height(), 120);

  auto wine = d.desk->getPizzaImage(order.sides[0]);
  EXPECT_EQ(wine->path(), "media/store/wine1.png");
  EXPECT_EQ(wine->name, "wine1");
  EXPECT_EQ(wine->type, "side");
  // Smaller than the 45.5 by 73.5 serving that stands on the mat, so the two sizes must not be
  // mixed up.
  EXPECT_DOUBLE_EQ(wine->width(), 39);
  EXPECT_DOUBLE_EQ(wine->height(), 63);
  // A new picture every time: each balloon holds its own.
  EXPECT_NE(d.desk->getPizzaImage(order.pizzas[1]), pizza);
}

// --- the hint ---

TEST(PizzaDeskHint, HighlightsTheRecipeBoxesAndCheeseAndBlinksOnTheDayClock) {
  // The tomato is in use but not part of a hawaiian, so it shows that only the recipe's boxes are
  // marked.
  DeskOnScreen d("iphone4", {"pineapple", "ham-champagne", "tomato"});
  auto& desk = *d.desk;
  auto& h = d.f.harness();
  desk.showHint(recipe("hawaiian"));
  auto group = desk.hintGroup;
  ASSERT_TRUE(group);
  EXPECT_EQ(d.table->child(d.table->numChildren() - 1), group);  // on top of the desk
  // Two toppings and the cheese; the dough gets no mark.
  ASSERT_EQ(group->numChildren(), 3u);
  std::set<std::string> marked;
  for (auto& box : desk._containers) {
    auto mark = group->find("hint-" + box->name);
    // Unnamed boxes are skipped, so the set holds real toppings only.
    if (!mark || box->name.empty()) continue;
    marked.insert(box->name);
    EXPECT_DOUBLE_EQ(mark->x, box->image->x);
    EXPECT_DOUBLE_EQ(mark->y, box->image->y);
    EXPECT_DOUBLE_EQ(mark->width(), box->image->width());
    EXPECT_DOUBLE_EQ(mark->height(), box->image->height());
  }
  EXPECT_EQ(marked, (std::set<std::string>{"pineapple", "ham-champagne"}));
  auto cheese = std::dynamic_pointer_cast<platform::Image>(group->find("hint-cheese"));
  ASSERT_TRUE(cheese);
  EXPECT_EQ(cheese->path(), "media/game/ingredients/container/container-right-overlay.png");
  EXPECT_DOUBLE_EQ(cheese->x, desk.cheeseBox->image->x);
  EXPECT_DOUBLE_EQ(cheese->width(), 74);

  // A second hint while this one blinks changes nothing.
  h.advance(500);
  // The margherita would need other marks, so the same group with the same three children proves
  // the call was ignored.
  desk.showHint(recipe("margherita"));
  EXPECT_EQ(desk.hintGroup, group);
  EXPECT_EQ(group->numChildren(), 3u);

  // The blink stands still while the day is paused.
  desk.pause();
  const double alpha = group->alpha;
  EXPECT_LT(alpha, 1);
  // Longer than the whole blink of 6000 ms, so a clock that went on running would have finished
  // it.
  h.advance(10000);
  EXPECT_DOUBLE_EQ(group->alpha, alpha);
  EXPECT_TRUE(desk.isHintBlinking());
  desk.resume();
  // Three cycles of 1000 ms there and back: 6000 ms in all, 500 of them already run.
  h.advance(5400);
  EXPECT_TRUE(desk.isHintBlinking());
  h.advance(200);
  EXPECT_FALSE(desk.isHintBlinking());
  EXPECT_FALSE(group->isRemoved());  // stays until the next hint

  // The plain cheese pizza highlights the cheese box alone, replacing the old highlight.
  desk.showHint(recipe("cheese"));
  EXPECT_TRUE(group->isRemoved());
  ASSERT_TRUE(desk.hintGroup);
  EXPECT_EQ(desk.hintGroup->numChildren(), 1u);
  EXPECT_TRUE(desk.hintGroup->find("hint-cheese"));
}

// --- what the day scene hands the desk ---

TEST(PizzaDeskDay, DragHandlersReachThePizzaOnThePanAndTheSideDishes) {
  // The handlers given to create receive touches on the pizza and on the side dishes. Each touch
  // is noted as phase and target name, so both the order and the receiver can be compared.
  GameFixture f("iphone4");
  dataMapper::getInUseItems(f.db());
  std::vector<std::string> pizzaTouches, sideTouches;
  auto desk = IPizzaDesk::create(
      f.db(),
      [&](platform::TouchEvent& e) {
        pizzaTouches.push_back(e.phase + ":" + e.target->name);
        return true;
      },
      [&](platform::TouchEvent& e) {
        sideTouches.push_back(e.phase + ":" + e.target->name);
        return true;
      });
  auto table = desk->init();
  // Touches need the desk on the screen, placed by the same rule as in DeskOnScreen.
  f.show(table);
  table->y = platform::screen().contentHeight + 5 - table->localBounds().yMax;
  auto centre = [](const platform::DisplayObjectPtr& o) { return o->localToContent({0, 0}); };

  // An empty pan has nothing to drag.
  const Vec2 pan = centre(desk->prepPan);
  f.harness().tap(pan.x, pan.y);
  EXPECT_TRUE(pizzaTouches.empty());

  const Vec2 dough = centre(desk->doughBox->image);
  // A tap on the dough box is handled by the desk itself and adds nothing to the list; only the
  // following tap on the pan reaches the handler.
  f.harness().tap(dough.x, dough.y);
  f.harness().tap(pan.x, pan.y);
  EXPECT_EQ(pizzaTouches, (std::vector<std::string>{"began:prepPanPizzaGroup", "ended:prepPanPizzaGroup"}));

  const Vec2 wine = centre(desk->_sides[0].image);
  f.harness().tap(wine.x, wine.y);
  EXPECT_EQ(sideTouches, (std::vector<std::string>{"began:wine1", "ended:wine1"}));
}

TEST(PizzaDeskDay, TakesTheDaysTimerManagerAndPausesAllOfIt) {
  GameFixture f("iphone4");
  auto dayManager = std::make_shared<platform::TimerManager>();
  // Must be in the scene state before create, which takes the manager from there.
  platform::SceneManager::instance().state().set("tm", dayManager);
  auto desk = IPizzaDesk::create(f.db(), nullptr, nullptr);
  EXPECT_EQ(desk->tm, dayManager);

  // Someone else's timer on the day's manager: the oven, say.
  int fired = 0;
  dayManager->performWithDelay(1000, [&] { ++fired; });
  // Pausing the desk stops the shared manager as a whole, including timers the desk did not start.
  desk->pause();
  f.harness().advance(5000);
  EXPECT_EQ(fired, 0);
  desk->resume();
  // None of the 5000 paused milliseconds count, so the full second is still to run: 999 is too
  // early, and 2 more fire it once.
  f.harness().advance(999);
  EXPECT_EQ(fired, 0);
  f.harness().advance(2);
  EXPECT_EQ(fired, 1);
}

// --- coming back from the shop ---

TEST(PizzaDeskRefresh, RebuildsBoxesAndSidesAndKeepsThePan) {
  // Changes the store behind a desk that is already built, with a pizza begun and a hint blinking,
  // then checks what refresh replaces and what it leaves alone.
  DeskOnScreen d("iphone4");
  auto& desk = *d.desk;
  d.tapAll({"dough", "pineapple"});
  desk.showHint(recipe("hawaiian"));
  auto hint = desk.hintGroup;

  // The shop: pepperoni bought and in use, ham taken out of use, a soup bought.
  d.f.db().addItem(toppingId("pepperoni"), "ingredient", true);
  d.f.db().setUseItem(toppingId("ham-champagne"), false);
  d.f.db().addItem("soup_1", "soup", true);
  // Both calls change the shared rows before refresh reads them. The pizza listing copies the
  // store's flags over the desk's, so refresh has to work out again which recipes can be made.
  dataMapper::getInUseItems(d.f.db());
  dataMapper::getAllPizzas(d.f.db());  // the shop's listing rewrites the recipe flags
  desk.refresh();

  EXPECT_EQ(d.boxNames(), (std::vector<std::string>{"pineapple", "pepperoni", "", "", "", "", "", "", ""}));
  EXPECT_EQ(names(desk.availablePizza), (std::vector<std::string>{"cheese", "pepperoni"}));
  EXPECT_FALSE(recipe("hawaiian")->inUse);
  // The old box must leave the display tree too, not just the list of boxes.
  EXPECT_EQ(d.f.harness().findAll("ham-champagne").size(), 0u);
  // The boxes still sit under the pan and the pizza in the drawing order.
  EXPECT_LT(d.table->indexOf(desk._containers[8]->image.get()), d.table->indexOf(desk.prepPan.get()));
  ASSERT_EQ(desk._sides.size(), 3u);
  EXPECT_EQ(desk._sides[2].itemId, "soup_1");
  // A single wine picture shows that the old side dishes were removed before the new ones were
  // placed.
  EXPECT_EQ(d.table->findAll("wine1").size(), 1u);

  EXPECT_EQ(desk.currentPizza, (std::vector<std::string>{"dough", "pineapple"}));
  EXPECT_EQ(desk.getPizzaPrice(), 1);
  EXPECT_EQ(desk.hintGroup, hint);
  // Tapping shows that the new boxes take touches and go on with the pizza already on the pan:
  // dough 1, pineapple 0, pepperoni 10 and cheese 1 make 12.
  d.tap("pepperoni");
  d.tap("cheese");
  EXPECT_EQ(desk.getCurrentPizza(), "dough_pineapple_pepperoni_cheese");
  EXPECT_EQ(desk.getPizzaPrice(), 12);
}

}  // namespace
