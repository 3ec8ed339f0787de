/*
 * Builds the six rows once, on the first call; later calls return the same table, whose rows are
 * shared pointers and so hold shared state.
 */
#include "datatables/cheftable.h"

#include <array>

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& cheftable() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("cheftable", "eatingtable", 90, 74.7, "timeeffect");
    const std::array<double, 6> prices = {0, 10000, 30000, 50000, 75000, 100000};
    const std::array<int, 6> effects = {0, 5, 10, 15, 20, 25};
    for (int n = 1; n <= 6; ++n) {
      auto r = rows::item("cheftable", n, "table");
      const std::string file = "table" + std::to_string(n) + ".png";
      r->img = "media/store/" + file;
      r->usageImg = "media/game/cheftables/" + file;
      // Both arrays count from 0 and the rows from 1, so table 3 reads slot 2: price 30000, effect
      // 10.
      r->unlockPrice = prices[n - 1];
      r->effect = effects[n - 1];
      t.list.push_back(r);
    }
    // The one row declared owned and in use before the store has been asked.
    t.list[0]->unlocked = true;
    t.list[0]->inUse = true;
    return t;
  }();
  return t;
}

}  // namespace datatables
