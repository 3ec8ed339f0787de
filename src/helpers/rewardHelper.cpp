#include "helpers/rewardHelper.h"

#include "dataMapper.h"
#include "dbManager.h"

namespace rewardHelper {
namespace {

// Keeps the cheaper of `best` and the qualifying rows of `rows`; a later row must be strictly
// cheaper to win.
void cheapest(const dataMapper::Rows& rows, CatalogRow& best) {
  for (const auto& r : rows) {
    if (r->unlockPrice == 0 || r->unlocked || r->unlockMethod) continue;
    if (!best || r->unlockPrice < best->unlockPrice) best = r;
  }
}

}  // namespace

CatalogRow getCheapItem(dbManager& store) {
  static const char* const kTypes[] = {"wine",    "spaghetti", "soup",   "glass", "plate",  "cheftable",
                                       "cutlery", "salt",      "pepper", "mat",   "napkin", "background"};
  CatalogRow best;
  for (const char* type : kTypes) cheapest(dataMapper::getItemsByType(store, type), best);
  return best;
}

CatalogRow getCheapIngredient(dbManager& store) {
  CatalogRow best;
  cheapest(dataMapper::getAllIngredients(store), best);
  return best;
}

}  // namespace rewardHelper
