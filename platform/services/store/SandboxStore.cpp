#include "platform/services/store/SandboxStore.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/native/Alert.h"
#include "platform/system/DeviceProfile.h"
#include "platform/util/Json.h"
#include "platform/util/TextFile.h"

namespace platform {

// Compares the exact, case-sensitive name with whatever list the concrete store returns.
bool AppStore::offers(const std::string& storeName) const {
  auto stores = availableStores();
  return std::find(stores.begin(), stores.end(), storeName) != stores.end();
}

SandboxStore::SandboxStore(std::string stateFile, std::vector<std::string> offered)
    : stateFile_(std::move(stateFile)), offered_(std::move(offered)) {}

// A platform name other than these two gives an empty list, so offers is false for every name and
// init refuses to start.
std::vector<std::string> SandboxStore::storesForCurrentDevice() {
  const std::string& name = currentDevice().platformName;
  if (name == "Android") return {"google"};
  if (name == "iPhone OS") return {"apple"};
  return {};
}

bool SandboxStore::init(const std::string& storeName, Listener listener) {
  if (!offers(storeName)) {
    logMessage(LogCategory::Store, "store: \"%s\" is not offered here", storeName.c_str());
    return false;
  }
  storeName_ = storeName;
  listener_ = std::move(listener);
  // What an earlier run left unfinished comes back once per run, at the first start.
  if (!redelivered_) {
    redelivered_ = true;
    for (auto& t : load()) deliverLater(t);
  }
  return true;
}

void SandboxStore::purchase(const std::string& productIdentifier) {
  if (!isActive()) {
    logMessage(LogCategory::Store, "store: purchase before the store was started");
    return;
  }
  if (storeName_ != "google") {
    deliverLater(
        {"failed", productIdentifier, newIdentifier(), "this store takes a list of product identifiers"});
    return;
  }
  buy(productIdentifier);
}

void SandboxStore::purchase(const std::vector<std::string>& productIdentifiers) {
  if (!isActive()) {
    logMessage(LogCategory::Store, "store: purchase before the store was started");
    return;
  }
  for (const auto& id : productIdentifiers) {
    if (storeName_ == "google") {
      deliverLater({"failed", id, newIdentifier(), "this store takes one product identifier"});
    } else {
      buy(id);
    }
  }
}

void SandboxStore::buy(const std::string& productIdentifier) {
  if (productIdentifier.empty()) {
    deliverLater({"failed", productIdentifier, newIdentifier(), "no product identifier"});
    return;
  }
  if (!confirm_) {
    deliverLater({"failed", productIdentifier, newIdentifier(), "no way to confirm a purchase"});
    return;
  }
  confirm_(productIdentifier, callbacks_.guarded([this, productIdentifier](bool yes) {
    if (!yes) {
      deliverLater({"cancelled", productIdentifier, newIdentifier(), ""});
      return;
    }
    Transaction t{"purchased", productIdentifier, newIdentifier(), ""};
    // Kept before it is delivered, so that a crash in between loses nothing.
    auto kept = load();
    kept.push_back(t);
    if (!save(kept))
      logMessage(LogCategory::Store, "store: could not keep the purchase in %s", stateFile_.c_str());
    deliverLater(t);
  }));
}

void SandboxStore::finishTransaction(const Transaction& transaction) {
  auto kept = load();
  auto end = std::remove_if(kept.begin(), kept.end(),
                            [&](const Transaction& t) { return t.identifier == transaction.identifier; });
  if (end == kept.end()) return;
  kept.erase(end, kept.end());
  save(kept);
}

void SandboxStore::consumePurchase(const std::vector<std::string>& productIdentifiers) {
  if (storeName_ != "google") {
    logMessage(LogCategory::Store, "store: consuming is a \"google\" operation");
    return;
  }
  auto kept = load();
  auto end = std::remove_if(kept.begin(), kept.end(), [&](const Transaction& t) {
    return std::find(productIdentifiers.begin(), productIdentifiers.end(), t.productIdentifier) !=
           productIdentifiers.end();
  });
  if (end == kept.end()) return;
  kept.erase(end, kept.end());
  save(kept);
}

std::vector<Transaction> SandboxStore::unfinished() const {
  return load();
}

void SandboxStore::deliverLater(Transaction transaction) {
  MainQueue::post(callbacks_.guarded([this, transaction = std::move(transaction)] {
    if (!listener_) return;
    StoreEvent event;
    event.transaction = transaction;
    Listener listener = listener_;  // the listener may start the store again
    listener(event);
  }));
}

std::optional<std::vector<Transaction>> SandboxStore::parseState(std::string_view text) {
  auto doc = json::decode(text);
  if (!doc || !doc->is_object() || !doc->contains("transactions") || !(*doc)["transactions"].is_array())
    return std::nullopt;
  std::vector<Transaction> out;
  for (const auto& entry : (*doc)["transactions"]) {
    if (!entry.is_object()) return std::nullopt;
    Transaction t;
    t.state = "purchased";
    for (auto [key, field] :
         {std::pair{"productIdentifier", &t.productIdentifier}, std::pair{"identifier", &t.identifier}}) {
      auto it = entry.find(key);
      if (it == entry.end()) continue;
      if (!it->is_string()) return std::nullopt;  // not a file this store wrote
      *field = it->get<std::string>();
    }
    if (!t.productIdentifier.empty() && !t.identifier.empty()) out.push_back(t);
  }
  return out;
}

std::vector<Transaction> SandboxStore::load() const {
  auto text = readWholeFile(stateFile_);
  if (!text) return {};
  auto kept = parseState(*text);
  // Set aside rather than overwritten by the next save, so a person can still recover it.
  if (!kept) setAsideUnreadable(stateFile_, "store");
  return kept.value_or(std::vector<Transaction>{});
}

bool SandboxStore::save(const std::vector<Transaction>& transactions) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& t : transactions)
    list.push_back({{"identifier", t.identifier}, {"productIdentifier", t.productIdentifier}});
  nlohmann::json doc = {{"transactions", list}};
  std::error_code ec;
  std::filesystem::path path(stateFile_);
  // The error is not checked here because opening the temporary file fails if the folder is
  // missing, and rename sets ec afresh.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::string temp = stateFile_ + ".tmp";
  {
    // The inner block closes the stream before the rename, so the finished file is what gets moved
    // into place.
    std::ofstream out(temp, std::ios::trunc);
    if (!out) return false;
    out << doc.dump(2) << "\n";
    // Pushes buffered text out now, so a write error shows up while the old state file is still
    // intact.
    out.flush();
    if (!out) return false;
  }
  std::filesystem::rename(temp, stateFile_, ec);  // whole file or the old one, never half
  return !ec;
}

// The time separates runs, as the counter restarts with each store object; the counter separates
// calls within one millisecond. The first call at 1700000000000 ms gives
// "sandbox-1700000000000-1".
std::string SandboxStore::newIdentifier() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  return "sandbox-" + std::to_string(ms) + "-" + std::to_string(++counter_);
}

}  // namespace platform

namespace platform {
// The returned function holds no store, only the answer callback, so the check inside buy decides
// what a late click does.
SandboxStore::Confirm SandboxStore::drawnConfirm() {
  return [](const std::string& productIdentifier, std::function<void(bool)> answer) {
    showAlert("Sandbox purchase", "Buy " + productIdentifier + "?\nThis test store charges nothing.",
              {"Buy", "Cancel"}, [answer = std::move(answer)](const AlertEvent& e) {
                // "Buy" is the first button; "Cancel" and the back key cancel.
                answer(e.action == "clicked" && e.index == 1);
              });
  };
}
}  // namespace platform
