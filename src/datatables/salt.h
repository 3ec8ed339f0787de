#pragma once
// The salt shakers: the one in use adds its effect, in per cent, to the tip rate.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& salt();
}  // namespace datatables
