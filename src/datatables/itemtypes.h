#pragma once
// The shop's category tabs, in tab order.
#include <vector>

#include "datatables/catalog.h"

namespace datatables {
const std::vector<ItemTypeEntry>& itemtypes();
}  // namespace datatables
