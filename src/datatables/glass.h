#pragma once
// The glasses: the one in use adds its effect, in per cent, to the tip rate.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& glass();
}  // namespace datatables
