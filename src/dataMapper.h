#pragma once
// Joins the shared catalogue rows with what the store says the player owns. It decorates the rows
// in place (ownership, in-use flag, table-wide sizes) and returns new lists of the same rows.
#include <string>
#include <vector>

#include "datatables/catalog.h"

class dbManager;

namespace dataMapper {

using Rows = std::vector<CatalogRow>;

long long getNumberOfHints(dbManager& store);
void setNumberOfHints(dbManager& store, long long count);
long long getNumberOfExpress(dbManager& store);
void setNumberOfExpress(dbManager& store, long long count);

// All 29 topping rows / all 39 recipe rows, in catalogue order.
Rows getAllIngredients(dbManager& store);
Rows getAllPizzas(dbManager& store);
// Every row of the type's table in catalogue order; with `inUseOnly` only the rows in use get their
// flags refreshed, the others keep what they had. An unknown type gives an empty list.
Rows getItemsByType(dbManager& store, const std::string& type, bool inUseOnly = false);
// The same, by shop price from lowest to highest; rows of equal price keep catalogue order.
Rows getItemsByTypeSortByPrice(dbManager& store, const std::string& type, bool inUseOnly = false);
// The rows of every item in use, of any type.
Rows getInUseItems(dbManager& store);
// The side-dish rows in use: wines, then pasta, then soups.
Rows getAllSides(dbManager& store);
// The topping row a fixed item coupon grants, or nullptr.
CatalogRow getCouponItem(const std::string& code);

}  // namespace dataMapper
