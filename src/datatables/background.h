#pragma once
// The restaurant backgrounds: the one in use is the day's backdrop.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& background();
}  // namespace datatables
