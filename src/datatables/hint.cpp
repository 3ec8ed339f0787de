/*
 * Builds the hint packs on the first call and keeps them for later calls. Names and descriptions
 * are composed from the number of hints, then the last row's are replaced by looked-up texts. Both
 * that replacement and the end-of-day marking depend on the order of the packs.
 */
#include "datatables/hint.h"

#include "core/i18n.h"
#include "datatables/rows.h"

namespace datatables {

const CatalogTable& hint() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("hint", "hints", 140, 168);
    struct Pack {
      const char* itemId;
      const char* suffix;
      int picture;
      double dollars;
      const char* tier;
      long long value;
    };
    // The two popup packs lead for the end-of-day marking, and the pack of 5 closes the list for
    // the text replacement below.
    const Pack packs[] = {
        {"hint_3_1", "hint3.popup", 3, 4.99, "inapp_tier5", 25},
        {"hint_3_2", "hint3.popup.promo", 3, 3.99, "inapp_tier4", 25},
        {"hint_6", "hint6", 6, 19.99, "inapp_tier20", 125},
        {"hint_5", "hint5", 5, 12.99, "inapp_tier13", 75},
        {"hint_4", "hint4", 4, 9.99, "inapp_tier10", 50},
        {"hint_3", "hint3", 3, 4.99, "inapp_tier5", 25},
        {"hint_2", "hint2_a", 2, 1.99, "inapp_tier2", 10},
        {"hint_1", "hint1_a", 1, 0.99, "inapp_tier1", 5},
    };
    for (const Pack& p : packs) {
      auto r = rows::pack(p.itemId, p.suffix, "item_hint" + std::to_string(p.picture) + ".png", p.dollars,
                          p.tier, p.value);
      r->name = std::to_string(p.value) + " Hints";
      r->desc = "Buy " + std::to_string(p.value) + " hints";
      t.list.push_back(r);
    }
    // The back row must be hint_1, since these texts name 5 hints whatever the row's value is.
    t.list.back()->name = i18n("5 Hints");
    t.list.back()->desc = i18n("Buy 5 hints");
    rows::endOfDayOffers(t);
    return t;
  }();
  return t;
}

}  // namespace datatables
