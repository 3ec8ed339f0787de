/*
 * Builds the six pasta rows once, with a serving size equal to the table's own; the first dish
 * unlocks for 0.
 */
#include "datatables/spaghetti.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& spaghetti() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("spaghetti", "pasta", 66, 40.8);
    t.servingWidth = 66;
    t.servingHeight = 40.8;
    t.matY = 90;
    rows::sideDishes(t, {3, 5, 8, 10, 12, 15}, {0, 800, 2500, 5000, 6500, 10000});
    return t;
  }();
  return t;
}

}  // namespace datatables
