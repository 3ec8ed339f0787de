#pragma once
// The overlay "recipe": the recipes as cards, eight to a page on the page slider, and the cash
// purchase of a locked one (buy, then yes or no; "LOW CASH" when the cash is short). It works on the
// desk adapter handed to it and writes no shared-state key. No screen of the game shows it.
//
// It takes the one page slider (vendors::slider) for its pages, so it must not be shown over a
// screen that has its own on show (the shop, the picture book).
//
// Parameter: "iSushiDesk", a recipeDesk. Display names: "recipeDimmer", "recipeClose", each card
// "recipeCard.<id>" holding "recipePicture", "recipeName", "recipeJpName", and when locked
// "recipeVeil", "recipePrice" and the button "recipeBuy" (in its place "recipeYes" and "recipeNo", or
// "recipeLowCash"), when unlocked "recipeIngredients".
#include <map>
#include <memory>
#include <string>

#include "datas/recipeDesk.h"
#include "overlays/dialogOverlay.h"
#include "platform/display/Group.h"

class dbManager;

class recipe : public dialogOverlay {
 public:
  recipe();
  ~recipe() override;
  void create(const platform::ValueMap& params) override;
  void destroy() override;

  // What a tap on a card's buy button does.
  void buyTapped(const std::string& recipeId);
  void confirmBuy(const std::string& recipeId);
  void cancelBuy();

  // The card of a recipe, or nullptr.
  platform::GroupPtr card(const std::string& recipeId) const;
  long long cash() const { return cash_; }

 private:
  // The close button goes before the dialog slides out.
  void willClose() override;
  platform::GroupPtr buildCard(const RecipeRecord& r);
  void placeCard(const RecipeRecord& r, const platform::GroupPtr& page, double x, double y);
  dbManager& store() const;

  recipeDeskPtr desk_;
  std::map<std::string, platform::GroupPtr> cards_;
  std::string pending_;  // the recipe whose buy is pending
  long long cash_ = 0;
  bool sliderMade_ = false;
};
