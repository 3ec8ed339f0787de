#pragma once
// The desktop store: nothing is charged. A purchase asks the player to confirm ("Buy" or
// "Cancel") and delivers the transaction later on the main thread. Purchases not yet finished or
// consumed are kept in a file and delivered again at the first start of the next run.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/services/store/Store.h"
#include "platform/time/CallbackOwner.h"

namespace platform {

class SandboxStore : public AppStore {
 public:
  // Asks the player whether to buy; answer(true) buys, answer(false) cancels. Runs on the main
  // thread; the answer may come later.
  using Confirm =
      std::function<void(const std::string& productIdentifier, std::function<void(bool buy)> answer)>;

  // `stateFile` keeps the unfinished purchases; `offered` is the store this device has.
  SandboxStore(std::string stateFile, std::vector<std::string> offered);
  // The store of the current device profile: "google" on Android, "apple" on iOS.
  static std::vector<std::string> storesForCurrentDevice();
  // The file name used in the documents folder.
  static constexpr const char* kStateFileName = "store-sandbox.json";

  // The confirmation shown for each purchase (the drawn alert by default).
  void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
  // The alert over everything naming the product, with "Buy" and "Cancel".
  static Confirm drawnConfirm();

  std::vector<std::string> availableStores() const override { return offered_; }
  bool init(const std::string& storeName, Listener listener) override;
  bool isActive() const override { return !storeName_.empty(); }
  void purchase(const std::string& productIdentifier) override;
  void purchase(const std::vector<std::string>& productIdentifiers) override;
  void finishTransaction(const Transaction& transaction) override;
  void consumePurchase(const std::vector<std::string>& productIdentifiers) override;

  // Purchases waiting to be finished or consumed, as kept in the file.
  std::vector<Transaction> unfinished() const;

  // The unfinished transactions of a state file's text; nothing when the text is not one this
  // store writes (no JSON, nested too deep, or entries of the wrong types).
  static std::optional<std::vector<Transaction>> parseState(std::string_view text);

 private:
  void buy(const std::string& productIdentifier);
  void deliverLater(Transaction transaction);
  std::vector<Transaction> load() const;
  bool save(const std::vector<Transaction>& transactions) const;
  std::string newIdentifier();

  std::string stateFile_;
  std::vector<std::string> offered_;
  std::string storeName_;
  Listener listener_;
  Confirm confirm_;
  bool redelivered_ = false;
  CallbackOwner callbacks_;
  unsigned counter_ = 0;
};

}  // namespace platform
