#pragma once
// The app store: which stores are offered, start with a store name and one transaction listener,
// buy by product identifier, finish a transaction or (on "google") consume product identifiers.
// Transactions reach the listener later, on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Transaction {
  std::string state;  // "purchased", "restored", "cancelled", "refunded" or "failed"
  std::string productIdentifier;
  std::string identifier;   // unique per transaction; what finishTransaction names
  std::string errorString;  // "failed" only: why
};

struct StoreEvent {
  std::string name = "storeTransaction";
  Transaction transaction;
};

class AppStore {
 public:
  using Listener = std::function<void(const StoreEvent&)>;
  virtual ~AppStore() = default;

  // The stores this device offers: "google", "apple".
  virtual std::vector<std::string> availableStores() const = 0;
  bool offers(const std::string& storeName) const;
  // Starts the store under that name with the one listener (a later init replaces the listener).
  // False, and nothing starts, when the name is not offered.
  virtual bool init(const std::string& storeName, Listener listener) = 0;
  virtual bool isActive() const = 0;
  // The "google" form: one identifier.
  virtual void purchase(const std::string& productIdentifier) = 0;
  // The "apple" form: a list of identifiers (the game passes one).
  virtual void purchase(const std::vector<std::string>& productIdentifiers) = 0;
  virtual void finishTransaction(const Transaction& transaction) = 0;
  // "google" only: closes the open purchases of these products.
  virtual void consumePurchase(const std::vector<std::string>& productIdentifiers) = 0;
};

// The store of this run: the sandbox store unless a test installed another.
AppStore& appStore();
// Installs a store (a double in tests); nullptr goes back to the sandbox store.
void setAppStore(std::shared_ptr<AppStore> store);

}  // namespace platform
