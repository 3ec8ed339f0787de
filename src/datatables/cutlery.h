#pragma once
// The cutlery sets: the one in use adds its effect to the price of every order eaten.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& cutlery();
}  // namespace datatables
