/*
 * Builds the item dialog from the card it is given and turns the player's choice into one answer
 * for the shop. create picks the texts, the picture and the buttons from the item's state; confirm
 * and getCoin leave the answer, and the base class handles closing. The card is held from create
 * to destroy, since confirm needs it after the dialog is built.
 */
#include "overlays/confirmBuyOverlay.h"

#include <algorithm>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "overlays/shopDialog.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/Timer.h"
#include "platform/util/NumberFormat.h"
#include "platform/widgets/Button.h"
#include "shopRules.h"

namespace {

// A static object, so the class is registered under this name during program start, before a scene
// can ask for it.
platform::SceneRegistrar<confirmBuyOverlay> registration("overlays.confirmBuyOverlay");

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

}  // namespace

// Closing (also after an answer): 10 ms later the dimmer goes and the dialog is hidden, without an
// effect.
confirmBuyOverlay::confirmBuyOverlay() : dialogOverlay(shopDialog::dimmer(), {.delayMs = 10}) {}

void confirmBuyOverlay::create(const platform::ValueMap& params) {
  iCard = params.object<ICard>("iCard");
  if (!iCard || !iCard->item) {
    platform::logMessage(platform::LogCategory::App, "confirmBuyOverlay: no card to show");
    return;
  }
  // Whether the cash suffices is the caller's finding; it is not worked out again here.
  const bool isEnoughCash = params.flag("isEnoughCash");
  const auto& item = *iCard->item;
  const auto& sc = platform::screen();
  const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;
  const auto& v = view();
  const bool japan = config::settings().japan_version;

  addPanel("popout");

  // An item without a name shows no description or effect either, since both are built inside this
  // branch.
  if (!item.name.empty()) {
    // The Japanese edition uses the item's own jpName, falling back to name; other editions
    // translate name.
    std::string title = japan ? (item.jpName.empty() ? item.name : item.jpName) : i18n(item.name);
    auto t = platform::display::newText(v, title, cx, cy - 80, hoboFont, 18);
    t->setTextColor(0, 0, 0);
    t->name = "itemTitle";
    // The effect's top edge when there is no description. Otherwise it moves below it: a
    // description 36 high puts it at cy - 30 + 36 + 10 = cy + 16.
    double nextTop = cy - 40;
    if (!item.desc.empty()) {
      platform::TextOptions o;
      o.text = item.desc;
      o.font = hoboFont;
      o.fontSize = 15;
      o.width = 150;
      desc = platform::display::newText(v, o, 0, 0);
      desc->setTextColor(110, 110, 110);
      // Set before x and y, so that these mean the top left corner and wrapped lines grow
      // downwards.
      desc->setReferencePoint(platform::ReferencePoint::TopLeft);
      desc->x = cx - 15;
      desc->y = cy - 30;
      desc->name = "itemDesc";
      nextTop = desc->y + desc->contentHeight() + 10;
    }
    if (item.effectDesc && !item.effectDesc->empty()) {
      platform::TextOptions o;
      o.text = *item.effectDesc;
      o.font = hoboFont;
      o.fontSize = 15;
      o.width = 150;
      effectDesc = platform::display::newText(v, o, 0, 0);
      effectDesc->setTextColor(110, 110, 110);
      effectDesc->setReferencePoint(platform::ReferencePoint::TopLeft);
      effectDesc->x = cx - 15;
      effectDesc->y = nextTop;
      effectDesc->name = "itemEffect";
    }
  }

  // The picture.
  if (item.type == "ingredient") {
    platform::display::newImage(v, "media/game/ingredients/fillets/" + item.imgName + ".png", cx, cy + 5,
                                item.width, item.height);
  } else if (item.type == "hint" || item.type == "express") {
    platform::display::newImage(v, item.img, cx - 80, cy + 5, item.width * 2, item.height * 2);
  } else {
    const double longer = std::max(item.width, item.height);
    // Shrinks to a longer side of 85 and never enlarges: 170 by 100 becomes 85 by 50, while 60 by
    // 40 stays.
    const double s = longer > 85 ? 85 / longer : 1;
    platform::display::newImage(v, item.img, cx - 80, cy + 5, item.width * s, item.height * s);
  }

  // The close control: a practically transparent square at the popup's top right.
  addCloseArea("closeControl", 255, 255, 255);

  // The action.
  std::string confirmLabel;
  // Ownership is tested before cash, so an owned item can be used however little cash is left.
  // Where the cash is short, confirmLabel stays empty and no confirm button is made.
  if (item.unlocked) {
    if (item.type == "ingredient" || item.type == "operationtime")
      confirmLabel = item.inUse ? "NOT USE" : "USE";
    else
      confirmLabel = item.inUse ? "OK" : "USE";
  } else if (isEnoughCash) {
    if (item.type == "coin" || item.type == "hint")
      confirmLabel = i18n(item.displayPrice);
    else
      confirmLabel = "€" + platform::numbers::withSeparators(static_cast<int64_t>(item.unlockPrice));
  } else if (!japan) {
    const bool kindle = isKindle;
    auto coinButton = [&](const std::string& id, const std::string& label, const std::string& icon,
                          double x) {
      platform::display::newImage(v, icon, x - 55, cy + 70, 40, 40);
      platform::ButtonOptions o = commonFunctions::coinsButtonOptions(id, label, 73, 25, 16);
      o.labelColorDefault = o.labelColorOver = {255, 250, 200, 255};
      // The id is copied into the handler, which runs long after this call; it is also the answer
      // that getCoin passes on.
      o.onRelease = [this, id](platform::TouchEvent&) { getCoin(id); };
      auto b = platform::Button::create(o);
      b->x = x;
      b->y = cy + 70;
      v->insert(b);
    };
    if (kindle) {
      coinButton(shopRules::kFreeCoin, "GET FREE", "media/store/ui/coins_free.png", cx + 20);
    } else {
      coinButton(shopRules::kBuyCoin, "BUY COIN", "media/store/ui/coins.png", cx - 50);
      coinButton(shopRules::kFreeCoin, "GET FREE", "media/store/ui/coins_free.png", cx + 95);
    }
  } else {
    auto t = platform::display::newText(v, i18n("notenoughcoinnow"), cx, cy + 60, hoboFont, 16);
    t->setTextColor(0, 0, 0);
    t->name = "notEnoughText";
  }
  if (!confirmLabel.empty()) {
    buttonhelper::plateButton(
        shopDialog::buyPlate("confirmButton", confirmLabel), cx, cy + 70, [this] { confirm(); }, v);
  }
}

void confirmBuyOverlay::confirm() {
  // During the closing delay the button can still be tapped; without this test a second tap would
  // run the purchase rules again.
  if (!iCard || isClosing()) return;
  // The answer is stored before closing because the shop reads it once the dialog has ended. A
  // null key stores nothing, yet the dialog still closes.
  if (const char* key = shopRules::confirm(*iCard->item, *dbManager::shared()))
    scenes().state().set(key, iCard);
  close();
}

void confirmBuyOverlay::getCoin(const std::string& which) {
  answer(shopRules::kGetCoin, which);
}

void confirmBuyOverlay::destroy() {
  dialogOverlay::destroy();
  // create sets the two texts only for items that have them, so old pointers must not stay behind
  // for the next card.
  desc.reset();
  effectDesc.reset();
  iCard.reset();
}
