#pragma once
// The overlay "overlays.discountOverlay": the end-of-day offer of one hidden real-money pack,
// 25 hints or 200,000 cash, the family drawn at random each time. The first three offers of a
// family sell its "popup" pack at the normal tier; from the fourth on, the "popup.promo" pack at
// a lower tier with the normal price struck through. Every showing raises the family's popup
// count. It buys through the purchase service and closes after a credit or on its close button;
// a dark layer under it keeps the end of day below out of reach.
//
// Display names: "offerFrame", "offerTitle", "offerClose", "offerPicture", "offerBuy" (the buy
// plate), "offerPrice", "offerOriPrice" and "offerStrike" (promotion only), "offerBuyText",
// "offerSpecial" (promotion only, under the plate), "offerAmount", "offerSide", and from the entry
// on "offerDarkLayer".
#include <memory>
#include <string>

#include "datatables/catalog.h"
#include "overlays/dialogOverlay.h"

class dbManager;

class discountOverlay : public dialogOverlay {
 public:
  discountOverlay();
  void create(const platform::ValueMap& params) override;
  void destroy() override;

  // The platform name the offer's product identifiers are read under ("Mac OS X" reads as
  // "Android").
  static std::string platformName();
  // The family's pack for a popup count: the first row whose identifier contains "popup.promo"
  // from a count of 3 on, else "popup".
  static CatalogRow packFor(const CatalogTable& family, long long popupCount,
                            const std::string& platformName);

  // The drawn family, "hint" or "coin", and the pack on offer.
  const std::string& family() const { return family_; }
  const CatalogRow& pack() const { return pack_; }

 private:
  void buy();

  std::string family_;
  CatalogRow pack_;
};
