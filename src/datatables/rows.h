#pragma once
// Helpers the catalogue modules build their rows with (not for use outside src/datatables).
#include <array>
#include <string>

#include "datatables/catalog.h"

namespace datatables::rows {

// A table with its translated title and, when `effectKey` is given, its effect description.
CatalogTable table(const std::string& type, const std::string& titleKey, double width, double height,
                   const char* effectKey = nullptr);

// A row "<type>_<n>" with its texts looked up from "<textPrefix><n>_name" and "..._desc".
CatalogRow item(const std::string& type, int n, const std::string& textPrefix);

// The six rows of a restaurant accessory: picture "media/store/<type><n>.png", dY 0.
void accessories(CatalogTable& t, const std::array<double, 6>& unlockPrices,
                 const std::array<int, 6>& effects);

// The six rows of a side dish: short name "<type><n>", picture "media/store/<type><n>.png", dY 5.
void sideDishes(CatalogTable& t, const std::array<double, 6>& prices,
                const std::array<double, 6>& unlockPrices);

// "net.quillmarsh.brindosa." with "hd." after it for the tablet edition's iOS identifiers.
std::string productPrefix(bool iosOfTablet);

// A pack row: picture, prices, value, and its identifiers under "Android" and "iPhone OS".
CatalogRow pack(const std::string& itemId, const std::string& suffix, const std::string& img, double dollars,
                const std::string& tier, long long value);

// Marks a pack table's first two rows as the end-of-day offers the shop does not list: the offer
// at full price, then the promotion shown against the full tier-5 price.
void endOfDayOffers(CatalogTable& t);

}  // namespace datatables::rows
