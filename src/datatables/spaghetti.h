#pragma once
// The pasta dishes, a side dish customers order while one is in use.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& spaghetti();
}  // namespace datatables
