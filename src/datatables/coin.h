#pragma once
// The cash packs sold for real money, hidden end-of-day offers first.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& coin();
}  // namespace datatables
