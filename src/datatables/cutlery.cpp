/*
 * Builds the six cutlery rows through the shared accessory helper, then gives each one three
 * further pictures.
 */
#include "datatables/cutlery.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& cutlery() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("cutlery", "cutlery", 34, 47, "pizzaeffect");
    rows::accessories(t, {0, 500, 2500, 5000, 10000, 50000}, {0, 1, 2, 3, 4, 5});
    for (int n = 1; n <= 6; ++n) {
      const std::string i = std::to_string(n);
      // The helper must have filled the list first; row n sits at index n - 1, so fork3.png goes
      // to index 2.
      auto& r = t.list[n - 1];
      r->imgFork = "media/store/fork" + i + ".png";
      r->imgSpoon = "media/store/spoon" + i + ".png";
      r->imgKnife = "media/store/knife" + i + ".png";
    }
    return t;
  }();
  return t;
}

}  // namespace datatables
