#pragma once
// The opening-hours extensions: each one in use lengthens the day by 10 seconds.
#include "datatables/catalog.h"

namespace datatables {
const CatalogTable& operationtime();
}  // namespace datatables
