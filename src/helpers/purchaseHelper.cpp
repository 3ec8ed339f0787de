/*
 * Sells packs through the app store and credits them when the store reports back. initStore
 * registers the pack lists, the saved game and the listener; purchase shows a toast and sends the
 * request; transactionCallback removes the toast, credits or reports the outcome, and closes the
 * transaction. All of them share one State, so initStore has to run before a purchase can be
 * credited.
 */
#include "helpers/purchaseHelper.h"

#include <set>

#include "commonFunctions.h"
#include "dbManager.h"
#include "platform/system/DeviceProfile.h"

namespace purchaseHelper {
namespace {

struct State {
  std::vector<PackList> lists;
  dbManager* store = nullptr;
  // Weak, so this record does not keep a toast alive that has already gone; removeLoading then
  // finds nothing to remove.
  std::weak_ptr<platform::Group> loading;
  // Transactions credited this run: a store that hands the same one over again is not paid twice.
  std::set<std::string> credited;
};

State& state() {
  static State s;
  return s;
}

std::string platformName() {
  return platform::currentDevice().platformName;
}

bool usesGoogle() {
  return platformName() == "Android" || platform::appStore().offers("google");
}

void removeLoading() {
  if (auto toast = state().loading.lock()) {
    if (toast->parent()) toast->removeSelf();
  }
  state().loading.reset();
}

// The family is read from the product identifier, and the first match wins: one containing both
// "cash" and "hint" would add cash only.
void credit(const std::string& productIdentifier, long long value) {
  dbManager* store = state().store;
  if (!store) return;
  if (productIdentifier.find("cash") != std::string::npos) {
    store->addCash(value);
  } else if (productIdentifier.find("hint") != std::string::npos) {
    store->addNumberOfHints(value);
  } else if (productIdentifier.find("express") != std::string::npos) {
    store->addNumberOfExpress(value);
  }
  store->setAdRemoved();
}

// Registered lists are searched first, in order, and the search ends at the first match, so one
// callback at most runs even if two lists hold the product.
void creditPurchase(const std::string& productIdentifier) {
  const std::string name = platformName();
  for (const PackList& packs : state().lists) {
    for (const CatalogRow& row : packs.list) {
      const std::string* id = row ? row->productId(name) : nullptr;
      if (id && *id == productIdentifier) {
        credit(productIdentifier, row->value);
        if (packs.callback) packs.callback(productIdentifier, row->value);
        return;
      }
    }
  }
  // A product in no registered list is still credited from the catalogue, but no selling screen is
  // told.
  if (CatalogRow row = datatables::packByProductId(productIdentifier, name))
    credit(productIdentifier, row->value);
}

}  // namespace

void initStore(std::vector<PackList> lists, dbManager& store) {
  // The lists and the store object are set before the app store starts, so a transaction delivered
  // during init can already be credited.
  state().lists = std::move(lists);
  state().store = &store;
  platform::AppStore& appStore = platform::appStore();
  if (usesGoogle()) {
    appStore.init("google", transactionCallback);
  } else if (appStore.offers("apple")) {
    appStore.init("apple", transactionCallback);
  }
}

void purchase(const std::string& productIdentifier) {
  removeLoading();
  state().loading = commonFunctions::showToast(commonFunctions::i18n("inapploading"), true);
  platform::AppStore& appStore = platform::appStore();
  if (!appStore.isActive()) return;
  if (usesGoogle()) {
    appStore.purchase(productIdentifier);
  } else {
    appStore.purchase(std::vector<std::string>{productIdentifier});
  }
}

void transactionCallback(const platform::StoreEvent& event) {
  removeLoading();
  const platform::Transaction& t = event.transaction;
  if (t.state == "purchased" || t.state == "restored") {
    // insert reports false for an identifier seen before, so a repeat skips the credit yet is
    // still closed below. Transactions without an identifier cannot be told apart and are credited
    // each time.
    if (t.identifier.empty() || state().credited.insert(t.identifier).second)
      creditPurchase(t.productIdentifier);
  } else if (t.state == "cancelled") {
    commonFunctions::showToast(commonFunctions::i18n("transactioncancelled"), true);
  } else if (t.state == "failed") {
    commonFunctions::showToast(commonFunctions::i18n("transactionfailed"), true);
  }
  platform::AppStore& appStore = platform::appStore();
  if (usesGoogle()) {
    appStore.consumePurchase({t.productIdentifier});
  } else {
    appStore.finishTransaction(t);
  }
}

void reset() {
  state().lists.clear();
  state().store = nullptr;
  state().loading.reset();
  state().credited.clear();
}

}  // namespace purchaseHelper
