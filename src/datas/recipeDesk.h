#pragma once
// The kitchen desk the recipe dialog ("recipe") works on, over this game's pizza recipes: one
// record per recipe in catalogue order, and the unlock of one. A recipe's picture name is its
// toppings joined by "_" ("cheese" for the recipe without toppings), the name the dialog splits
// back into its ingredient boxes. Its cash price is 100 times its menu price.
#include <memory>
#include <string>
#include <vector>

class dbManager;

struct RecipeRecord {
  std::string id;       // the pizza's itemId
  std::string name;     // in the current language
  std::string jpName;   // in Japanese
  std::string imgName;  // toppings joined by "_"
  long long unlockPrice = 0;
  bool unlocked = false;
};

class recipeDesk {
 public:
  // The records as the store says they are owned now.
  explicit recipeDesk(dbManager& store);

  std::vector<RecipeRecord>& getSushiData() { return records_; }
  // Marks the record unlocked (and the shared catalogue row owned); nothing for an unknown id.
  void setSushiUnlock(const std::string& recipeId);
  // A pizza row's picture name: its toppings joined by "_", "cheese" for none.
  static std::string pictureName(const std::vector<std::string>& toppings);

  // The record of that id, or nullptr.
  const RecipeRecord* find(const std::string& recipeId) const;

 private:
  std::vector<RecipeRecord> records_;
};

using recipeDeskPtr = std::shared_ptr<recipeDesk>;
