/*
 * Shows the pizza recipes as a scrolling list beside the detail of one pizza: its picture, its
 * name and a grid of its toppings. create lays out the fixed parts, fills the list and shows pizza
 * 1; a tap on a list button calls showPizza, which throws the old detail away and builds another.
 * List and detail query the pizzas separately and share only a 1-based position, so both queries
 * must give the same order. The list's locked look dates from when the view was built, while the
 * detail reads the current state. goBack returns to the scene that came before.
 */
#include "scenes/recipeBook.h"

#include <algorithm>

#include "config/global.h"
#include "core/i18n.h"
#include "dataMapper.h"
#include "dbManager.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "platform/audio/Audio.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"
#include "scenes/game.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

// The list.
constexpr double kButtonHeight = 50;
constexpr double kListTop = 55;
constexpr double kListPicture = 33;  // the longer side of a pizza's picture in the list
constexpr double kListPictureX = -30;
constexpr double kListNameX = 17;
constexpr double kListNameWidth = 55;
constexpr int kListDarkAlpha = 160;
// The detail.
constexpr double kDetailScale = 0.6;
// Where the detail group's origin, the centre of the pizza's picture, stands. Names and cells are
// offsets from it: the name's y is 95 + 50 = 145 in the view.
constexpr double kDetailTop = 95;
constexpr double kWindowTop = 45;
constexpr double kNameBelow = 50;
constexpr int kDetailDarkAlpha = 170;
constexpr double kCellPicture = 33;
// From the centre of a cell's picture to the centre of its label: the picture ends at 16.5 and the
// label's box starts at 25.
constexpr double kCellLabelX = 50;
constexpr double kCellLabelWidth = 50;

void chocoText(const platform::TextPtr& t, const RgbColour& c) {
  t->setTextColor(c[0], c[1], c[2]);
}

std::string pizzaPicture(const CatalogItem& row) {
  // imgName serves twice, as the picture's file name here and as the translation key for the shown
  // name, so a rename must cover both.
  return "media/game/pizzas/" + row.imgName + ".png";
}

// Constructing this object registers the scene under the name that other scenes use to reach it;
// nothing else refers to it.
platform::SceneRegistrar<recipeBook> registration("recipeBook");

}  // namespace

recipeBook::recipeBook() = default;

recipeBook::~recipeBook() = default;

double recipeBook::detailX() {
  // The grid's left edge stands at 38 % of the content width.
  return 0.38 * platform::screen().contentWidth - (kFirstCellX - kCellPicture / 2);
}

dbManager& recipeBook::db() const {
  return *dbManager::shared();
}

void recipeBook::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  const double cw = sc.contentWidth, ch = sc.contentHeight;
  auto v = view();

  // 1. The background and the left panel.
  auto bg = platform::display::newImage(v, "media/store/ui/recipe_bg.png", cw / 2, ch / 2,
                                        sc.actualContentWidth, sc.actualContentHeight);
  bg->name = "recipeBackground";
  const double listWidth = isHD ? 100 : 115;
  const double listLeft = isHD ? 8 : 15;
  // The panel frames the list with a margin of 5 at each side. It runs from y 40, 15 above the
  // list, to 5 below the content's bottom edge.
  auto panel =
      platform::display::newImage(v, "media/store/ui/recipe_panel.png", listLeft + (listWidth + 10) / 2,
                                  (kListTop - 10 + ch) / 2, listWidth + 20, ch - kListTop + 20);
  panel->name = "recipePanel";

  // 2. The recipe list.
  buildList(listWidth);
  if (scrollTab) {
    scrollTab->x = listLeft;
    scrollTab->y = kListTop;
  }

  // 3. The window, the title and the Return button.
  const double windowW = std::min(330.0, 2 * (sc.screenOriginX + sc.actualContentWidth - detailX()) - 4);
  const double windowH = std::min(290.0, ch - 50);
  auto window = platform::display::newImage(v, "media/store/ui/recipe_window.png", detailX(),
                                            kWindowTop + windowH / 2, windowW, windowH);
  window->name = "recipeWindow";

  auto title = platform::display::newEmbossedText(v, i18n("pizzarecipe"), 0, 0, hoboFont, 45);
  chocoText(title, COLOR_LIGHT_CHOCO);
  title->name = "recipeTitle";
  // The title's size depends on the translated text, so it is created at 0, 0, measured, and then
  // moved until its right edge is 10 from the screen's.
  const auto tb = title->localBounds();
  title->x = sc.screenOriginX + sc.actualContentWidth - 10 - tb.width() / 2;
  title->y = sc.screenOriginY + 3 + tb.height() / 2;

  const auto back = buttonhelper::returnPlate();
  buttonhelper::plateButton(
      back, sc.screenOriginX + 5 + back.width / 2, sc.screenOriginY + 5 + back.height / 2,
      [this] { goBack(); }, v);

  // 4. The first pizza.
  showPizza(1);
}

void recipeBook::buildList(double listWidth) {
  const auto& sc = platform::screen();
  const dataMapper::Rows rows = dataMapper::getAllPizzas(db());
  platform::ScrollViewOptions so;
  so.width = listWidth + 10;
  so.height = sc.contentHeight - 45;
  // One button height per pizza plus 20 spare at the end: 12 pizzas give 620.
  so.scrollHeight = static_cast<double>(rows.size()) * kButtonHeight + 20;
  so.hideBackground = true;
  so.hideScrollBar = true;
  scrollTab = platform::ScrollView::create(so);
  scrollTab->name = "recipeList";
  view()->insert(scrollTab);

  storeBtns.clear();
  // 3 % of the content width from the list's left edge would put the buttons' right edge outside
  // the list (10 wider than a button), which cuts it: they stand no further in than fits.
  const double buttonX = std::min(0.03 * sc.contentWidth, (so.width - listWidth) / 2) + listWidth / 2;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = *rows[i];
    const int position = static_cast<int>(i) + 1;
    auto btn = platform::display::newGroup();
    btn->name = "recipe" + std::to_string(position);
    platform::display::newImage(btn, "media/store/ui/tab.png", 0, 0, listWidth, kButtonHeight);

    // A row without a stored size gets a 33 by 33 picture. Larger ones shrink by one common
    // factor, which keeps their proportions: 66 by 50 becomes 33 by 25. Smaller ones are not
    // enlarged.
    double w = row.width > 0 ? row.width : kListPicture, h = row.height > 0 ? row.height : kListPicture;
    const double longer = std::max(w, h);
    if (longer > kListPicture) {
      w *= kListPicture / longer;
      h *= kListPicture / longer;
    }
    auto pic = platform::display::newImage(btn, pizzaPicture(row), kListPictureX, 0, w, h);
    pic->name = "listPicture";
    if (!row.unlocked) pic->setFillColor(0, 0, 0, kListDarkAlpha);

    platform::TextOptions to;
    to.text = row.unlocked ? i18n(row.imgName) : kHiddenName;
    to.font = hoboFont;
    to.fontSize = 12;
    to.width = kListNameWidth;
    to.align = platform::TextAlign::Center;
    auto name = platform::display::newText(btn, to, kListNameX, 0);
    name->name = "listName";
    chocoText(name, COLOR_LIGHT_CHOCO);
    // Its top half its height plus 2 above the middle: its centre 2 above.
    name->y = -2;

    btn->x = buttonX;
    btn->y = (position - 1) * kButtonHeight + kButtonHeight / 2;
    // position is captured by value because the loop's variable is gone by the time of a tap.
    btn->addTapListener([this, position](platform::TapEvent&) {
      showPizza(position);
      return true;
    });
    scrollTab->insert(btn);
    storeBtns.push_back(btn);
  }
}

void recipeBook::showPizza(int position) {
  // The rows again: the ownership of this moment.
  const dataMapper::Rows rows = dataMapper::getAllPizzas(db());
  // A position outside the rows, or an empty catalog, leaves the detail on screen as it was; that
  // is why this check comes before the removal.
  if (position < 1 || position > static_cast<int>(rows.size())) return;

  if (pizzaGroup) pizzaGroup->removeSelf();
  pizzaGroup.reset();
  // Besides dropping the old group's cells, this restarts the grid: addCell takes the vector's
  // size as the next cell's index.
  ingredients.clear();

  const auto& row = *rows[static_cast<size_t>(position) - 1];
  shownPosition = position;
  pizzaGroup = platform::display::newGroup(view());
  pizzaGroup->name = "pizzaGroup";

  // Without a stored size the picture is 150 by 120, shown at 0.6 as 90 by 72.
  const double pw = (row.width > 0 ? row.width : 150) * kDetailScale;
  const double ph = (row.height > 0 ? row.height : 120) * kDetailScale;
  auto pic = platform::display::newImage(pizzaGroup, pizzaPicture(row), 0, 0, pw, ph);
  pic->name = "pizzaPicture";
  if (!row.unlocked) pic->setFillColor(0, 0, 0, kDetailDarkAlpha);
  auto name = platform::display::newEmbossedText(pizzaGroup, row.unlocked ? i18n(row.imgName) : kHiddenName,
                                                 0, kNameBelow, hoboFont, 24);
  name->name = "pizzaName";
  chocoText(name, COLOR_DARK_CHOCO);

  // The grid: the toppings in recipe order, then cheese; 3 to a row.
  auto addCell = [&](const std::string& topping, bool cheese) {
    const size_t k = ingredients.size();
    // Remainder gives the column and whole-number division the row, so the cast must stay outside
    // the division. The fifth cell, k = 4, lands in the second column of the second row.
    const double x = kFirstCellX + static_cast<double>(k % kCellsPerRow) * kCellStepX;
    const double y = kFirstRowBelow + static_cast<double>(k / kCellsPerRow) * kCellStepY;
    Cell c;
    c.name = topping;
    c.isCheese = cheese;
    c.picture = platform::display::newImage(pizzaGroup, "media/store/" + topping + ".png", x, y, kCellPicture,
                                            kCellPicture);
    c.picture->name = "cellPicture";
    platform::TextOptions to;
    to.text = i18n(topping);
    to.font = hoboFont;
    to.fontSize = 14;
    to.width = kCellLabelWidth;
    to.align = platform::TextAlign::Center;
    to.embossed = true;
    c.label = platform::display::newText(pizzaGroup, to, x + kCellLabelX, y);
    c.label->name = "cellLabel";
    chocoText(c.label, COLOR_DARK_CHOCO);
    ingredients.push_back(std::move(c));
  };
  for (const auto& t : row.ingredients) addCell(t, false);
  addCell("cheese", true);

  // The marks. The first call brings every owned topping's flags up to date, so that a way into
  // the book that read no topping rows before still shows what is owned.
  dataMapper::getAllIngredients(db());
  const dataMapper::Rows toppings = dataMapper::getItemsByType(db(), "ingredient", true);
  for (auto& c : ingredients) {
    // Cheese is not looked up among the toppings and keeps its full strength.
    if (c.isCheese) continue;
    // The dimmed look is the starting point, and it stays for a topping that is unlocked but not
    // in use, or that has no row. In use restores full strength and is tested first, so it wins
    // over locked; locked alone turns the label red and fainter.
    c.picture->alpha = 0.5;
    c.label->alpha = 0.75;
    const auto it = std::find_if(toppings.begin(), toppings.end(),
                                 [&](const CatalogRow& r) { return r->imgName == c.name; });
    if (it == toppings.end()) continue;
    const auto& t = **it;
    if (t.inUse) {
      c.picture->alpha = 1;
      c.label->alpha = 1;
    } else if (!t.unlocked) {
      c.label->alpha = 0.5;
      c.label->setTextColor(200, 0, 0);
    }
  }

  pizzaGroup->x = detailX();
  pizzaGroup->y = kDetailTop;
}

void recipeBook::enter(const platform::ValueMap&) {
  // Only the menu is purged here. After a visit from "game" that scene is left alone, since goBack
  // resumes it.
  if (scenes().getPrevious() == "mainMenu") scenes().purgeScene("mainMenu");
}

// Lets go of the view's objects so that the next create starts with none of them. Position 0 means
// no pizza is shown, as real positions start at 1.
void recipeBook::destroy() {
  scrollTab.reset();
  storeBtns.clear();
  pizzaGroup.reset();
  ingredients.clear();
  shownPosition = 0;
}

void recipeBook::goBack() {
  const std::string previous = scenes().getPrevious();
  // The flag has to be in the shared state before gotoScene starts the change of scene. With no
  // previous scene the button only plays its sound.
  if (previous == "game") scenes().state().set(game::kResumeGame, true);
  audiohelper::playButtonSound();
  if (!previous.empty()) scenes().gotoScene(previous, "slideRight", 300);
}
