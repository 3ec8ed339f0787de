#pragma once
// The table mats: the one in use adds its effect, in per cent, to the tip rate.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& mat();
}  // namespace datatables
