#pragma once
// A store double for tests: records every call and delivers the transactions a test scripts.
#include <string>
#include <vector>

#include "platform/services/store/Store.h"

namespace platform {

class ScriptedStore : public AppStore {
 public:
  explicit ScriptedStore(std::vector<std::string> offered = {"google"}) : offered_(std::move(offered)) {}

  std::vector<std::string> availableStores() const override { return offered_; }
  bool init(const std::string& storeName, Listener listener) override;
  bool isActive() const override { return !storeName.empty(); }
  void purchase(const std::string& productIdentifier) override;
  void purchase(const std::vector<std::string>& productIdentifiers) override;
  void finishTransaction(const Transaction& transaction) override;
  void consumePurchase(const std::vector<std::string>& productIdentifiers) override;

  // Hands a transaction to the listener now (as the store would, on the main thread).
  void deliver(const Transaction& transaction);
  void deliver(const std::string& state, const std::string& productIdentifier);

  // What the code under test asked for, in order: "init:google", "purchase:<id>" (one
  // identifier), "purchaseList:<id>,<id>", "finish:<transaction id>", "consume:<id>,<id>".
  std::vector<std::string> calls;
  std::string storeName;
  int initCount = 0;
  std::vector<Transaction> finished;
  std::vector<std::string> consumed;

 private:
  std::vector<std::string> offered_;
  Listener listener_;
  unsigned counter_ = 0;
};

}  // namespace platform
