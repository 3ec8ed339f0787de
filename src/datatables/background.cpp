/*
 * Builds the six background rows on the first call and hands out that same table afterwards, so
 * its texts keep the language of that moment.
 */
#include "datatables/background.h"

#include <array>

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& background() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("background", "restaurant", 95, 78.85);
    const std::array<double, 6> prices = {0, 10000, 30000, 50000, 75000, 100000};
    for (int n = 1; n <= 6; ++n) {
      auto r = rows::item("background", n, "background");
      const std::string file = "bg" + std::to_string(n) + ".png";
      r->img = "media/store/" + file;
      r->usageImg = "media/game/backgrounds/" + file;
      // Row numbers start at 1, prices at index 0: background_3 costs prices[2], 30000.
      r->unlockPrice = prices[n - 1];
      t.list.push_back(r);
    }
    return t;
  }();
  return t;
}

}  // namespace datatables
