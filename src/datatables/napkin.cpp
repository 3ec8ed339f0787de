/*
 * Builds the napkin rows once and gives each a separate store picture.
 */
#include "datatables/napkin.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& napkin() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("napkin", "napkin", 103, 88, "satisfactioneffect");
    rows::accessories(t, {0, 1000, 3000, 5000, 10000, 20000}, {0, 1, 2, 3, 4, 5});
    for (auto& r : t.list) r->imgStore = r->img;
    // Must follow the loop, which would otherwise put the ordinary picture back on the third row.
    t.list[2]->imgStore = "media/store/napkin3_store.png";
    return t;
  }();
  return t;
}

}  // namespace datatables
