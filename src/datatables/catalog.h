#pragma once
// The shape every catalogue table shares, and lookups across the tables. A row is one shared,
// long-lived object: every holder points at it, and a flag written into it is seen by all.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One catalogue row. Which fields a row declares depends on its kind (accessory, side dish,
// topping, pizza, pack); the rest keep their defaults.
struct CatalogItem {
  std::string itemId;  // "<type>_<n>" (hidden packs "<type>_3_1", "<type>_3_2")
  bool unlocked = false;
  bool inUse = false;

  // Copied in from the table by the mapper.
  std::string type;
  double width = 0;
  double height = 0;
  std::optional<std::string> effectDesc;
  std::optional<double> servingWidth;
  std::optional<double> servingHeight;
  std::optional<double> matY;

  std::string name;        // translated at load; toppings: the short name (a text key)
  std::string desc;        // translated at load
  std::string img;         // shop picture, a path under the resource folder
  std::string imgName;     // toppings, pizzas, side dishes: the short name
  std::string jpName;      // toppings: the Japanese display name
  double price = 0;        // cash a customer pays (toppings, pizzas, side dishes)
  double unlockPrice = 0;  // shop price in cash; packs: US dollars
  double dY = 0;
  std::optional<int> effect;
  std::string usageImg;                     // eating tables and backgrounds
  std::string imgFork, imgSpoon, imgKnife;  // cutlery
  std::string imgStore;                     // napkins
  std::vector<std::string> ingredients;     // pizzas: topping short names
  std::optional<std::string> unlockMethod;  // read by the shop, set by no row

  // Packs.
  std::string displayPrice;  // "inapp_tier<N>"
  std::optional<std::string> displayOriPrice;
  long long value = 0;
  bool hidden = false;
  std::map<std::string, std::string> productIds;  // by platform name: "Android", "iPhone OS"

  // The product identifier under a platform name, or nullptr (no pack, or another platform).
  const std::string* productId(const std::string& platformName) const;
};

using CatalogRow = std::shared_ptr<CatalogItem>;

// What a module datatables::<type>() yields: the rows in shop order and the table-wide fields.
struct CatalogTable {
  std::vector<CatalogRow> list;
  std::string type;
  std::string name;  // translated title
  double width = 0;
  double height = 0;
  std::optional<std::string> effectDesc;
  std::optional<double> servingWidth;
  std::optional<double> servingHeight;
  std::optional<double> matY;

  // The row with that id, or nullptr.
  CatalogRow find(const std::string& itemId) const;
};

// One tab of the shop's category list.
struct ItemTypeEntry {
  std::string id;  // the catalogue type the tab opens
  std::string up;  // icon
  double width = 0;
  double height = 0;
  std::string name;  // translated title
  std::string desc;  // always empty
};

// One coupon: a text code or the number of a daily cash coupon.
struct CouponEntry {
  std::variant<std::string, int> id;
  std::string type;     // "ingredient", "coin" or "fixedcoin"
  std::string itemId;   // "ingredient" coupons
  long long value = 0;  // "coin" and "fixedcoin" coupons
};

struct LanguageEntry {
  std::string id;
  std::string img;
  bool inUse = false;
};

struct LanguagesTable {
  std::vector<LanguageEntry> list;
  double width = 0;
  double height = 0;
};

namespace datatables {

// The table of an item type ("cutlery", "pizza", "coin", ...), loading it on first use; nullptr
// for a name that is no catalogue table.
const CatalogTable* byType(const std::string& type);

// The pack row (cash, hint or express) whose identifier under `platformName` is `productId`.
CatalogRow packByProductId(const std::string& productId, const std::string& platformName);

}  // namespace datatables
