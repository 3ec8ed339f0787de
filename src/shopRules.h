#pragma once
// The upgrade shop's rules, in one place for the two sides of a purchase: the item dialog takes
// the cash when the player confirms, and the shop decides what is in use once the dialog has
// ended. Here: who may buy, the cash purchase, the answers a dialog leaves the shop in the shared
// state and the order the shop reads them in, what choosing or buying an item does to the items
// in use of its tab, and the recipes that a topping purchase makes owned.
#include <string>
#include <vector>

#include "datas/ICard.h"

class dbManager;

namespace platform {
class ValueMap;
}

namespace shopRules {

// The answers in the shared state, in the order the shop reads them. Each holds the card the
// dialog was opened with, except kGetCoin, which holds kBuyCoin or kFreeCoin (the pause overlay
// answers the day with it too).
inline constexpr char kSuccessPurchase[] = "successPurchase";      // an item bought for cash
inline constexpr char kInAppPurchase[] = "inAppPurchase";          // a real-money pack chosen
inline constexpr char kGetCoin[] = "getCoin";                      // the player wants more cash
inline constexpr char kChoosenIngredient[] = "choosenIngredient";  // an owned topping confirmed
inline constexpr char kChoosenItem[] = "choosenItem";              // any other owned item confirmed
inline constexpr char kBuyCoin[] = "buyCoin";                      // to the real-money store's cash packs
inline constexpr char kFreeCoin[] = "freeCoin";                    // to the free-cash board

// Cash, hint and express packs, bought for real money.
bool isPack(const std::string& type);

// How many toppings may be in use at once on this device.
int toppingLimit();

// Whether the dialog offers to buy the item: a cash or hint pack always, anything else with a
// price the stored cash covers.
bool isEnoughCash(const CatalogItem& item, dbManager& store);

// The cash purchase: the price taken from the stored cash, the item stored owned and out of use
// and its row marked owned. Refused (nothing changes, false) when the cash does not cover it.
bool buyForCash(CatalogItem& item, dbManager& store);

// What confirming the item dialog does: the cash purchase for an item not owned, then the key the
// dialog answers with; none when the purchase was refused.
const char* confirm(CatalogItem& item, dbManager& store);

// The dialog's answer, taken from the shared state in the shop's order: the first key set wins
// and is cleared, except a pack's, which stays until its purchase is asked for.
struct DialogAnswer {
  enum class Kind { None, Purchased, Pack, GetCoin, ChosenTopping, ChosenItem };
  Kind kind = Kind::None;
  ICardPtr card;
  std::string coin;  // kBuyCoin or kFreeCoin, for GetCoin
};
DialogAnswer takeAnswer(platform::ValueMap& state);

// The in-use rules, over the cards of the tab on show (toppings: every topping has a card there).
// Every other item of the tab out of use, the chosen one in use (also when it was already).
void exclusiveChoice(const std::vector<ICardPtr>& cards, const ICardPtr& card, dbManager& store);
// A topping in use goes out of use; one out of use goes into use while fewer than the limit are.
// At the limit it stays out of use, with a toast naming the limit unless silent.
void toppingToggle(const std::vector<ICardPtr>& cards, const ICardPtr& card, dbManager& store, bool silent);
// An owned item other than a topping confirmed: opening hours toggle without a limit, everything
// else is the exclusive choice.
void chooseItem(const std::vector<ICardPtr>& cards, const ICardPtr& card, dbManager& store);
// After the cash purchase: a topping goes into use if the limit allows (silently) and the recipe
// pass runs; opening hours go into use; anything else is the exclusive choice.
void afterPurchase(const std::vector<ICardPtr>& cards, const ICardPtr& card, dbManager& store);

// Every recipe not owned whose toppings are all owned (in use or not) is stored owned and out of
// use, and its catalogue row marked owned. When at least one was added, one animated toast with
// the text of "unlockedpizza" shows. Run after a topping becomes owned (a shop purchase, a daily
// reward, the wheel). Returns how many recipes were added.
int unlockPizzas(dbManager& store);

}  // namespace shopRules
