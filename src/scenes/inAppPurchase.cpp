/*
 * Shows one family of packs at a time and hands a tapped pack's product id to the purchase
 * service. create builds the parts that stay, with all three counters at the same place;
 * showFamily then makes one counter visible and builds a new row of cards from that family's
 * catalog table. enter connects the purchase service first, then shows the family named in the
 * parameters and reads the amounts from the store. A finished purchase comes back through the
 * callback given in enter, which thanks the player and refreshes the counters.
 */
#include "scenes/inAppPurchase.h"

#include <cmath>
#include <sstream>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/keys.h"
#include "datatables/catalog.h"
#include "dbManager.h"
#include "helpers/purchaseHelper.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/Screen.h"
#include "platform/util/NumberFormat.h"
#include "platform/widgets/Button.h"
#include "scenes/game.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

// A card picture is 140 wide, so this step leaves a gap of 7 between neighbours.
constexpr double kCardStep = 147;
constexpr double kRowHeight = 282;
constexpr double kRowTop = 60;

platform::SceneRegistrar<inAppPurchase> registration("inAppPurchase");

// The stream's default format drops trailing zeros and keeps six significant digits: 4.99 gives
// "4.99" and 5.0 gives "5".
std::string plainNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

inAppPurchase::inAppPurchase() = default;

inAppPurchase::~inAppPurchase() = default;

dbManager& inAppPurchase::db() const {
  return *dbManager::shared();
}

// The saving in percent against the family's base rate, rounded to the nearest whole number. A
// pack dearer than the base rate gives a negative number, which the caller treats like -1 and
// shows no badge.
int inAppPurchase::discount(const std::string& type, const std::string& itemId, int position, double price,
                            long long value) {
  const auto& k = config::keys();
  const double v = static_cast<double>(value);
  // Both numbers are used as divisors below, or end up in one, so zero and negative amounts stop
  // here.
  if (v <= 0 || price <= 0) return -1;
  if (type == "coin") {
    if (itemId == "coin_1") return -1;
    // Here baseprice is cash per unit of price. If it were 1000, a pack of 5000 cash at 4 would
    // give 100 - 100 x (4000 / 5000) = 20.
    return static_cast<int>(std::lround(100 - 100 * (k.baseprice * price / v)));
  }
  if (type == "express") {
    if (itemId == "express_1") return -1;
    // Compares amount per price. A base of 10 for 1 against a pack of 25 for 2 is 10 / 12.5, so
    // the badge says 20.
    return static_cast<int>(std::lround(100 - 100 * ((k.baseexpress / k.baseexpressprice) / (v / price))));
  }
  if (type == "hint") {
    // Goes by the card's place, not its id, so hiding or reordering hint rows in the catalog
    // changes which cards get a badge.
    if (position > 2) return -1;
    return static_cast<int>(std::lround(100 - 100 * ((k.basehint / k.basehintprice) / (v / price))));
  }
  return -1;
}

platform::GroupPtr inAppPurchase::counter(const std::string& name, const std::string& icon, double x) {
  auto g = platform::display::newGroup();
  g->name = name;
  platform::display::newImage(g, icon, 0, 0, 30, 30);
  auto t = platform::display::newText(g, "0", 18, 0, hoboFont, 22);
  t->name = name + "Text";
  t->setReferencePoint(platform::ReferencePoint::CenterLeft);
  // Set again after the reference point has changed, so that the text's left edge is at 18 and
  // longer numbers grow to the right, away from the icon.
  t->x = 18;
  t->setTextColor(255, 255, 255);
  g->x = x;
  g->y = platform::screen().screenOriginY + 25;
  view()->insert(g);
  return g;
}

void inAppPurchase::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  const double cw = sc.contentWidth, ch = sc.contentHeight;
  auto v = view();
  auto bg = platform::display::newImage(v, "media/iap/iap_bg.png", cw / 2, ch / 2, sc.actualContentWidth,
                                        sc.actualContentHeight);
  bg->name = "iapBackground";

  const char* families[] = {"coin", "express", "hint"};
  for (int i = 0; i < 3; ++i) {
    const std::string family = families[i];
    platform::ButtonOptions o;
    o.id = "familyButton." + family;
    o.defaultFile = "media/iap/family_" + family + ".png";
    o.width = 60;
    o.height = 40;
    o.onRelease = [this, family](platform::TouchEvent&) { showFamily(family); };
    auto b = platform::Button::create(o);
    b->x = sc.screenOriginX + 35 + 65 * i;
    b->y = sc.screenOriginY + 25;
    v->insert(b);
  }

  // One x serves all three counters; they would overlap if showFamily did not hide two of them.
  const double counterX = cw / 2 + 30;
  cashCounter_ = counter("cashCounter", "media/store/ui/coins.png", counterX);
  hintCounter_ = counter("hintCounter", "media/store/ui/hint_icon.png", counterX);
  expressCounter_ = counter("expressCounter", "media/store/ui/express_icon.png", counterX);

  platform::ButtonOptions q;
  q.id = "quitButton";
  q.defaultFile = "media/store/ui/close.png";
  q.width = 30;
  q.height = 30;
  q.onRelease = [this](platform::TouchEvent&) { goBack(); };
  auto quit = platform::Button::create(q);
  quit->x = sc.screenOriginX + sc.actualContentWidth - 25;
  quit->y = sc.screenOriginY + 25;
  v->insert(quit);
}

void inAppPurchase::enter(const platform::ValueMap& params) {
  // The store's answer may come after the scene has gone: the thanks still show.
  auto refresh = guarded([this] {
    if (view()) refreshCounters();
  });
  // The same answer serves every product of the three lists, so it ignores its arguments and
  // rereads all the counters instead of adding an amount itself.
  auto thanks = [refresh](const std::string&, long long) mutable {
    commonFunctions::showToast(commonFunctions::i18n("thankyou"), true);
    refresh();
  };
  purchaseHelper::initStore({{datatables::byType("coin")->list, thanks},
                             {datatables::byType("hint")->list, thanks},
                             {datatables::byType("express")->list, thanks}},
                            db());
  showFamily(params.text("type"));
  refreshCounters();

  listenForBack([this] { goBack(); });
}

void inAppPurchase::exit() {
  removeKeyListeners();
}

// Drops the references to the view's parts. showFamily and refreshCounters test them for null, so
// a late call finds nothing to change.
void inAppPurchase::destroy() {
  removeKeyListeners();
  packRow.reset();
  cashCounter_.reset();
  hintCounter_.reset();
  expressCounter_.reset();
  shownFamily.clear();
}

void inAppPurchase::refreshCounters() {
  auto& store = db();
  auto set = [](const platform::GroupPtr& g, const std::string& name, const std::string& text) {
    if (!g) return;
    if (auto t = std::dynamic_pointer_cast<platform::Text>(g->find(name))) t->setText(text);
  };
  set(cashCounter_, "cashCounterText",
      platform::numbers::withSeparators(static_cast<int64_t>(store.getTotalCash())));
  set(hintCounter_, "hintCounterText", std::to_string(store.getNumberOfHints()));
  set(expressCounter_, "expressCounterText", std::to_string(store.getNumberOfExpress()));
}

void inAppPurchase::showFamily(const std::string& type) {
  // The old row goes before the word is checked, so an unknown word leaves no cards, no visible
  // counter and an empty shownFamily.
  if (packRow) {
    packRow->removeSelf();
    packRow.reset();
  }
  shownFamily.clear();
  if (cashCounter_) cashCounter_->isVisible = type == "coin";
  if (hintCounter_) hintCounter_->isVisible = type == "hint";
  if (expressCounter_) expressCounter_->isVisible = type == "express";
  if (type != "coin" && type != "hint" && type != "express") return;
  shownFamily = type;

  const auto& sc = platform::screen();
  // The table is used without a null check, so each of the three words accepted above must have
  // one in the catalog.
  const CatalogTable* table = datatables::byType(type);
  std::vector<CatalogRow> rows;
  for (const CatalogRow& row : table->list) {
    // The hidden mark counts for cash and hints; express rows are all shown.
    if (type != "express" && row->hidden) continue;
    rows.push_back(row);
  }

  platform::ScrollViewOptions so;
  so.left = sc.screenOriginX;
  so.top = kRowTop;
  so.width = sc.actualContentWidth + 10;
  so.height = kRowHeight;
  // Three cards make 441: their centres are at 73.5, 220.5 and 367.5, and the last one ends at
  // 437.5.
  so.scrollWidth = kCardStep * static_cast<double>(rows.size());
  so.axis = platform::ScrollAxis::Horizontal;
  so.hideBackground = true;
  so.hideScrollBar = type == "coin";
  packRow = platform::ScrollView::create(so);
  packRow->name = "packRow";
  view()->insert(packRow);

  const std::string platformName = platform::currentDevice().platformName;
  const double middle = kRowHeight / 2;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CatalogItem& row = *rows[i];
    const int n = static_cast<int>(i) + 1;
    auto card = platform::display::newGroup();
    card->name = "pack." + row.itemId;
    platform::display::newImage(card, "media/iap/card.png", 0, 0, 140, 200);
    // A table without a size of its own falls back to 140 x 168, drawn at 60 percent as 84 x
    // 100.8.
    const double picW = table->width > 0 ? table->width : 140, picH = table->height > 0 ? table->height : 168;
    platform::display::newImage(card, row.img, 0, -35, picW * 0.6, picH * 0.6);

    const std::string titleText =
        type == "coin" ? "€" + platform::numbers::withSeparators(static_cast<int64_t>(row.value)) : row.name;
    auto title = platform::display::newText(card, titleText, 0, -35 + 53, hoboFont, 20);
    title->name = "packTitle";
    title->setTextColor(0, 41, 76);

    platform::display::newImage(card, "media/iap/buybutton.png", 0, 70, 110, 32);
    auto price = platform::display::newText(card, "USD" + plainNumber(row.unlockPrice), 0, 70, hoboFont, 18);
    price->name = "packPrice";
    price->setTextColor(255, 255, 255);

    const int d = discount(type, row.itemId, n, row.unlockPrice, row.value);
    // A discount of 0 still gets a badge; the negative results do not.
    if (d >= 0) {
      auto badge = platform::display::newGroup();
      badge->name = "packBadge";
      platform::display::newImage(badge, "media/store/ui/badge.png", 0, 0, 44, 44);
      auto bt = platform::display::newText(badge, std::to_string(d) + "%\nOFF", 0, 0, impactFont, 12);
      bt->name = "packBadgeText";
      bt->setTextColor(255, 255, 255);
      badge->x = 50;
      badge->y = -80;
      badge->rotation = 20;
      card->insert(badge);
    }

    const std::string* id = row.productId(platformName);
    // Copied, because the listener outlives this call. A pack with no product for this platform
    // keeps an empty id: its card is shown, but a tap buys nothing.
    const std::string productId = id ? *id : "";
    card->addTapListener([productId](platform::TapEvent&) {
      if (!productId.empty()) purchaseHelper::purchase(productId);
      return true;
    });
    card->x = kCardStep * n - 73.5;
    card->y = middle;
    packRow->insert(card);
  }
}

void inAppPurchase::goBack() {
  const std::string previous = scenes().getPrevious();
  // Set before the scene change, so that the day finds the key when it is shown again. With no
  // previous scene the store stays open.
  if (previous == "game") scenes().state().set(game::kResumeGame, true);
  if (!previous.empty()) scenes().gotoScene(previous, "slideRight", 300);
}
