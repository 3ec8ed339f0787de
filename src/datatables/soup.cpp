/*
 * Builds the six soup rows once, with a serving size equal to the table's own; the first soup
 * already costs 300 to unlock.
 */
#include "datatables/soup.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& soup() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("soup", "soup", 60, 52.8);
    t.servingWidth = 60;
    t.servingHeight = 52.8;
    t.matY = 140;
    rows::sideDishes(t, {2, 5, 10, 12, 15, 20}, {300, 1000, 4500, 7000, 15000, 20000});
    return t;
  }();
  return t;
}

}  // namespace datatables
