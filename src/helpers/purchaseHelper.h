#pragma once
// The gateway to the app store for real-money packs of cash, hints and express deliveries. One
// transaction listener for the whole run: every completed pack purchase is credited to the saved
// game at most once per transaction, ads are turned off for good, the selling screen that
// registered the pack's list is told, and the transaction is closed with the store (consumed on
// "google", finished elsewhere).
#include <functional>
#include <string>
#include <vector>

#include "datatables/catalog.h"
#include "platform/services/store/Store.h"

class dbManager;

namespace purchaseHelper {

// The packs of one family a selling screen sells, with what to call after one was credited
// (product identifier, the row's value).
struct PackList {
  std::vector<CatalogRow> list;
  std::function<void(const std::string& productIdentifier, long long value)> callback;
};

// Replaces the whole earlier registration, keeps the store object for crediting, and starts the
// app store with the one listener: "google" on Android or where Google's store is offered, else
// "apple" where Apple's is, else nothing starts.
void initStore(std::vector<PackList> lists, dbManager& store);

// Shows the loading toast (replacing one still on screen) and asks the store to buy the product.
// The outcome arrives later at transactionCallback.
void purchase(const std::string& productIdentifier);

// The listener.
void transactionCallback(const platform::StoreEvent& event);

// Forgets the registration and the store object (a test's store object goes away with it).
void reset();

}  // namespace purchaseHelper
