#pragma once
// The coupon codes the coupon page accepts and what each grants.
#include <vector>

#include "datatables/catalog.h"

namespace datatables {
const std::vector<CouponEntry>& coupons();
}  // namespace datatables
