/*
 * Joins catalogue rows with the player's stored items by itemId. The rows are shared objects, so a
 * query writes into the catalogue itself and other holders of the same row see the change.
 * Whole-table queries go through decorate, while the in-use, side and coupon queries start from a
 * list of entries and find each row in the table of its type. The hint and express counters pass
 * straight through to the store.
 */
#include "dataMapper.h"

#include <algorithm>

#include "datatables/coupons.h"
#include "datatables/ingredient.h"
#include "datatables/pizza.h"
#include "dbManager.h"

namespace dataMapper {
namespace {

void copySize(const CatalogTable& t, CatalogItem& r) {
  r.width = t.width;
  r.height = t.height;
  r.type = t.type;
}

// Every row of the table in catalogue order; the rows the store holds take its flags.
Rows decorate(const CatalogTable& t, const std::vector<OwnedItem>& owned, bool withEffect) {
  Rows out;
  out.reserve(t.list.size());
  for (const auto& row : t.list) {
    // A row the store does not return keeps the flags of earlier calls; nothing is reset to false
    // here.
    for (const auto& o : owned)
      if (o.itemId == row->itemId) {
        row->unlocked = true;
        row->inUse = o.inUse;
        break;
      }
    copySize(t, *row);
    if (withEffect) row->effectDesc = t.effectDesc;
    out.push_back(row);
  }
  return out;
}

}  // namespace

long long getNumberOfHints(dbManager& store) {
  return store.getNumberOfHints();
}
void setNumberOfHints(dbManager& store, long long count) {
  store.setNumberOfHints(count);
}
long long getNumberOfExpress(dbManager& store) {
  return store.getNumberOfExpress();
}
void setNumberOfExpress(dbManager& store, long long count) {
  store.setNumberOfExpress(count);
}

Rows getAllIngredients(dbManager& store) {
  return decorate(datatables::ingredient(), store.getAllIngredients(), false);
}

Rows getAllPizzas(dbManager& store) {
  return decorate(datatables::pizza(), store.getAllPizzas(), false);
}

Rows getItemsByType(dbManager& store, const std::string& type, bool inUseOnly) {
  const CatalogTable* t = datatables::byType(type);
  if (!t) return {};
  return decorate(*t, store.getItemsByType(type, inUseOnly), true);
}

Rows getItemsByTypeSortByPrice(dbManager& store, const std::string& type, bool inUseOnly) {
  Rows rows = getItemsByType(store, type, inUseOnly);
  // The vector holds handles to the rows, so sorting it leaves the catalogue's own order alone.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CatalogRow& a, const CatalogRow& b) { return a->unlockPrice < b->unlockPrice; });
  return rows;
}

Rows getInUseItems(dbManager& store) {
  Rows out;
  for (const auto& o : store.getInUseItems()) {
    const CatalogTable* t = datatables::byType(o.type);
    // A stored item with an unknown type or id is skipped, so the result can be shorter than the
    // store's list.
    if (!t) continue;
    CatalogRow row = t->find(o.itemId);
    if (!row) continue;
    row->inUse = true;
    row->unlocked = true;
    copySize(*t, *row);
    row->effectDesc = t->effectDesc;
    out.push_back(row);
  }
  return out;
}

Rows getAllSides(dbManager& store) {
  Rows out;
  for (const auto& s : store.getAllSides()) {
    const CatalogTable* t = datatables::byType(s.type);
    if (!t) continue;
    CatalogRow row = t->find(s.itemId);
    if (!row) continue;
    row->unlocked = true;  // inUse is left as the last writer set it
    copySize(*t, *row);
    // Serving size and mat position belong to the whole table and are copied so that they can be
    // read from the row.
    row->servingWidth = t->servingWidth;
    row->servingHeight = t->servingHeight;
    row->matY = t->matY;
    out.push_back(row);
  }
  return out;
}

CatalogRow getCouponItem(const std::string& code) {
  for (const auto& c : datatables::coupons()) {
    // The id is a variant; an entry holding something other than a string cannot match a text code
    // and is passed over.
    const std::string* id = std::get_if<std::string>(&c.id);
    if (!id || *id != code) continue;
    const CatalogTable* t = datatables::byType(c.type);
    if (!t) return nullptr;
    CatalogRow row = t->find(c.itemId);
    if (!row) return nullptr;
    // Ownership flags stay untouched: finding a coupon's item does not unlock it.
    row->width = t->width;
    row->height = t->height;
    return row;
  }
  return nullptr;
}

}  // namespace dataMapper
