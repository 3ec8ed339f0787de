#pragma once
// The 29 pizza toppings, bought in the shop and put on the kitchen desk.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& ingredient();
}  // namespace datatables
