// The recipe book: the list of every pizza with its lock state, the chosen pizza's detail with
// its topping grid and marks, and the way back to the main menu or to a paused day.
#include "scenes/recipeBook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/i18n.h"
#include "datas/ITimer.h"
#include "datatables/ingredient.h"
#include "datatables/pizza.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "scenes/game.h"
#include "scenes/gameProbe.h"
#include "support/GameFixture.h"

namespace {

using testsupport::GameFixture;

platform::SceneManager& sm() {
  return platform::SceneManager::instance();
}

// Turns a picture name into the item id that the saved game uses.
std::string toppingId(const std::string& shortName) {
  for (const auto& r : datatables::ingredient().list)
    if (r->imgName == shortName) return r->itemId;
  // ADD_FAILURE marks the test as failed but carries on, which also lets it stand in a function
  // that returns a value, where the ASSERT macros do not compile.
  ADD_FAILURE() << "no topping " << shortName;
  return "";
}

std::string textOf(const platform::DisplayObjectPtr& o) {
  auto t = std::dynamic_pointer_cast<platform::Text>(o);
  return t ? t->text() : "<none>";
}

// Looks at direct children only and returns the first with that name, or null. Callers that use
// the result without a check rely on the child being there.
platform::DisplayObjectPtr child(const platform::GroupPtr& g, const std::string& name) {
  for (size_t i = 0; i < g->numChildren(); ++i)
    if (g->child(i)->name == name) return g->child(i);
  return nullptr;
}

// A fresh run opened at the main menu; `before` writes the saved game first.
struct MenuRun {
  GameFixture f;
  std::shared_ptr<facebookUtil> fb;

  explicit MenuRun(const std::function<void(dbManager&)>& before = {}, const std::string& device = "iphone4",
                   const std::string& edition = "standard")
      : f(device, edition) {
    // Timers are shared by the whole process, so those left by an earlier test are cancelled
    // before this run starts its own.
    platform::TimerManager::shared().cancelAll();
    // The saved game is written before the menu opens, so the scenes find the items already there.
    if (before) before(f.db());
    // The deleter does nothing because the fixture owns the database. With the usual deleter, the
    // last shared pointer to go would try to free it as well.
    sm().state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
    fb = std::make_shared<facebookUtil>(f.db(), "12345");
    sm().state().set("fbUtil", fb);
    sm().gotoScene("mainMenu");
    h().advance(100);
    f.passTitle();
  }
  platform::testing::Harness& h() { return f.harness(); }
  // Returns null when the current scene is not a recipeBook, so callers assert on the result
  // before they use it. The checks here are EXPECTs, which note a failure and go on, and the
  // pointer is borrowed from the scene manager.
  recipeBook* openFromMenu() {
    EXPECT_TRUE(h().tap("recipeBookButton"));
    h().advance(400);
    EXPECT_EQ(sm().getCurrentSceneName(), "recipeBook");
    return dynamic_cast<recipeBook*>(sm().getScene("recipeBook"));
  }
};

TEST(RecipeBook, ListsEveryPizzaWithItsLockStateAndReturnsToTheMenu) {
  // One owned pizza that is not the first puts both lock states in the same list while the detail
  // still opens on a locked one.
  MenuRun r([](dbManager& db) { db.addItem("pizza_3", "pizza", true); });
  auto* book = r.openFromMenu();
  ASSERT_TRUE(book);
  // Passes when the scene is gone altogether and also when it remains without a view.
  EXPECT_FALSE(sm().getScene("mainMenu") && sm().getScene("mainMenu")->view())
      << "the menu is purged on entry";

  const auto& pizzas = datatables::pizza().list;
  ASSERT_EQ(book->storeBtns.size(), pizzas.size());
  for (size_t i = 0; i < pizzas.size(); ++i) {
    SCOPED_TRACE(pizzas[i]->itemId);
    const auto& btn = book->storeBtns[i];
    EXPECT_EQ(btn->name, "recipe" + std::to_string(i + 1));
    // Rows are 50 apart and placed by their centre: index 0 is at 25, index 1 at 75, index 2 at
    // 125.
    EXPECT_DOUBLE_EQ(btn->y, static_cast<double>(i) * 50 + 25);
    const bool owned = pizzas[i]->itemId == "pizza_3";
    EXPECT_EQ(textOf(child(btn, "listName")), owned ? i18n(pizzas[i]->imgName) : "??????");
    auto pic = child(btn, "listPicture");
    ASSERT_TRUE(pic);
    // The picture of a pizza not owned is dimmed through its fill colour, to 160 in the list and
    // to 170 in the detail.
    EXPECT_EQ(pic->fillColor().a, owned ? 255 : 160);
    EXPECT_DOUBLE_EQ(pic->width(), 33);
    EXPECT_NEAR(pic->height(), 26.4, 1e-9);
  }

  // A new game owns no pizza: the first is shown nameless and dark, with the cheese cell alone.
  EXPECT_EQ(book->shownPosition, 1);
  EXPECT_EQ(textOf(child(book->pizzaGroup, "pizzaName")), "??????");
  EXPECT_EQ(child(book->pizzaGroup, "pizzaPicture")->fillColor().a, 170);
  ASSERT_EQ(book->ingredients.size(), 1u);
  EXPECT_TRUE(book->ingredients[0].isCheese);
  EXPECT_EQ(book->ingredients[0].label->text(), i18n("cheese"));
  EXPECT_DOUBLE_EQ(book->ingredients[0].picture->alpha, 1);

  // A tap on an owned recipe shows its name.
  ASSERT_TRUE(r.h().tap("recipe3"));
  r.h().advance(50);
  // Positions count from 1 and the table from 0, so position 3 is pizzas[2], the one owned here.
  EXPECT_EQ(book->shownPosition, 3);
  EXPECT_EQ(textOf(child(book->pizzaGroup, "pizzaName")), i18n("pepperoni"));
  EXPECT_EQ(child(book->pizzaGroup, "pizzaPicture")->fillColor().a, 255);
  EXPECT_EQ(r.h().findAll("pizzaGroup").size(), 1u) << "the detail shown before is removed";

  // Counted before the tap, because the list already holds the sounds played so far.
  const size_t sounds = r.h().played().size();
  ASSERT_TRUE(r.h().tap("returnButton"));
  r.h().advance(400);
  EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
  // The flag belongs to a paused day. Coming from the menu there is none, so it must not be left
  // behind.
  EXPECT_FALSE(sm().state().has("resumeGame"));
  EXPECT_GT(r.h().played().size(), sounds) << "the button sound";
}

TEST(RecipeBook, OwningTheFirstPizzaShowsItsNameOnTheNextOpening) {
  MenuRun r([](dbManager& db) { db.addItem("pizza_1", "pizza", true); });
  auto* book = r.openFromMenu();
  ASSERT_TRUE(book);
  EXPECT_EQ(textOf(child(book->storeBtns[0], "listName")), i18n("cheese"));
  EXPECT_EQ(textOf(child(book->pizzaGroup, "pizzaName")), i18n("cheese"));
  EXPECT_EQ(child(book->pizzaGroup, "pizzaPicture")->fillColor().a, 255);
  r.f.screenshot("recipebook-owned-first");
}

TEST(RecipeBook, GridFillsRowsOfThreeWithCheeseLast) {
  struct Case {
    int position;
    size_t toppings;
  };
  // No toppings, 3, 6 (cheese opens a new row) and 7.
  const Case cases[] = {{1, 0}, {5, 3}, {7, 6}, {10, 7}};
  MenuRun r;
  auto* book = r.openFromMenu();
  ASSERT_TRUE(book);
  // The same book shows all four pizzas one after another, so the cell count also proves that the
  // cells of the pizza before were replaced and not added to.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    book->showPizza(c.position);
    const auto& row = *datatables::pizza().list[static_cast<size_t>(c.position) - 1];
    // Checks the table first: if a recipe changes its number of toppings, the failure appears here
    // and not as a fault in the grid.
    ASSERT_EQ(row.ingredients.size(), c.toppings);
    ASSERT_EQ(book->ingredients.size(), c.toppings + 1);
    for (size_t k = 0; k < book->ingredients.size(); ++k) {
      const auto& cell = book->ingredients[k];
      // Cheese has the index after the last topping, so a pizza without toppings has it at 0.
      EXPECT_EQ(cell.isCheese, k == c.toppings);
      if (k < c.toppings) {
        EXPECT_EQ(cell.name, row.ingredients[k]);
      }
      EXPECT_EQ(cell.picture->path(), "media/store/" + cell.name + ".png");
      // The remainder picks the column and the whole division the row. For position 10 the cheese
      // is k = 7: column 1, row 2, so x is kFirstCellX + 100 and y is 85 + 100 = 185. The division
      // must happen on integers, before the cast, or the rows would drift apart.
      EXPECT_DOUBLE_EQ(cell.picture->x, recipeBook::kFirstCellX + static_cast<double>(k % 3) * 100);
      EXPECT_DOUBLE_EQ(cell.picture->y, 85 + static_cast<double>(k / 3) * 50);
      EXPECT_DOUBLE_EQ(cell.label->x, cell.picture->x + 50);
    }
  }
}

TEST(RecipeBook, ToppingsAreMarkedByTheirOwnStateOnANamelessPizza) {
  // Pizza 5: chicken, rasherbacon, onion-red.
  MenuRun r([](dbManager& db) {
    // The last argument says whether the item is in use. Chicken is owned and in use, rasherbacon
    // owned but out of use, and onion-red is not added at all, which gives the three states to be
    // told apart.
    db.addItem(toppingId("chicken"), "ingredient", true);
    db.addItem(toppingId("rasherbacon"), "ingredient", false);
  });
  auto* book = r.openFromMenu();
  ASSERT_TRUE(book);
  ASSERT_TRUE(r.h().tap("recipe5"));
  r.h().advance(50);
  EXPECT_EQ(book->shownPosition, 5);
  // The pizza itself was never added, so its name stays hidden while its toppings are still named
  // and marked one by one.
  EXPECT_EQ(textOf(child(book->pizzaGroup, "pizzaName")), "??????");
  ASSERT_EQ(book->ingredients.size(), 4u);

  struct Mark {
    const char* topping;
    double pictureAlpha, labelAlpha;
    bool red;
  };
  // Listed in the order of the recipe with cheese last, since the loop below pairs marks and cells
  // by index.
  const Mark marks[] = {
      {"chicken", 1, 1, false},           // in use
      {"rasherbacon", 0.5, 0.75, false},  // owned, out of use
      {"onion-red", 0.5, 0.5, true},      // not owned
      {"cheese", 1, 1, false},
  };
  for (size_t k = 0; k < 4; ++k) {
    const auto& cell = book->ingredients[k];
    SCOPED_TRACE(marks[k].topping);
    EXPECT_EQ(cell.name, marks[k].topping);
    EXPECT_EQ(cell.label->text(), i18n(marks[k].topping));
    EXPECT_DOUBLE_EQ(cell.picture->alpha, marks[k].pictureAlpha);
    EXPECT_DOUBLE_EQ(cell.label->alpha, marks[k].labelAlpha);
    const auto colour = cell.label->fillColor();
    // Red means exactly 200, 0, 0. The other cells only have to differ from it, so their own
    // colour is left open.
    EXPECT_EQ(colour.r == 200 && colour.g == 0 && colour.b == 0, marks[k].red);
  }
  r.f.screenshot("recipebook-marks");
}

TEST(RecipeBook, FitsTheVisibleScreenOnEveryDeviceClass) {
  struct Case {
    const char* device;
    const char* edition;
    double listWidth;
  };
  const Case cases[] = {{"iphone4", "standard", 115},
                        {"iphone5", "standard", 115},
                        {"android-800x480", "standard", 115},
                        {"ipad", "tablet", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    // Each device needs a run of its own, as the layout is read from the screen the fixture sets
    // up.
    MenuRun r({}, c.device, c.edition);
    auto* book = r.openFromMenu();
    ASSERT_TRUE(book);
    const auto& sc = platform::screen();
    // The visible area starts at the screen origin, which need not be 0, so the far edges are the
    // origin plus the actual size and not the size alone.
    const auto visible =
        platform::Bounds::of(sc.screenOriginX, sc.screenOriginY, sc.screenOriginX + sc.actualContentWidth,
                             sc.screenOriginY + sc.actualContentHeight);
    // The panel, like the list on it, runs on past the bottom edge.
    for (const char* name : {"returnButton", "recipeTitle", "recipeWindow", "pizzaGroup"}) {
      SCOPED_TRACE(name);
      auto o = r.h().find(name);
      ASSERT_TRUE(o);
      const auto b = o->contentBounds();
      // Each edge has half a unit of slack, so a rounded position does not fail the test.
      EXPECT_GE(b.xMin, visible.xMin - 0.5);
      EXPECT_LE(b.xMax, visible.xMax + 0.5);
      EXPECT_GE(b.yMin, visible.yMin - 0.5);
      EXPECT_LE(b.yMax, visible.yMax + 0.5);
    }
    EXPECT_DOUBLE_EQ(book->storeBtns[0]->contentWidth(), c.listWidth);
    // Stricter than the edge check above: the title has to begin more than 100 units to the left
    // of the right-hand edge.
    EXPECT_LT(r.h().find("recipeTitle")->contentBounds().xMin, visible.xMax - 100) << "the title shows";
    r.f.screenshot(std::string("recipebook-") + c.device);
  }
}

TEST(RecipeBook, OpenedOverAPausedDayReturnsToTheDayAndItResumes) {
  GameFixture f("iphone4");
  platform::TimerManager::shared().cancelAll();
  sm().state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
  // Goes straight into the day and not through the menu, so MenuRun is not used and the database
  // is put into the scene state by hand.
  sm().gotoScene("game");
  f.harness().advance(1);
  auto* g = dynamic_cast<game*>(sm().getScene("game"));
  ASSERT_TRUE(g);
  f.harness().advance(3000);
  ASSERT_TRUE(f.harness().tap("pauseBtn"));
  f.harness().advance(400);
  ASSERT_EQ(sm().getOverlayName(), "gamePause");
  // Read after the pause has taken effect; each later check of the day's clock compares with this
  // value.
  const long long ticks = g->iTimer->currentTime;

  ASSERT_TRUE(f.harness().tap("recipeBookButton"));
  f.harness().advance(400);
  ASSERT_EQ(sm().getCurrentSceneName(), "recipeBook");
  EXPECT_EQ(sm().getOverlayName(), "");
  f.harness().advance(5000);
  // The pointer g is used during and after the visit, so the game scene has to stay alive behind
  // the book and must not be purged as the menu is.
  EXPECT_EQ(g->iTimer->currentTime, ticks) << "the day ran behind the book";
  auto* book = dynamic_cast<recipeBook*>(sm().getScene("recipeBook"));
  ASSERT_TRUE(book);
  ASSERT_TRUE(f.harness().tap("recipe4"));
  EXPECT_EQ(book->shownPosition, 4);

  ASSERT_TRUE(f.harness().tap("returnButton"));
  f.harness().advance(400);
  EXPECT_EQ(sm().getCurrentSceneName(), "game");
  EXPECT_FALSE(sm().state().has("resumeGame")) << "the day reads and clears it";
  // The cleared flag alone does not show that the day goes on, so the day's own timers are checked
  // here and its clock after another three seconds.
  EXPECT_FALSE(gameProbe(*g).tm().isPaused());
  f.harness().advance(3000);
  EXPECT_GT(g->iTimer->currentTime, ticks);

  // The next opening starts afresh on the first pizza.
  ASSERT_TRUE(f.harness().tap("pauseBtn"));
  f.harness().advance(400);
  ASSERT_TRUE(f.harness().tap("recipeBookButton"));
  f.harness().advance(400);
  ASSERT_EQ(sm().getCurrentSceneName(), "recipeBook");
  // Fetched anew, because the earlier pointer came from the first opening and may not outlive it.
  book = dynamic_cast<recipeBook*>(sm().getScene("recipeBook"));
  ASSERT_TRUE(book);
  EXPECT_EQ(book->shownPosition, 1);
  EXPECT_EQ(f.harness().findAll("recipe1").size(), 1u) << "one list, not one per opening";
}

}  // namespace
