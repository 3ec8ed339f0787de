/*
 * Lists the coupons once, mixing text codes with numbered ones in the same id field.
 */
#include "datatables/coupons.h"

namespace datatables {

const std::vector<CouponEntry>& coupons() {
  static const std::vector<CouponEntry> list = [] {
    std::vector<CouponEntry> out;
    out.push_back({std::string("BrightMorns"), "ingredient", "ingredient_24", 0});
    out.push_back({std::string("BoldTasteOn"), "ingredient", "ingredient_16", 0});
    // The daily cash coupons, by id 1 to 26.
    const long long cash[] = {5000,   10000,   20000,   30000,   40000,   50000,   60000,   70000,  80000,
                              90000,  100000,  200000,  300000,  400000,  500000,  600000,  700000, 800000,
                              900000, 1000000, 1100000, 1200000, 1300000, 1400000, 1500000, 1600000};
    int id = 0;
    // The id is raised before use, so 5000 gets id 1 and 1600000 gets id 26; inserting an amount
    // in the middle renumbers those after it.
    for (long long value : cash) out.push_back({++id, "coin", "", value});
    // Here the value is the amount granted, not part of the code.
    out.push_back({std::string("crust1987"), "fixedcoin", "", 2013});
    return out;
  }();
  return list;
}

}  // namespace datatables
