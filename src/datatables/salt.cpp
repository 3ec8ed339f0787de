/*
 * Builds the six salt shaker rows once through the shared accessory helper.
 */
#include "datatables/salt.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& salt() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("salt", "salt", 77, 92, "tipseffect");
    rows::accessories(t, {0, 1000, 3000, 5000, 10000, 20000}, {0, 1, 2, 3, 4, 5});
    // Overrides the offset the helper gave the fifth shaker, so it must come after that call.
    t.list[4]->dY = 3;
    return t;
  }();
  return t;
}

}  // namespace datatables
