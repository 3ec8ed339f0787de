// The game's catalogue as far as the pictures need it: topping names and the recipes' toppings.
#pragma once

#include <string>
#include <vector>

#include "gen.h"

namespace gen {

// The list is built on the first call and then shared, so callers may keep references into it.
// Each name has to match a branch of piece() in food.cpp letter for letter, "brocolli" included,
// because a name with no branch draws nothing. Names also go into file paths and random seeds, so
// a rename moves files and changes how the pieces fall.
inline const std::vector<std::string>& toppingNames() {
  // Order counts: addFood turns a topping's layer by its index here, so a name put in the middle
  // changes the layers of all the names after it, while one added at the end leaves the others as
  // they were.
  static const std::vector<std::string> v = {
      "ham-champagne",    "capsicum-green", "capsicum-red", "chicken",     "fetacheese", "groundedbeef",
      "ham-slice",        "jalapenos",      "mushroom",     "olive",       "onion-red",  "onion-spanish",
      "onion-white",      "pepperoni",      "pineapple",    "rasherbacon", "sausage",    "shrimp",
      "spinach",          "steak",          "tomato",       "asparagus",   "brocolli",   "chicken-roasted",
      "chicken-teriyaki", "chilli",         "corn",         "squid",       "tuna"};
  return v;
}

// imgName is both the file name of the finished pizza and the seed text of its random layout, so
// changing it also rearranges the toppings.
struct Recipe {
  std::string imgName;
  // The order is part of the data. It sets which topping is drawn first in a round, and it spells
  // the recipe card's file name: ham-champagne then pineapple gives "ham-champagne_pineapple.png".
  std::vector<std::string> toppings;
};

// An empty topping list is valid and means plain cheese. Two recipes with the same toppings in the
// same order would share one card, drawn from the earlier entry.
inline const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> v = {
      {"cheese", {}},
      {"hawaiian", {"ham-champagne", "pineapple"}},
      {"pepperoni", {"pepperoni"}},
      {"bangers-beef", {"groundedbeef", "sausage"}},
      {"bbqchicken-rasherbacon", {"chicken", "rasherbacon", "onion-red"}},
      {"cappricciosa", {"pepperoni", "ham-slice", "mushroom", "olive"}},
      {"cayennechicken", {"chicken", "mushroom", "onion-red", "shrimp", "spinach", "tomato"}},
      {"chicken-feta", {"chicken", "fetacheese", "olive", "onion-spanish", "spinach", "tomato"}},
      {"creamychicken-cherrytomato", {"chicken", "rasherbacon", "spinach", "tomato"}},
      {"extravaganza",
       {"capsicum-green", "groundedbeef", "ham-champagne", "mushroom", "olive", "onion-white", "pepperoni"}},
      {"garlicprawn", {"onion-spanish", "shrimp", "spinach", "tomato"}},
      {"ham-cheese", {"ham-slice"}},
      {"hot-spicy-beef", {"groundedbeef", "jalapenos", "onion-white", "tomato"}},
      {"margherita", {"tomato"}},
      {"mustard-beef-bacon", {"groundedbeef", "pepperoni", "rasherbacon"}},
      {"spanish-feta", {"fetacheese", "onion-white", "spinach", "tomato"}},
      {"spinachalfredo", {"spinach"}},
      {"steakhouse", {"capsicum-red", "mushroom", "steak"}},
      {"vegetarian", {"capsicum-green", "mushroom", "onion-white", "pineapple", "tomato"}},
      {"alfredo", {"mushroom", "rasherbacon", "tomato"}},
      {"bbqbeef", {"groundedbeef"}},
      {"bbqchicken", {"chicken-roasted", "mushroom", "onion-spanish"}},
      {"beef", {"groundedbeef", "mushroom"}},
      {"chickenbacon", {"chicken-roasted", "rasherbacon", "tomato", "onion-spanish"}},
      {"chillibeef", {"chilli", "groundedbeef", "onion-red"}},
      {"countrystyle", {"capsicum-green", "onion-white", "tomato"}},
      {"farmerschoice", {"capsicum-green", "mushroom", "tomato"}},
      {"freshveggie", {"capsicum-green", "onion-white"}},
      {"gigameat", {"rasherbacon", "pepperoni", "sausage"}},
      {"hot-spicypepperoni", {"jalapenos", "onion-white", "pepperoni", "tomato"}},
      {"italianchicken", {"capsicum-red", "chicken-roasted", "olive", "spinach", "tomato"}},
      {"tuna", {"corn", "rasherbacon", "onion-spanish", "tuna"}},
      {"italianese", {"capsicum-green", "onion-white", "sausage"}},
      {"mexican", {"capsicum-green", "chicken", "jalapenos", "mushroom", "onion-white", "tomato"}},
      {"mexicanwave", {"capsicum-green", "jalapenos", "onion-white", "tomato"}},
      {"seafoodmix", {"brocolli", "onion-white", "shrimp", "squid", "tuna"}},
      {"spicy", {"groundedbeef", "jalapenos", "mushroom", "pepperoni"}},
      {"steakprawn", {"onion-spanish", "shrimp", "steak", "tomato"}},
      {"teriyakichicken", {"asparagus", "chicken-teriyaki", "corn", "mushroom"}},
  };
  return v;
}

// Draws one piece of a topping centred at the origin, about s units across.
struct Rng;
// The call may leave the transform moved (the capsicums shift the origin), so wrap it in
// cairo_save and cairo_restore. It also replaces the current path and can advance rng, which makes
// the order of calls part of the result.
void drawPiece(cairo_t* cr, const std::string& topping, Rng& rng, double s, double lw);
// The pizza on its pan in a 150 x 120 box: "baked" with the given toppings, or raw dough.
void drawPan(cairo_t* cr, double lw);

}  // namespace gen
