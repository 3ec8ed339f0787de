/*
 * Writes each request down as text and never answers a purchase by itself. Events reach the
 * listener only through deliver, which calls it directly before returning, so a test controls both
 * the order and the moment.
 */
#include "platform/services/store/ScriptedStore.h"

namespace platform {
namespace {
std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}
}  // namespace

bool ScriptedStore::init(const std::string& name, Listener listener) {
  // Recorded before the name is checked, so a refused start appears in calls but not in initCount.
  calls.push_back("init:" + name);
  if (!offers(name)) return false;
  storeName = name;
  listener_ = std::move(listener);
  ++initCount;
  return true;
}

void ScriptedStore::purchase(const std::string& productIdentifier) {
  calls.push_back("purchase:" + productIdentifier);
}

void ScriptedStore::purchase(const std::vector<std::string>& productIdentifiers) {
  calls.push_back("purchaseList:" + joined(productIdentifiers));
}

void ScriptedStore::finishTransaction(const Transaction& transaction) {
  calls.push_back("finish:" + transaction.identifier);
  finished.push_back(transaction);
}

void ScriptedStore::consumePurchase(const std::vector<std::string>& productIdentifiers) {
  calls.push_back("consume:" + joined(productIdentifiers));
  consumed.insert(consumed.end(), productIdentifiers.begin(), productIdentifiers.end());
}

void ScriptedStore::deliver(const Transaction& transaction) {
  if (!listener_) return;
  StoreEvent event;
  event.transaction = transaction;
  // The copy keeps the running function alive if the listener calls init and replaces listener_.
  Listener listener = listener_;
  listener(event);
}

// Numbers identifiers per store object: "scripted-1", then "scripted-2".
void ScriptedStore::deliver(const std::string& state, const std::string& productIdentifier) {
  deliver(Transaction{state, productIdentifier, "scripted-" + std::to_string(++counter_), ""});
}

}  // namespace platform
