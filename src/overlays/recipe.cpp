/*
 * Turns a desk's recipe records into slider pages of cards and leads a purchase through its steps.
 * buyTapped() makes one recipe pending and swaps its buy plate for yes and no, or for the low-cash
 * plate; cancelBuy() swaps it back; confirmBuy() stores the unlock and the new cash, updates the
 * desk and rebuilds the card in place. cards_ finds the card on show by recipe id, and pending_
 * holds at most one id. create() must run first, as it fetches the desk and the cash.
 */
#include "overlays/recipe.h"

#include <algorithm>

#include "config/global.h"
#include "core/i18n.h"
#include "core/utility.h"
#include "dbManager.h"
#include "helpers/buttonhelper.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"
#include "vendors/slider.h"

namespace {

platform::SceneRegistrar<recipe> registration("recipe");

constexpr double kCardW = 100, kCardH = 125;
// Two rows of four: the row formula in create() divides the height for exactly two rows, so a
// larger page would run off the bottom.
constexpr size_t kPerPage = 8;

// A card's small buy plate, `w` wide.
platform::GroupPtr smallButton(const std::string& id, const std::string& label, double x, double y, double w,
                               std::function<void()> onTap) {
  buttonhelper::Plate p{.id = id,
                        .picture = "media/store/ui/buybutton.png",
                        .width = w,
                        .height = 18,
                        .label = label,
                        .fontSize = 11};
  return buttonhelper::plateButton(p, x, y, std::move(onTap));
}

}  // namespace

// Dark grey at 160 over the whole screen, from the building on, swallowing every touch and tap; it
// slides out with the dialog ("slideRight", 300 ms), which is purged.
recipe::recipe()
    : dialogOverlay({.alpha = 160,
                     .name = "recipeDimmer",
                     .r = 30,
                     .g = 30,
                     .b = 30,
                     .swallows = true,
                     .withView = true,
                     .goesFirst = false},
                    {.purge = true, .effect = "slideRight", .ms = 300}) {}

recipe::~recipe() = default;

dbManager& recipe::store() const {
  return *dbManager::shared();
}

void recipe::create(const platform::ValueMap& params) {
  pending_.clear();
  cards_.clear();
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const auto& v = view();
  addDimmer();

  desk_ = params.object<recipeDesk>("iSushiDesk");
  cash_ = store().getTotalCash();
  // A missing desk does not stop the build. The dialog then has no pages, but still gets its close
  // button.
  if (!desk_) platform::logMessage(platform::LogCategory::App, "recipe: no desk to show");

  vendors::slider::init(W);
  // Remembers that this dialog set up the slider, so that destroy() disposes of it once and only
  // after a create().
  sliderMade_ = true;
  v->insert(vendors::slider::getSprite());
  const auto& records = desk_ ? desk_->getSushiData() : std::vector<RecipeRecord>{};
  // 19 records give pages of 8, 8 and 3, the last one a single row. No records give no page.
  for (size_t start = 0; start < records.size(); start += kPerPage) {
    auto page = platform::display::newGroup();
    page->name = "recipePage" + std::to_string(start / kPerPage + 1);
    const size_t n = std::min(kPerPage, records.size() - start);
    for (size_t i = 0; i < n; ++i) {
      // Under four cards stand in one row; else four to a row.
      const double c = static_cast<double>(n < 4 ? i + 1 : i % 4 + 1);
      const double r = static_cast<double>(n < 4 ? 1 : i / 4 + 1);
      // Card centres fall on the odd eighths of the width left inside the margins, and on the odd
      // quarters of the height. With W = 480 the first two columns stand at 78.75 and 186.25, a
      // step of 107.5 for cards 100 wide; with H = 320 the rows stand at 105 and 235, a step of
      // 130 for cards 125 high.
      placeCard(records[start + i], page, (2 * c - 1) * ((W - 50) / 8) + 25,
                (2 * r - 1) * ((H - 60) / 4) + 40);
    }
    vendors::slider::addSlide(page);
  }

  platform::ButtonOptions o;
  o.id = "recipeClose";
  o.defaultFile = "media/game/ui/openbook.png";
  o.width = 44;
  o.height = 33;
  o.onRelease = [this](platform::TouchEvent&) { close(); };
  auto closeBtn = platform::Button::create(o);
  // Measured from the edge of the actual screen, not of the content area, so the button keeps to
  // the visible corner when the two differ.
  closeBtn->x = sc.screenOriginX + sc.actualContentWidth - 28;
  closeBtn->y = sc.screenOriginY + 22;
  v->insert(closeBtn);
}

void recipe::placeCard(const RecipeRecord& r, const platform::GroupPtr& page, double x, double y) {
  auto c = buildCard(r);
  c->x = x;
  c->y = y;
  page->insert(c);
  // Assigning replaces an earlier entry, so after a purchase card() finds the rebuilt card and not
  // the removed one.
  cards_[r.id] = c;
}

// Positions are relative to the card's centre. The top edge is at -62.5, and the name band, 18
// high and centred at -53.5, reaches from there to -44.5. The group has no parent until
// placeCard() inserts it.
platform::GroupPtr recipe::buildCard(const RecipeRecord& r) {
  auto c = platform::display::newGroup();
  c->name = "recipeCard." + r.id;
  auto body = platform::display::newRoundedRect(c, 0, 0, kCardW, kCardH, 6);
  body->setFillColor(255, 248, 232);
  body->strokeWidth = 1.5;
  body->setStrokeColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  // A dark band at the top carries the white name.
  auto band = platform::display::newRoundedRect(c, 0, -kCardH / 2 + 9, kCardW, 18, 6);
  band->setFillColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  auto picture = platform::display::newImage(c, "media/game/sushi/" + r.imgName + ".png", 0, -18, 78, 59);
  picture->name = "recipePicture";
  auto name = platform::display::newText(c, r.name, 0, 0, hoboFont, 10);
  name->setTextColor(255, 255, 255);
  name->setReferencePoint(platform::ReferencePoint::TopLeft);
  name->x = -kCardW / 2 + 5;
  name->y = -kCardH / 2 + 3;
  name->name = "recipeName";
  auto jp = platform::display::newText(c, r.jpName, 0, 15, hoboFont, 10);
  jp->setTextColor(0, 113, 188);
  jp->name = "recipeJpName";

  if (!r.unlocked) {
    // Added after the picture and the names, the veil pales them; the price and the buy plate come
    // later and keep their full colour.
    auto veil = platform::display::newRoundedRect(c, 0, 0, kCardW, kCardH, 6);
    veil->setFillColor(255, 255, 255, 160);
    veil->name = "recipeVeil";
    // The price stands between the Japanese name and the button, so neither hides it.
    auto price = platform::display::newText(c, "€" + std::to_string(r.unlockPrice), 0, 27, hoboFont, 10);
    price->setTextColor(0, 0, 0);
    price->name = "recipePrice";
    const std::string id = r.id;
    c->insert(smallButton("recipeBuy", i18n("BUY"), 0, 44, 60, [this, id] { buyTapped(id); }));
  } else {
    auto row = platform::display::newGroup(c);
    row->name = "recipeIngredients";
    row->y = 40;
    // The picture name doubles as the ingredient list: its parts between underscores name the
    // ingredient pictures.
    const auto names = utility::split(r.imgName, '_');
    const double n = static_cast<double>(names.size()), plus = 7;
    // Three ingredients just fit at full size, (92 - 14) / 3 = 26, and stand at -33, 0 and 33.
    // Four shrink to (92 - 21) / 4 = 17.75 each, so the row never outgrows the card.
    const double box = std::min(26.0, (kCardW - 8 - plus * (n - 1)) / n);
    double x = -(box * n + plus * (n - 1)) / 2 + box / 2;
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) {
        auto p = platform::display::newText(row, "+", x - box / 2 - plus / 2, 0, hoboFont, 10);
        p->setTextColor(0, 0, 0);
      }
      platform::display::newImage(row, "media/game/ingredients/" + names[i] + "_container.png", x, 0, box,
                                  box * 21 / 26);
      x += box + plus;
    }
  }
  return c;
}

platform::GroupPtr recipe::card(const std::string& recipeId) const {
  auto it = cards_.find(recipeId);
  return it == cards_.end() ? nullptr : it->second;
}

// Removes whichever replacement plates the pending card has and shows the buy plate again, which
// was hidden and not removed. pending_ is cleared last because it is the key to the card.
void recipe::cancelBuy() {
  if (pending_.empty()) return;
  if (auto c = card(pending_)) {
    for (const char* name : {"recipeYes", "recipeNo", "recipeLowCash"})
      if (auto o = c->find(name)) o->removeSelf();
    if (auto b = c->find("recipeBuy")) b->isVisible = true;
  }
  pending_.clear();
}

void recipe::buyTapped(const std::string& recipeId) {
  if (isClosing() || !desk_) return;
  // Tapping buy on a second card first restores the one that was pending, so two cards never ask
  // at once.
  cancelBuy();
  auto c = card(recipeId);
  const RecipeRecord* r = desk_->find(recipeId);
  if (!c || !r || r->unlocked) return;
  if (auto b = c->find("recipeBuy")) b->isVisible = false;
  // Set for the low-cash case too, so that the next buyTapped() or cancelBuy() can take that plate
  // away again.
  pending_ = recipeId;
  if (cash_ < r->unlockPrice) {
    c->insert(smallButton("recipeLowCash", i18n("LOW CASH"), 0, 44, 80, [] {}));
    return;
  }
  const std::string id = recipeId;
  // The plates are 44 wide and centred at -25 and 25, so they span -47 to -3 and 3 to 47 and stay
  // inside the card.
  c->insert(smallButton("recipeYes", i18n("yes"), -kCardW / 4, 44, 44, [this, id] { confirmBuy(id); }));
  c->insert(smallButton("recipeNo", i18n("no"), kCardW / 4, 44, 44, [this] { cancelBuy(); }));
}

void recipe::confirmBuy(const std::string& recipeId) {
  // A yes counts only for the recipe still pending. After a purchase pending_ is empty, so a
  // repeated call cannot charge twice.
  if (isClosing() || !desk_ || pending_ != recipeId) return;
  const RecipeRecord* r = desk_->find(recipeId);
  if (!r) return;
  dbManager& db = store();
  // The stored cash, not only the dialog's copy: nothing credited meanwhile is overwritten.
  const long long stored = db.getTotalCash();
  // Cash equal to the price is enough: 500 buys at 500, 499 does not.
  if (stored < r->unlockPrice) {
    // buyTapped() decides by cash_, so the fresh amount has to be in place before it runs.
    cash_ = stored;
    cancelBuy();
    buyTapped(recipeId);  // shows "LOW CASH" in its place
    return;
  }
  db.addFood(recipeId);
  db.saveTotalCash(stored - r->unlockPrice);
  cash_ = stored - r->unlockPrice;
  // The rebuilt card reads the record's unlocked flag, so the desk must be updated before
  // placeCard(). The yes and no plates go with the old card, which is why cancelBuy() is not
  // needed here.
  desk_->setSushiUnlock(recipeId);
  pending_.clear();
  auto old = card(recipeId);
  auto page = old ? old->parent() : nullptr;
  if (!old || !page) return;
  // The place and the page are taken from the old card before it is removed, since the new one
  // goes to the same spot.
  const double x = old->x, y = old->y;
  old->removeSelf();
  placeCard(*r, page, x, y);
}

void recipe::willClose() {
  if (auto c = view() ? view()->find("recipeClose") : nullptr) c->removeSelf();
}

void recipe::destroy() {
  dialogOverlay::destroy();
  // The slider is shared with other screens, so it is disposed of only if this dialog set it up;
  // clearing the flag makes a second destroy() skip it.
  if (sliderMade_) vendors::slider::dispose();
  sliderMade_ = false;
  cards_.clear();
  desk_.reset();
  pending_.clear();
}
