#pragma once
// The express-delivery packs sold for real money.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& express();
}  // namespace datatables
