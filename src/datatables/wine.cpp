/*
 * Builds the wine catalogue table on the first call and hands out a reference to the same object
 * afterwards.
 */
#include "datatables/wine.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& wine() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("wine", "wine", 39, 63);
    t.servingWidth = 45.5;
    t.servingHeight = 73.5;
    t.matY = 35;
    rows::sideDishes(t, {3, 5, 8, 10, 12, 15}, {0, 800, 2500, 5000, 6500, 10000});
    return t;
  }();
  return t;
}

}  // namespace datatables
