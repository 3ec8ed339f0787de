#pragma once
// The napkins: the one in use adds its effect to every customer's patience.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& napkin();
}  // namespace datatables
