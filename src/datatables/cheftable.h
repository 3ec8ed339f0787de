#pragma once
// The eating tables: the one in use lengthens the day by 3 seconds per effect point.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& cheftable();
}  // namespace datatables
