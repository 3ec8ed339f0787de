/*
 * Turns a fixed list of packs into shop rows on the first call and returns that one table from
 * then on. Each pack supplies its identifiers, picture, price and amount, and the description is
 * derived from the amount. The order of the list carries meaning, because the end-of-day marking
 * goes by position.
 */
#include "datatables/coin.h"

#include "core/i18n.h"
#include "datatables/rows.h"
#include "platform/util/NumberFormat.h"

namespace datatables {

const CatalogTable& coin() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("coin", "coins", 140, 168);
    struct Pack {
      const char* itemId;
      const char* suffix;
      int picture;
      double dollars;
      const char* tier;
      long long value;
      const char* name;
    };
    // The two popup packs must stay first; a row put before them would be marked as an offer in
    // their place.
    const Pack packs[] = {
        {"coin_3_1", "cash3.popup", 3, 4.99, "inapp_tier5", 200000, "A bag of Euros"},
        {"coin_3_2", "cash3.popup.promo", 3, 3.99, "inapp_tier4", 200000, "A bag of Euros"},
        {"coin_6", "cash6", 6, 19.99, "inapp_tier20", 1600000, "A fortune of Euros"},
        {"coin_5", "cash5", 5, 12.99, "inapp_tier13", 800000, "A pile of Euros"},
        {"coin_4", "cash4", 4, 9.99, "inapp_tier10", 400000, "A ton of Euros"},
        {"coin_3", "cash3", 3, 4.99, "inapp_tier5", 200000, "A bag of Euros"},
        {"coin_2", "cash2", 2, 1.99, "inapp_tier2", 60000, "A stash of Euros"},
        {"coin_1", "cash1", 1, 0.99, "inapp_tier1", 20000, nullptr},
    };
    for (const Pack& p : packs) {
      auto r = rows::pack(p.itemId, p.suffix, "item_coin" + std::to_string(p.picture) + ".png", p.dollars,
                          p.tier, p.value);
      // A null name means the text is looked up instead, which here applies to coin_1 alone.
      r->name = p.name ? p.name : i18n("A bundle of Euros");
      r->desc = "Buy €" + platform::numbers::withSeparators(p.value);
      t.list.push_back(r);
    }
    // Runs after the loop because it marks rows already in the list.
    rows::endOfDayOffers(t);
    return t;
  }();
  return t;
}

}  // namespace datatables
