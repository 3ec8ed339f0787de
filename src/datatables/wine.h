#pragma once
// The wines, a side dish customers order while one is in use.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& wine();
}  // namespace datatables
