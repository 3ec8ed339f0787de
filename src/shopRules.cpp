/*
 * Carries a shop purchase from the dialog's confirmation to the items in use. The confirmation
 * yields a key, under which the shared state holds a card; the shop takes that answer back out and
 * applies the choosing or after-purchase rule for the item's type. Ownership is written to the
 * store and to the catalogue row together, because later steps read the row rather than ask the
 * store again.
 */
#include "shopRules.h"

#include <algorithm>
#include <set>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/settings.h"
#include "dataMapper.h"
#include "dbManager.h"
#include "platform/scene/ValueMap.h"

namespace shopRules {

bool isPack(const std::string& type) {
  return type == "coin" || type == "hint" || type == "express";
}

// The HD test comes first, so a device that is both HD and tall gets 16.
int toppingLimit() {
  if (isHD) return 16;
  if (config::settings().device.tall) return 12;
  return 9;
}

// Cash equal to the price is enough. A price of zero or less fails, and an express pack goes
// through the price test like an ordinary item.
bool isEnoughCash(const CatalogItem& item, dbManager& store) {
  return item.type == "coin" || item.type == "hint" ||
         (item.unlockPrice > 0 && static_cast<double>(store.getTotalCash()) >= item.unlockPrice);
}

bool buyForCash(CatalogItem& item, dbManager& store) {
  const auto price = static_cast<long long>(item.unlockPrice);
  // The dialogs offer the purchase only when the cash covers the price; a purchase it does not
  // cover is refused all the same, so the cash never goes below zero.
  if (store.getTotalCash() < price) return false;
  item.unlocked = true;
  store.saveTotalCash(store.getTotalCash() - price);
  store.addItem(item.itemId, item.type, false);
  return true;
}

// Packs are sorted out first, so they never reach the cash purchase, whatever their price or owned
// mark.
const char* confirm(CatalogItem& item, dbManager& store) {
  if (isPack(item.type)) return kInAppPurchase;
  if (!item.unlocked) return buyForCash(item, store) ? kSuccessPurchase : nullptr;
  if (item.type == "ingredient") return kChoosenIngredient;
  return kChoosenItem;
}

DialogAnswer takeAnswer(platform::ValueMap& state) {
  DialogAnswer a;
  auto take = [&](const char* key, DialogAnswer::Kind kind) {
    a.card = state.object<ICard>(key);
    if (!a.card) return false;
    a.kind = kind;
    state.clear(key);
    return true;
  };
  if (take(kSuccessPurchase, DialogAnswer::Kind::Purchased)) return a;
  // Not read through take(), which would clear the key along with reading it.
  if ((a.card = state.object<ICard>(kInAppPurchase))) {
    a.kind = DialogAnswer::Kind::Pack;  // cleared when the purchase is asked for
    return a;
  }
  if (state.has(kGetCoin)) {
    a.kind = DialogAnswer::Kind::GetCoin;
    a.coin = state.text(kGetCoin);
    state.clear(kGetCoin);
    return a;
  }
  if (take(kChoosenIngredient, DialogAnswer::Kind::ChosenTopping)) return a;
  if (take(kChoosenItem, DialogAnswer::Kind::ChosenItem)) return a;
  return {};
}

void exclusiveChoice(const std::vector<ICardPtr>& cards, const ICardPtr& card, dbManager& store) {
  // The chosen card may be in the list and is switched off with the rest, so switching it on has
  // to come last.
  for (const auto& c : cards) c->setInUse(false, store);
  card->setInUse(true, store);
}

void toppingToggle(const std::vector<ICardPtr>& cards, const ICardPtr& card, dbManager& store, bool silent) {
  // Counted before any change: with a limit of 9, eight in use lets a ninth in, while nine refuses
  // the next.
  const auto inUse =
      std::count_if(cards.begin(), cards.end(), [](const ICardPtr& c) { return c->item->inUse; });
  if (card->item->inUse) {
    card->setInUse(false, store);
    return;
  }
  const int limit = toppingLimit();
  if (inUse < limit) {
    card->setInUse(true, store);
    return;
  }
  // The item is already out of use here, so just the card's state is set.
  card->setState("notUse");
  if (!silent) {
    std::string text = commonFunctions::i18n("removeingredient");
    if (auto at = text.find("%s"); at != std::string::npos)
      text = text.substr(0, at) + std::to_string(limit) + text.substr(at + 2);
    commonFunctions::showToast(text, true);
  }
}

void chooseItem(const std::vector<ICardPtr>& cards, const ICardPtr& card, dbManager& store) {
  if (card->item->type == "operationtime")
    card->setInUse(!card->item->inUse, store);
  else
    exclusiveChoice(cards, card, store);
}

void afterPurchase(const std::vector<ICardPtr>& cards, const ICardPtr& card, dbManager& store) {
  const std::string& type = card->item->type;
  if (type == "ingredient") {
    // This is a toggle, so it puts the topping into use because a newly bought one is still out of
    // use. The recipe pass needs the topping's row marked owned, which the cash purchase has done
    // by now.
    toppingToggle(cards, card, store, true);
    unlockPizzas(store);
  } else if (type == "operationtime") {
    card->setInUse(true, store);
  } else {
    exclusiveChoice(cards, card, store);
  }
}

int unlockPizzas(dbManager& store) {
  const dataMapper::Rows pizzas = dataMapper::getAllPizzas(store);
  std::set<std::string> ownedToppings;
  for (const auto& t : dataMapper::getAllIngredients(store))
    if (t->unlocked) ownedToppings.insert(t->imgName);

  int added = 0;
  for (const auto& p : pizzas) {
    if (p->unlocked) continue;
    // Recipe names are matched against the toppings' image names. A recipe that lists no toppings
    // passes too, as all_of is true for an empty range.
    const bool all = std::all_of(p->ingredients.begin(), p->ingredients.end(),
                                 [&](const std::string& name) { return ownedToppings.count(name) > 0; });
    if (!all) continue;
    store.addItem(p->itemId, p->type, false);
    p->unlocked = true;
    p->inUse = false;
    ++added;
  }
  if (added > 0) commonFunctions::showToast(commonFunctions::i18n("unlockedpizza"), true);
  return added;
}

}  // namespace shopRules
