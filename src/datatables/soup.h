#pragma once
// The soups, a side dish customers order while one is in use.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& soup();
}  // namespace datatables
