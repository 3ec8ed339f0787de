/*
 * Builds a shop tile from display objects and switches its look between named states. Creation
 * stores the row and the callback first, then builds the view and ends by choosing a first state
 * from the row's type, flags and price. The state switch adds and drops the ribbon, padlock and
 * coin banner on demand; it also writes the shared row's `inUse`, so it changes data as well as
 * looks. A change of use goes to the store first and then through that same switch.
 */
#include "datas/ICard.h"

#include "config/global.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "platform/display/Display.h"
#include "platform/display/Shapes.h"
#include "platform/util/NumberFormat.h"

namespace {

bool isPack(const std::string& type) {
  return type == "coin" || type == "hint" || type == "express";
}

}  // namespace

// The longer side decides the scale: 100 x 80 gives 50 / 100 = 0.5 and is drawn as 50 x 40.
double ICard::pictureScale(const std::string& type, double w, double h) {
  double s = 1;
  if (w > h && w > 50)
    s = 50 / w;
  else if (h > w && h > 45)
    s = 50 / h;
  else if (h > 50)
    s = 50 / h;
  // These types replace the first result with one aimed at 90: a 180 x 90 background gets 0.5, and
  // a 60 x 40 one is enlarged by 1.5.
  if (type == "background" || type == "operationtime") {
    if (w > h && w > 50)
      s = 90 / w;
    else if (h > w && h > 50)
      s = 90 / h;
    else if (h > 90)
      s = 90 / h;
  }
  // Fits the width alone, whatever the height; the test on w avoids dividing by zero.
  if (type == "cheftable" && w > 0) s = 90 / w;
  return s;
}

std::string ICard::discountText(const CatalogItem& pack) {
  // Also keeps a zero value out of the division below. A pack of 25000 at price 1 gives 100 - 100
  // * 20000 / 25000 = 20.
  if (pack.value <= 0) return "";
  // 20000 is the cash one unit of real money buys at the base rate.
  const double d = 100 - 100 * (20000 * pack.unlockPrice / static_cast<double>(pack.value));
  const std::string rounded = platform::numbers::withSeparators(d, 0);
  if (rounded == "1") return i18n("nodiscount");
  return "-" + rounded + "%" + i18n("OFF");
}

std::shared_ptr<ICard> ICard::create(const CatalogRow& item, TapCallback tapCallback) {
  auto card = std::make_shared<ICard>();
  card->item = item;
  card->tapCallback = std::move(tapCallback);
  // Must run once a shared_ptr owns the card, because it takes weak_from_this(), and after the row
  // is set, because it reads it.
  card->build();
  return card;
}

void ICard::build() {
  view = platform::display::newGroup();
  view->name = "card." + item->itemId;
  auto bg = platform::display::newRect(view, 0, 0, 90, 77);
  bg->setFillColor(233, 233, 233);

  const std::string& type = item->type;
  const double s = pictureScale(type, item->width, item->height);
  const double w = item->width * s, h = item->height * s;
  if (type == "ingredient") {
    platform::display::newImage(view, "media/store/" + item->imgName + ".png", 0, 10, w, h);
  } else if (type == "napkin") {
    platform::display::newImage(view, item->imgStore, 0, 0, w, h);
  } else if (type == "hint" || type == "express") {
    platform::display::newImage(view, item->img, -20, 0, w, h);
    platform::display::newEmbossedText(view, "x " + std::to_string(item->value), 15, 0, hoboFont, 18);
  } else {
    platform::display::newImage(view, item->img, 0, item->dY, w, h);
  }
  platform::display::newImage(view, "media/store/ui/card.png", 0, 0, 97, 83);

  const std::string price =
      isPack(type) ? i18n(item->displayPrice)
                   : "€" + platform::numbers::withSeparators(static_cast<int64_t>(item->unlockPrice));
  priceText = platform::display::newEmbossedText(view, price, 0, 0, hoboFont, 14);
  priceText->name = "priceText";
  priceText->setReferencePoint(platform::ReferencePoint::TopRight);
  priceText->x = 43;
  priceText->y = -40;

  inUseTick = platform::display::newImage(view, "media/store/ui/tick.png", 35, 30, 19, 16);
  inUseTick->name = "inUseTick";
  inUseTick->isVisible = false;

  // The first state is set only now because setState uses priceText and inUseTick without a null
  // test.
  if (isPack(type)) {
    setState(type);
  } else if (type == "ingredient" || type == "operationtime") {
    // For these two types `unlocked` alone means owned; a price of 0 does not count as it does
    // below.
    setState(item->unlocked ? (item->inUse ? "inUse" : "notUse") : "price");
  } else if (item->inUse) {
    setState("inUse");
  } else if (item->unlockPrice == 0 || item->unlocked) {
    setState("notUse");
  } else {
    setState("price");
  }

  // The card owns the view that carries this listener, so a strong reference here would keep both
  // alive for good.
  std::weak_ptr<ICard> self = weak_from_this();
  view->isHitTestable = true;
  view->addTapListener([self](platform::TapEvent&) {
    if (auto c = self.lock()) c->tap();
    return true;
  });
}

void ICard::setState(const std::string& state) {
  // Taking a decoration off the view and clearing its pointer go together, since the null tests
  // below decide whether to create a new one.
  auto dropDecorations = [this] {
    if (buyBanner) buyBanner->removeSelf();
    buyBanner.reset();
    if (lock) lock->removeSelf();
    lock.reset();
  };
  if (state == "price") {
    priceText->setTextColor(0, 0, 0);
    priceText->alpha = 1;
    if (!buyBanner) {
      buyBanner = platform::display::newImage(view, "media/store/ui/ribbon.png", 25, 20, 48, 42);
      buyBanner->name = "buyBanner";
    }
  } else if (state == "lock") {
    if (!lock) {
      lock = platform::display::newImage(view, "media/store/ui/padlock.png", 0, 0, 30, 34);
      lock->name = "lock";
    }
  } else if (state == "notUse") {
    priceText->alpha = 0;
    inUseTick->isVisible = false;
    dropDecorations();
    item->inUse = false;
  } else if (state == "inUse") {
    priceText->setTextColor(30, 30, 30);
    priceText->alpha = 1;
    inUseTick->isVisible = true;
    dropDecorations();
    item->inUse = true;
  } else if (state == "coin") {
    priceText->setTextColor(0, 0, 0);
    // Made once per card, so setting "coin" again neither stacks banners nor refreshes their
    // texts.
    if (!centerBanner) {
      auto banner = platform::display::newRect(view, 0, 25, 94, 24);
      banner->setFillColor(255, 236, 150);
      centerBanner = banner;
      bannerValueText = platform::display::newText(
          view, "€" + platform::numbers::withSeparators(static_cast<int64_t>(item->value)), 0, 20, hoboFont,
          14);
      bannerValueText->setTextColor(0, 0, 0);
      bannerValueText->name = "bannerValueText";
      bannerDiscountText = platform::display::newText(view, discountText(*item), 0, 32, hoboFont, 10);
      bannerDiscountText->setTextColor(220, 0, 0);
      bannerDiscountText->name = "bannerDiscountText";
    }
  }
  // The two pack states without a look of their own leave currentState as it was, "price" on a new
  // card.
  if (state != "hint" && state != "express") currentState = state;
}

void ICard::setInUse(bool flag, dbManager& db) {
  if (item->inUse == flag) return;
  if (!item->unlocked) return;
  // The store is written here and the row's `inUse` inside setState, so calling setState alone
  // would leave the store behind.
  db.setUseItem(item->itemId, flag);
  setState(flag ? "inUse" : "notUse");
}

void ICard::tap() {
  if (tapCallback) tapCallback(shared_from_this());
}
