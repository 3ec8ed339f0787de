#pragma once
// Picks the prizes the daily reward and the wheel of fortune give away.
#include "datatables/catalog.h"

class dbManager;

namespace rewardHelper {

// The cheapest shop item not owned, over wine, spaghetti, soup, glass, plate, cheftable, cutlery,
// salt, pepper, mat, napkin and background (in that order, each in catalogue order). Rows priced 0
// or with an unlock method never count; of equal prices the first met wins. nullptr when none.
CatalogRow getCheapItem(dbManager& store);

// The same over the toppings.
CatalogRow getCheapIngredient(dbManager& store);

}  // namespace rewardHelper
