/*
 * Builds the six mat rows once through the shared accessory helper, pairing prices and effects by
 * position.
 */
#include "datatables/mat.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& mat() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("mat", "mat", 260, 92, "tipseffect");
    rows::accessories(t, {0, 500, 2500, 5000, 10000, 50000}, {0, 1, 2, 3, 4, 5});
    return t;
  }();
  return t;
}

}  // namespace datatables
