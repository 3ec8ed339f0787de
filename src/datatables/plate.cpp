/*
 * Builds the six plate rows once through the shared accessory helper, pairing prices and effects
 * by position.
 */
#include "datatables/plate.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& plate() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("plate", "plate", 180, 95, "pizzaeffect");
    rows::accessories(t, {0, 500, 2500, 5000, 10000, 50000}, {0, 1, 2, 3, 4, 5});
    return t;
  }();
  return t;
}

}  // namespace datatables
