/*
 * Turns the recipe list into catalogue rows on the first call and returns that same table
 * afterwards. Ids are numbered by position, and each row carries its selling price and the
 * toppings it needs. The topping strings are names from the ingredient table, which is what ties
 * the two catalogues together.
 */
#include "datatables/pizza.h"

#include <string>
#include <vector>

#include "datatables/rows.h"

namespace datatables {
namespace {

// The price is a figure of its own, not worked out from the toppings: hot-spicy-beef has four and
// sells for 80, while garlicprawn also has four and sells for 70.
struct Recipe {
  const char* imgName;
  double price;
  // Spelled exactly as in the ingredient table, "brocolli" included; a different spelling would
  // name no topping there. The list is empty for the plain cheese pizza.
  std::vector<std::string> toppings;
};

// In catalogue order: pizza_1 to pizza_39. Dough and cheese belong to every pizza.
const Recipe kRecipes[] = {
    {"cheese", 10, {}},
    {"hawaiian", 30, {"ham-champagne", "pineapple"}},
    {"pepperoni", 20, {"pepperoni"}},
    {"bangers-beef", 40, {"groundedbeef", "sausage"}},
    {"bbqchicken-rasherbacon", 50, {"chicken", "rasherbacon", "onion-red"}},
    {"cappricciosa", 65, {"pepperoni", "ham-slice", "mushroom", "olive"}},
    {"cayennechicken", 85, {"chicken", "mushroom", "onion-red", "shrimp", "spinach", "tomato"}},
    {"chicken-feta", 105, {"chicken", "fetacheese", "olive", "onion-spanish", "spinach", "tomato"}},
    {"creamychicken-cherrytomato", 55, {"chicken", "rasherbacon", "spinach", "tomato"}},
    {"extravaganza",
     115,
     {"capsicum-green", "groundedbeef", "ham-champagne", "mushroom", "olive", "onion-white", "pepperoni"}},
    {"garlicprawn", 70, {"onion-spanish", "shrimp", "spinach", "tomato"}},
    {"ham-cheese", 25, {"ham-slice"}},
    {"hot-spicy-beef", 80, {"groundedbeef", "jalapenos", "onion-white", "tomato"}},
    {"margherita", 25, {"tomato"}},
    {"mustard-beef-bacon", 45, {"groundedbeef", "pepperoni", "rasherbacon"}},
    {"spanish-feta", 80, {"fetacheese", "onion-white", "spinach", "tomato"}},
    {"spinachalfredo", 25, {"spinach"}},
    {"steakhouse", 50, {"capsicum-red", "mushroom", "steak"}},
    {"vegetarian", 85, {"capsicum-green", "mushroom", "onion-white", "pineapple", "tomato"}},
    {"alfredo", 50, {"mushroom", "rasherbacon", "tomato"}},
    {"bbqbeef", 25, {"groundedbeef"}},
    {"bbqchicken", 70, {"chicken-roasted", "mushroom", "onion-spanish"}},
    {"beef", 30, {"groundedbeef", "mushroom"}},
    {"chickenbacon", 80, {"chicken-roasted", "rasherbacon", "tomato", "onion-spanish"}},
    {"chillibeef", 45, {"chilli", "groundedbeef", "onion-red"}},
    {"countrystyle", 55, {"capsicum-green", "onion-white", "tomato"}},
    {"farmerschoice", 35, {"capsicum-green", "mushroom", "tomato"}},
    {"freshveggie", 45, {"capsicum-green", "onion-white"}},
    {"gigameat", 48, {"rasherbacon", "pepperoni", "sausage"}},
    {"hot-spicypepperoni", 65, {"jalapenos", "onion-white", "pepperoni", "tomato"}},
    {"italianchicken", 115, {"capsicum-red", "chicken-roasted", "olive", "spinach", "tomato"}},
    {"tuna", 72, {"corn", "rasherbacon", "onion-spanish", "tuna"}},
    {"italianese", 52, {"capsicum-green", "onion-white", "sausage"}},
    {"mexican", 100, {"capsicum-green", "chicken", "jalapenos", "mushroom", "onion-white", "tomato"}},
    {"mexicanwave", 80, {"capsicum-green", "jalapenos", "onion-white", "tomato"}},
    {"seafoodmix", 155, {"brocolli", "onion-white", "shrimp", "squid", "tuna"}},
    {"spicy", 65, {"groundedbeef", "jalapenos", "mushroom", "pepperoni"}},
    {"steakprawn", 90, {"onion-spanish", "shrimp", "steak", "tomato"}},
    {"teriyakichicken", 78, {"asparagus", "chicken-teriyaki", "corn", "mushroom"}},
};

}  // namespace

const CatalogTable& pizza() {
  static const CatalogTable t = [] {
    // The size given here belongs to the table as a whole; the rows set none of their own.
    CatalogTable t = rows::table("pizza", "pizza", 150, 120);
    int n = 0;
    for (const Recipe& k : kRecipes) {
      auto r = std::make_shared<CatalogItem>();
      // The counter is raised first, so cheese becomes pizza_1 and hawaiian pizza_2. A recipe
      // inserted in the middle would renumber those after it.
      r->itemId = "pizza_" + std::to_string(++n);
      // Picture names are unique among the pizzas but not across catalogues: "pepperoni" and
      // "tuna" are also toppings, so such a name must be read together with its table.
      r->imgName = k.imgName;  // also the text key of the pizza's name
      r->price = k.price;
      // Copies the list, so the row does not depend on the recipe array.
      r->ingredients = k.toppings;
      t.list.push_back(r);
    }
    return t;
  }();
  return t;
}

}  // namespace datatables
