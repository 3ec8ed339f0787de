#pragma once
// One card of the upgrade shop's pages: a framed tile with an item's picture, its price and a mark
// of its state (for sale, owned and in use, owned and out of use). The card holds the shared
// catalogue row it shows and is the one place through which the shop changes an item's use: it
// writes the store's in-use flag and the row's `inUse` together.
//
// Display names: the card's view "card.<itemId>", its price "priceText", tick "inUseTick",
// ribbon "buyBanner", padlock "lock".
#include <functional>
#include <memory>
#include <string>

#include "datatables/catalog.h"
#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"

class dbManager;

class ICard : public std::enable_shared_from_this<ICard> {
 public:
  using TapCallback = std::function<void(const std::shared_ptr<ICard>&)>;

  // Builds the card for a catalogue row; a tap on its view hands the card to `tapCallback`.
  static std::shared_ptr<ICard> create(const CatalogRow& item, TapCallback tapCallback);

  // "price", "lock", "notUse", "inUse", "coin", "hint", "express".
  void setState(const std::string& state);
  // Puts the item in use or out of use in the store and on the card; nothing for a row not owned
  // or one already so.
  void setInUse(bool flag, dbManager& db);
  // What a tap on the view does.
  void tap();

  // The discount line of a cash pack: "-<d>%" and the text of "OFF", or the text of "nodiscount"
  // for a pack at the base rate.
  static std::string discountText(const CatalogItem& pack);

  // The picture's scale for a row of that type and size.
  static double pictureScale(const std::string& type, double w, double h);

  platform::GroupPtr view;
  std::string currentState = "price";
  CatalogRow item;
  TapCallback tapCallback;
  platform::TextPtr priceText;
  platform::ImagePtr inUseTick;
  platform::ImagePtr buyBanner;
  platform::ImagePtr lock;
  platform::DisplayObjectPtr centerBanner;
  platform::TextPtr bannerValueText, bannerDiscountText;

 private:
  void build();
};

using ICardPtr = std::shared_ptr<ICard>;
