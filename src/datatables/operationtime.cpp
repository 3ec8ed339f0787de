/*
 * Builds six extensions that share one name, description and picture and differ only in id and
 * unlock price.
 */
#include "datatables/operationtime.h"

#include <array>

#include "core/i18n.h"
#include "datatables/rows.h"

namespace datatables {

const CatalogTable& operationtime() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("operationtime", "operationtime", 87, 73.95);
    const std::array<double, 6> prices = {500, 1000, 5000, 10000, 50000, 100000};
    // Looked up once, before the loop, and copied into the six rows.
    const std::string name = i18n("operationtime_name");
    const std::string desc = i18n("operationtime_desc");
    for (int n = 1; n <= 6; ++n) {
      auto r = std::make_shared<CatalogItem>();
      r->itemId = "operationtime_" + std::to_string(n);
      r->name = name;
      r->desc = desc;
      r->img = "media/store/operationtime1.png";
      // Row 1 takes slot 0, so even the first extension has a price, 500.
      r->unlockPrice = prices[n - 1];
      r->dY = -2;
      t.list.push_back(r);
    }
    return t;
  }();
  return t;
}

}  // namespace datatables
