/*
 * Gathers the image names of the owned toppings into a set, then walks the pizzas and adds those
 * whose ingredients are all in it. The saved game and the in-memory row change together, so a
 * second run skips them.
 */
#include "helpers/pizzaUnlock.h"

#include <algorithm>
#include <set>
#include <string>

#include "commonFunctions.h"
#include "dataMapper.h"
#include "dbManager.h"

namespace pizzaUnlock {

int unlockPizzas(dbManager& store) {
  const dataMapper::Rows pizzas = dataMapper::getAllPizzas(store);
  std::set<std::string> ownedToppings;
  for (const auto& t : dataMapper::getAllIngredients(store))
    if (t->unlocked) ownedToppings.insert(t->imgName);

  int added = 0;
  for (const auto& p : pizzas) {
    if (p->unlocked) continue;
    // Recipes list toppings by imgName, which is why the set holds those names. A recipe with an
    // empty list passes the test.
    const bool all = std::all_of(p->ingredients.begin(), p->ingredients.end(),
                                 [&](const std::string& name) { return ownedToppings.count(name) > 0; });
    if (!all) continue;
    store.addItem(p->itemId, p->type, false);
    p->unlocked = true;
    p->inUse = false;
    ++added;
  }
  if (added > 0) commonFunctions::showToast(commonFunctions::i18n("unlockedpizza"), true);
  return added;
}

}  // namespace pizzaUnlock
