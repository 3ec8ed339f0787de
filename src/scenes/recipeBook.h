#pragma once
// The scene "recipeBook": every pizza recipe in a list on the left, the chosen one on the right
// with its picture, its name and a grid of its toppings followed by cheese. A pizza the player
// does not own yet keeps its name hidden ("??????") and its picture dark; its toppings still show,
// each marked by whether it is in use, owned, or not owned. The Return button goes back to the
// scene that opened the book and, when that is the day, lets the day resume.
//
// The list is built here (one button per pizza, from the catalogue mapper) rather than by the
// shop's category list module.
//
// Display names, for tests and the play bot:
//   "recipeList"      the scroll view of the list; its buttons "recipe<n>" (n from 1, catalogue order)
//   "pizzaGroup"      the detail of the pizza shown, with "pizzaPicture" and "pizzaName"
//   "returnButton", "recipeTitle", "recipeBackground", "recipePanel", "recipeWindow"
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/ScrollView.h"

class dbManager;

class recipeBook : public platform::Scene {
 public:
  recipeBook();
  ~recipeBook() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void destroy() override;

  // One cell of the topping grid.
  struct Cell {
    std::string name;  // the topping's short name; "cheese" for the cheese cell
    bool isCheese = false;
    platform::ImagePtr picture;
    platform::TextPtr label;
  };

  // Shows the pizza at that position of the list (counted from 1); out of range does nothing.
  void showPizza(int position);
  // Where the detail's centre (the pizza's picture) stands across the screen.
  static double detailX();
  // What the Return button does.
  void goBack();

  // The fixed name of a recipe not owned yet.
  static constexpr const char* kHiddenName = "??????";
  // Grid layout, in the detail's coordinates (the pizza's picture centred at 0, 0).
  static constexpr int kCellsPerRow = 3;
  static constexpr double kCellStepX = 100;
  static constexpr double kCellStepY = 50;
  static constexpr double kFirstRowBelow = 85;
  static constexpr double kFirstCellX = -125;

  std::shared_ptr<platform::ScrollView> scrollTab;  // the recipe list
  std::vector<platform::GroupPtr> storeBtns;        // its buttons in row order
  platform::GroupPtr pizzaGroup;                    // the detail of the pizza shown
  std::vector<Cell> ingredients;                    // the grid's cells in order
  int shownPosition = 0;

 private:
  dbManager& db() const;
  void buildList(double listWidth);
};
