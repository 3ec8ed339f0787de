/*
 * Draws a family of packs at random, picks one pack by how often that family was offered, and
 * builds the offer around it. Buying only starts a purchase; the dialog closes later, when the
 * store reports a credit through the callback registered first in create. The chosen pack is kept
 * until the view is destroyed and is what the buy button acts on.
 */
#include "overlays/discountOverlay.h"

#include "config/global.h"
#include "core/i18n.h"
#include "datatables/coin.h"
#include "datatables/hint.h"
#include "dbManager.h"
#include "helpers/purchaseHelper.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/Screen.h"
#include "platform/util/NumberFormat.h"
#include "platform/util/Random.h"
#include "platform/widgets/Button.h"

namespace {

platform::SceneRegistrar<discountOverlay> registration("overlays.discountOverlay");

// Replaces the first "%s" only: "Get %s hints" with "25" gives "Get 25 hints". A pattern without
// the mark comes back unchanged.
std::string fill(std::string pattern, const std::string& value) {
  const auto at = pattern.find("%s");
  if (at != std::string::npos) pattern.replace(at, 2, value);
  return pattern;
}

// Makes a centred black label and returns it, so callers can recolour it or measure it.
platform::TextPtr text(const platform::GroupPtr& parent, const std::string& name, const std::string& s,
                       double x, double y, double size, double width = 0) {
  platform::TextOptions o;
  o.text = s;
  o.font = hoboFont;
  o.fontSize = size;
  o.width = width;
  o.align = platform::TextAlign::Center;
  auto t = platform::display::newText(parent, o, x, y);
  t->name = name;
  t->setTextColor(0, 0, 0);
  return t;
}

}  // namespace

// The dark layer swallows every touch; closing, 10 ms later it goes and the offer zooms out.
discountOverlay::discountOverlay()
    : dialogOverlay({.alpha = 190, .name = "offerDarkLayer", .swallows = true},
                    {.delayMs = 10, .effect = "zoomOutIn", .ms = 200}) {}

std::string discountOverlay::platformName() {
  const std::string& name = platform::currentDevice().platformName;
  // A desktop run has no product identifiers of its own here, so it borrows the Android ones.
  return name == "Mac OS X" ? "Android" : name;
}

CatalogRow discountOverlay::packFor(const CatalogTable& family, long long popupCount,
                                    const std::string& platformName) {
  // "popup" is also part of "popup.promo", so below a count of 3 the first match in list order
  // wins; the normal pack's row has to stand before the promotional one.
  const std::string pattern = popupCount >= 3 ? "popup.promo" : "popup";
  for (const auto& row : family.list) {
    // Empty rows and rows without an identifier for this platform are passed over. If nothing
    // matches, the result is null and the caller has to cope.
    const std::string* id = row ? row->productId(platformName) : nullptr;
    if (id && id->find(pattern) != std::string::npos) return row;
  }
  return nullptr;
}

void discountOverlay::create(const platform::ValueMap&) {
  dbManager& store = *dbManager::shared();

  // 1. A credit of one of these packs while the offer shows closes it.
  auto credited = guarded([this](const std::string&, long long) {
    // A credit can arrive after the view is gone, and then there is nothing to close.
    if (view()) close();
  });
  // Both families get the same callback, as the family is not drawn yet and a credit of either one
  // closes the offer.
  purchaseHelper::initStore({{datatables::coin().list, credited}, {datatables::hint().list, credited}},
                            store);

  // 2. The family, with equal chance.
  const bool hints = platform::Random::integer(1, 2) == 1;
  family_ = hints ? "hint" : "coin";

  // 3. The frame.
  const auto& sc = platform::screen();
  const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;
  const auto& v = view();
  // The frame reaches 30 above the title's middle, so the title stands on the frame's own bar.
  platform::display::newImage(v, "media/iap/offer_frame.png", cx, cy - 10, 440, 280)->name = "offerFrame";
  text(v, "offerTitle", i18n("enhance"), cx, cy - 120, 20);
  platform::ButtonOptions c;
  c.id = "offerClose";
  c.defaultFile = "media/store/ui/close.png";
  c.width = c.height = 30;
  c.onRelease = [this](platform::TouchEvent&) { close(); };
  auto closeBtn = platform::Button::create(c);
  // Half the frame's width of 440 is 220; stepping back 22 keeps the 30-wide button, which reaches
  // 15 from its middle, inside the edge.
  closeBtn->x = cx + 220 - 22;  // the title bar's right end
  closeBtn->y = cy - 120;
  v->insert(closeBtn);

  // 4. The pack by the family's popup count, and one more showing counted.
  const CatalogTable& table = hints ? datatables::hint() : datatables::coin();
  // Read before the count is raised: showings one to three see 0, 1 and 2 and get the normal pack,
  // the fourth sees 3 and gets the promotion.
  const long long count = hints ? store.getHintPopupCount() : store.getCoinPopupCount();
  pack_ = packFor(table, count, platformName());
  if (hints)
    store.incrementHintPopupCount();
  else
    store.incrementCoinPopupCount();
  // The showing has been counted by now even if there is no pack. The frame, title and close
  // button already stand, so the dialog can still be closed.
  if (!pack_) {
    platform::logMessage(platform::LogCategory::App, "discountOverlay: no %s offer for %s", family_.c_str(),
                         platformName().c_str());
    return;
  }
  // The row's own normal price decides the promotional look, not the popup count, so the layout
  // always fits the pack found.
  const bool promo = pack_->displayOriPrice.has_value();

  const double pictureY = cy + 5;
  platform::display::newImage(v, pack_->img, cx, pictureY, 75, 90)->name = "offerPicture";

  // 5. The buy plate with the price (and the struck normal price of a promotion).
  const double buyY = pictureY + 80;
  platform::ButtonOptions b;
  b.id = "offerBuy";
  b.defaultFile = "media/iap/offer_buy.png";
  b.width = 150;
  b.height = 60;
  b.onRelease = [this](platform::TouchEvent&) { buy(); };
  auto buyBtn = platform::Button::create(b);
  buyBtn->x = cx;
  buyBtn->y = buyY;
  v->insert(buyBtn);
  // The labels are added after the button so that they are drawn on top of its plate.
  text(v, "offerPrice", i18n(pack_->displayPrice), cx, buyY - 4, 26)->setTextColor(255, 255, 255);
  text(v, "offerBuyText", i18n("buy"), cx, buyY + 18, 15)->setTextColor(255, 255, 255);
  if (promo) {
    auto ori = text(v, "offerOriPrice", i18n(*pack_->displayOriPrice), cx - 58, buyY - 22, 14);
    const double w = ori->width(), h = ori->height();
    // The strike rises from the label's bottom left to its top right, since y grows downwards. For
    // a 40 x 16 label it runs from (-20, +8) to (+20, -8) around the label's position.
    auto strike =
        platform::Line::create({{ori->x - w / 2, ori->y + h / 2}, {ori->x + w / 2, ori->y - h / 2}});
    strike->name = "offerStrike";
    strike->strokeWidth = 2;
    strike->setStrokeColor(0, 0, 0);
    v->insert(strike);
    text(v, "offerSpecial", i18n("specialoffer"), cx, buyY + 50, 13)->setTextColor(255, 100, 100);
  }

  // 6. The amount, right of the centre.
  const std::string amount =
      hints ? fill(i18n("getnhints"), std::to_string(pack_->value))
            : fill(i18n("getncoins"), platform::numbers::withSeparators(static_cast<int64_t>(pack_->value)));
  text(v, "offerAmount", amount, cx + 160, cy, 24, 100);
  // 7. The side text, left of the centre.
  text(v, "offerSide", i18n(promo ? "specialoffer" : "gotstucked"), cx - 160, cy, 25, 90);
}

void discountOverlay::buy() {
  // The pack is null when none was found and after destroy, so a press then does nothing. The
  // dialog stays open after a purchase starts, so it can be tried again.
  if (isClosing() || !pack_) return;
  const std::string* id = pack_->productId(platformName());
  if (id) purchaseHelper::purchase(*id);
}

void discountOverlay::destroy() {
  dialogOverlay::destroy();
  pack_.reset();
}
