/*
 * Builds the delivery packs once, dearest first, deriving each row's identifiers and texts from
 * its pack number and amount.
 */
#include "datatables/express.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& express() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("express", "express", 140, 168);
    struct Pack {
      int n;
      double dollars;
      const char* tier;
      long long value;
    };
    const Pack packs[] = {
        {6, 49.99, "inapp_tier50", 500}, {5, 19.99, "inapp_tier20", 100}, {4, 9.99, "inapp_tier10", 50},
        {3, 4.99, "inapp_tier5", 25},    {2, 2.99, "inapp_tier3", 10},    {1, 1.99, "inapp_tier2", 5},
    };
    for (const Pack& p : packs) {
      const std::string n = std::to_string(p.n);
      // The number names the pack and the value is what it holds: pack 6 becomes express_6 with
      // suffix express6, yet reads "500 x Express".
      auto r = rows::pack("express_" + n, "express" + n, "item_express.png", p.dollars, p.tier, p.value);
      r->name = std::to_string(p.value) + " x Express";
      r->desc = "Get " + std::to_string(p.value) + " Express Delivery";
      t.list.push_back(r);
    }
    return t;
  }();
  return t;
}

}  // namespace datatables
