/*
 * Copies the pizza rows into records for the recipe dialog, with both names, the picture name and
 * the cash price worked out once at construction. The records are a snapshot, so an unlock has to
 * be written to the record and to the shared catalogue row.
 */
#include "datas/recipeDesk.h"

#include <cmath>

#include "core/i18n.h"
#include "dataMapper.h"
#include "datatables/pizza.h"
#include "i18n/translate.h"

namespace {

// A missing key, a missing Japanese entry and an empty one all fall back to the key itself.
std::string japanese(const std::string& key) {
  const auto& table = translate::table();
  auto row = table.find(key);
  if (row == table.end()) return key;
  auto ja = row->second.find("ja");
  return ja == row->second.end() || ja->second.empty() ? key : ja->second;
}

}  // namespace

recipeDesk::recipeDesk(dbManager& store) {
  for (const auto& row : dataMapper::getAllPizzas(store)) {
    RecipeRecord r;
    r.id = row->itemId;
    r.name = i18n(row->imgName);
    r.jpName = japanese(row->imgName);
    r.imgName = pictureName(row->ingredients);
    // Rounds because a product such as 4.35 * 100 can land just below 435 and would be cut to 434.
    r.unlockPrice = std::llround(row->price * 100);
    r.unlocked = row->unlocked;
    records_.push_back(std::move(r));
  }
}

std::string recipeDesk::pictureName(const std::vector<std::string>& toppings) {
  std::string joined;
  for (const auto& t : toppings) joined += (joined.empty() ? "" : "_") + t;
  return joined.empty() ? "cheese" : joined;
}

void recipeDesk::setSushiUnlock(const std::string& recipeId) {
  for (auto& r : records_) {
    if (r.id != recipeId) continue;
    r.unlocked = true;
    if (auto row = datatables::pizza().find(recipeId)) row->unlocked = true;
  }
}

// The pointer leads into records_, so it holds only while that vector is neither resized nor
// destroyed.
const RecipeRecord* recipeDesk::find(const std::string& recipeId) const {
  for (const auto& r : records_)
    if (r.id == recipeId) return &r;
  return nullptr;
}
