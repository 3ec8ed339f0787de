#pragma once
// The plates: the one in use adds its effect to the price of every order eaten.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& plate();
}  // namespace datatables
