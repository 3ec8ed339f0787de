/*
 * Builds the six glass rows once through the shared accessory helper, with unlock prices and
 * effects matched by position.
 */
#include "datatables/glass.h"

#include "datatables/rows.h"

namespace datatables {

const CatalogTable& glass() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("glass", "glass", 34, 47, "tipseffect");
    rows::accessories(t, {0, 500, 2500, 5000, 10000, 50000}, {0, 1, 2, 3, 4, 5});
    return t;
  }();
  return t;
}

}  // namespace datatables
