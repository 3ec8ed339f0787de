/*
 * Finds catalogue tables and rows by name or identifier and supplies the builders that fill tables
 * with numbered rows. Lookups hand out the shared row itself, so a change made through a result
 * reaches its table. The builders translate texts as they run, and a builder that takes a table
 * appends to it, relying on what was put there before.
 */
#include "datatables/catalog.h"

#include <map>

#include "config/global.h"
#include "core/i18n.h"
#include "datatables/background.h"
#include "datatables/cheftable.h"
#include "datatables/coin.h"
#include "datatables/cutlery.h"
#include "datatables/express.h"
#include "datatables/glass.h"
#include "datatables/hint.h"
#include "datatables/ingredient.h"
#include "datatables/mat.h"
#include "datatables/napkin.h"
#include "datatables/operationtime.h"
#include "datatables/pepper.h"
#include "datatables/pizza.h"
#include "datatables/plate.h"
#include "datatables/rows.h"
#include "datatables/salt.h"
#include "datatables/soup.h"
#include "datatables/spaghetti.h"
#include "datatables/wine.h"

const std::string* CatalogItem::productId(const std::string& platformName) const {
  auto it = productIds.find(platformName);
  return it == productIds.end() ? nullptr : &it->second;
}

// Scans in list order, so the first row wins if an id occurs twice.
CatalogRow CatalogTable::find(const std::string& itemId) const {
  for (const auto& r : list)
    if (r->itemId == itemId) return r;
  return nullptr;
}

namespace datatables {

const CatalogTable* byType(const std::string& type) {
  using Module = const CatalogTable& (*)();
  // Holds functions rather than tables, so a lookup builds no table but the one asked for.
  static const std::map<std::string, Module> modules = {
      {"ingredient", ingredient},
      {"pizza", pizza},
      {"wine", wine},
      {"spaghetti", spaghetti},
      {"soup", soup},
      {"cheftable", cheftable},
      {"cutlery", cutlery},
      {"plate", plate},
      {"glass", glass},
      {"mat", mat},
      {"salt", salt},
      {"pepper", pepper},
      {"napkin", napkin},
      {"background", background},
      {"operationtime", operationtime},
      {"coin", coin},
      {"hint", hint},
      {"express", express},
  };
  auto it = modules.find(type);
  return it == modules.end() ? nullptr : &it->second();
}

// Builds all three pack tables if need be, then searches cash, hint and express packs in that
// order. A pack without an identifier for the platform is skipped; no match gives a null row.
CatalogRow packByProductId(const std::string& productId, const std::string& platformName) {
  for (const CatalogTable* t : {&coin(), &hint(), &express()})
    for (const auto& r : t->list) {
      const std::string* id = r->productId(platformName);
      if (id && *id == productId) return r;
    }
  return nullptr;
}

namespace rows {

CatalogTable table(const std::string& type, const std::string& titleKey, double width, double height,
                   const char* effectKey) {
  CatalogTable t;
  t.type = type;
  t.name = i18n(titleKey);
  t.width = width;
  t.height = height;
  // Without a key effectDesc stays unset, which differs from an empty text.
  if (effectKey) t.effectDesc = i18n(effectKey);
  return t;
}

// The id has an underscore but the text keys do not: type "soup", n 2 and prefix "soup" give
// soup_2, soup2_name and soup2_desc.
CatalogRow item(const std::string& type, int n, const std::string& textPrefix) {
  auto r = std::make_shared<CatalogItem>();
  r->itemId = type + "_" + std::to_string(n);
  const std::string key = textPrefix + std::to_string(n);
  r->name = i18n(key + "_name");
  r->desc = i18n(key + "_desc");
  return r;
}

// The table's type must be set beforehand, since ids, text keys and picture paths are all formed
// from it. Both arrays are read in row order, so row 1 takes element 0.
void accessories(CatalogTable& t, const std::array<double, 6>& unlockPrices,
                 const std::array<int, 6>& effects) {
  for (int n = 1; n <= 6; ++n) {
    auto r = item(t.type, n, t.type);
    r->img = "media/store/" + t.type + std::to_string(n) + ".png";
    r->unlockPrice = unlockPrices[n - 1];
    r->effect = effects[n - 1];
    t.list.push_back(r);
  }
}

void sideDishes(CatalogTable& t, const std::array<double, 6>& prices,
                const std::array<double, 6>& unlockPrices) {
  for (int n = 1; n <= 6; ++n) {
    auto r = item(t.type, n, t.type);
    r->imgName = t.type + std::to_string(n);
    r->img = "media/store/" + r->imgName + ".png";
    r->price = prices[n - 1];
    r->unlockPrice = unlockPrices[n - 1];
    r->dY = 5;
    t.list.push_back(r);
  }
}

std::string productPrefix(bool iosOfTablet) {
  return iosOfTablet ? "net.quillmarsh.brindosa.hd." : "net.quillmarsh.brindosa.";
}

// Sets no type, name or description. The keys of productIds must equal the platform names passed
// to productId, letter for letter, or the lookup finds nothing.
CatalogRow pack(const std::string& itemId, const std::string& suffix, const std::string& img, double dollars,
                const std::string& tier, long long value) {
  auto r = std::make_shared<CatalogItem>();
  r->itemId = itemId;
  r->img = "media/iap/" + img;
  r->unlockPrice = dollars;
  r->displayPrice = tier;
  r->value = value;
  // Android uses the same prefix on tablets and phones; only the iOS identifier depends on isHD.
  r->productIds["Android"] = productPrefix(false) + suffix;
  r->productIds["iPhone OS"] = productPrefix(isHD) + suffix;  // fixed when the table first loads
  return r;
}

// Call this after the packs are added: it picks rows by position without a bounds check, so the
// table needs at least two and the two offers must come first.
void endOfDayOffers(CatalogTable& t) {
  t.list[0]->hidden = true;
  t.list[1]->hidden = true;
  t.list[1]->displayOriPrice = "inapp_tier5";
}

}  // namespace rows
}  // namespace datatables
