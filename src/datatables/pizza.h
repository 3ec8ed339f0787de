#pragma once
// The 39 pizza recipes customers order; a recipe is owned once all its toppings are.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& pizza();
}  // namespace datatables
