/*
 * Checks the life of a sandbox purchase, from confirmation through delivery to closing, and the
 * call recording of the scripted store. In the sandbox tests the confirmation answers at once, but
 * the transaction reaches the listener given to init only when MainQueue::drain runs. A purchased
 * transaction is kept in the store's JSON file until it is finished or consumed, and a second
 * store opened on the same file delivers it again. The tests work in temporary folders, so no
 * purchases carry over between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/MainQueue.h"
#include "platform/services/store/SandboxStore.h"
#include "platform/services/store/ScriptedStore.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// The process id and the object's address form the name, so two folders in use at the same time,
// in one process or in two, do not collide. The destructor also removes the folder when a failed
// ASSERT leaves the test early.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("brindosa-store-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

// A confirmation the test answers: "Buy" or "Cancel" for every purchase.
SandboxStore::Confirm answering(bool buy, std::vector<std::string>* asked = nullptr) {
  // buy and the pointer are captured by copy, so the function can outlive this call, but the
  // vector behind asked must outlive the store that uses it. answer is called before this returns,
  // which makes the confirmation part of the purchase call itself.
  return [buy, asked](const std::string& product, std::function<void(bool)> answer) {
    if (asked) asked->push_back(product);
    answer(buy);
  };
}
}  // namespace

TEST(SandboxStore, TransactionArrivesLaterOnTheMainQueue) {
  // Declared before the store, so it is destroyed after it and the folder outlasts the store that
  // writes there.
  TempDir dir;
  SandboxStore store(dir.file("s.json"), {"apple"});
  std::vector<StoreEvent> events;
  // "google" is not in the list given to the constructor, so init refuses it; the same store then
  // accepts "apple".
  ASSERT_FALSE(store.init("google", [&](const StoreEvent& e) { events.push_back(e); }));
  ASSERT_TRUE(store.init("apple", [&](const StoreEvent& e) { events.push_back(e); }));
  std::vector<std::string> asked;
  store.setConfirm(answering(true, &asked));
  store.purchase(std::vector<std::string>{"net.example.cash.1"});
  EXPECT_EQ(asked, std::vector<std::string>{"net.example.cash.1"});
  EXPECT_TRUE(events.empty());  // not inside the purchase call
  MainQueue::drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "storeTransaction");
  EXPECT_EQ(events[0].transaction.state, "purchased");
  EXPECT_EQ(events[0].transaction.productIdentifier, "net.example.cash.1");
  EXPECT_FALSE(events[0].transaction.identifier.empty());
}

TEST(SandboxStore, CancelAndWrongPurchaseFormsAreReportedNotKept) {
  // The two "failed" cases answer Buy, so only the form of the purchase call can have caused the
  // failure.
  struct Case {
    std::string store;
    bool buy;
    bool listForm;
    std::string state;
  } cases[] = {
      {"google", false, false, "cancelled"},
      {"apple", false, true, "cancelled"},
      {"google", true, true, "failed"},  // "google" takes the identifier itself
      {"apple", true, false, "failed"},  // "apple" takes a list
  };
  for (const auto& c : cases) {
    TempDir dir;
    SandboxStore store(dir.file("s.json"), {c.store});
    std::vector<Transaction> seen;
    store.init(c.store, [&](const StoreEvent& e) { seen.push_back(e.transaction); });
    store.setConfirm(answering(c.buy));
    if (c.listForm)
      store.purchase(std::vector<std::string>{"p"});
    else
      store.purchase(std::string("p"));
    MainQueue::drain();
    // A cancelled or failed purchase still produces exactly one event, so the caller is not left
    // waiting.
    ASSERT_EQ(seen.size(), 1u) << c.store;
    EXPECT_EQ(seen[0].state, c.state) << c.store << " buy=" << c.buy;
    EXPECT_TRUE(store.unfinished().empty());
  }
}

// A purchase that is neither finished nor consumed comes back after a restart (a new store on
// the same file); a finished or consumed one does not.
TEST(SandboxStore, UnfinishedPurchasesAreDeliveredAgainAfterARestart) {
  enum Close { None, Finish, Consume };
  struct Case {
    std::string store;
    Close close;
    bool comesBack;
  } cases[] = {
      {"google", None, true},   {"apple", None, true},      {"google", Finish, false},
      {"apple", Finish, false}, {"google", Consume, false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // TempDir creates only its own folder, not "docs", so the purchase can come back only if the
    // store creates the missing folder itself.
    std::string file = dir.file("docs/store.json");
    std::string transactionId;
    {
      SandboxStore store(file, {c.store});
      store.setConfirm(answering(true));
      // The purchase is closed from inside its own delivery, so finishTransaction and
      // consumePurchase must work while the listener is running.
      store.init(c.store, [&](const StoreEvent& e) {
        transactionId = e.transaction.identifier;
        if (c.close == Finish) store.finishTransaction(e.transaction);
        if (c.close == Consume) store.consumePurchase({e.transaction.productIdentifier});
      });
      if (c.store == "google")
        store.purchase(std::string("pack.express"));
      else
        store.purchase(std::vector<std::string>{"pack.express"});
      MainQueue::drain();
      // Proves that the first run did deliver a purchase; otherwise an empty seen in the second
      // run would say nothing about finishing or consuming.
      ASSERT_FALSE(transactionId.empty());
    }  // the run ends

    SandboxStore again(file, {c.store});
    std::vector<Transaction> seen;
    again.init(c.store, [&](const StoreEvent& e) { seen.push_back(e.transaction); });
    MainQueue::drain();
    if (!c.comesBack) {
      EXPECT_TRUE(seen.empty()) << c.store << " close=" << c.close;
      continue;
    }
    ASSERT_EQ(seen.size(), 1u) << c.store;
    EXPECT_EQ(seen[0].state, "purchased");
    EXPECT_EQ(seen[0].productIdentifier, "pack.express");
    // The redelivered transaction keeps its identifier, so it can be matched with the one from the
    // first run.
    EXPECT_EQ(seen[0].identifier, transactionId);

    // Starting the store again in the same run does not hand it over twice.
    again.init(c.store, [&](const StoreEvent& e) { seen.push_back(e.transaction); });
    MainQueue::drain();
    EXPECT_EQ(seen.size(), 1u);
    again.finishTransaction(seen[0]);
    EXPECT_TRUE(again.unfinished().empty());
  }
}

TEST(SandboxStore, UnreadableFileIsSetAsideNotOverwritten) {
  TempDir dir;
  std::string file = dir.file("store.json");
  // The temporary stream is destroyed at the end of this statement, so the text is written out
  // before the store opens the file.
  std::ofstream(file) << "{ not json";
  SandboxStore store(file, {"google"});
  std::vector<Transaction> seen;
  store.init("google", [&](const StoreEvent& e) { seen.push_back(e.transaction); });
  MainQueue::drain();
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(fs::exists(file + ".unreadable"));
}

TEST(SandboxStore, FilesWithWronglyTypedOrDeepEntriesAreSetAsideToo) {
  // These are valid JSON of the wrong shape: a number as identifier, an object as product
  // identifier, a plain string as an entry, and an object where the list belongs.
  const char* files[] = {
      R"({"transactions":[{"identifier":7,"productIdentifier":"cash_1"}]})",
      R"({"transactions":[{"identifier":"a","productIdentifier":{"x":1}}]})",
      R"({"transactions":["just a text"]})",
      R"({"transactions":{"identifier":"a"}})",
  };
  for (const char* text : files) {
    SCOPED_TRACE(text);
    TempDir dir;
    std::string file = dir.file("store.json");
    std::ofstream(file) << text;
    SandboxStore store(file, {"google"});
    std::vector<Transaction> seen;
    // A file that cannot be used does not keep the store from starting; it starts with no
    // transactions.
    EXPECT_TRUE(store.init("google", [&](const StoreEvent& e) { seen.push_back(e.transaction); }));
    MainQueue::drain();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(fs::exists(file + ".unreadable"));
  }
  TempDir dir;
  std::string file = dir.file("store.json");
  // The brackets balance, so the nesting of 100000 levels is the only difficulty. A parser or a
  // check that recurses once per level could run out of stack here.
  std::ofstream(file) << "{\"transactions\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
  SandboxStore store(file, {"google"});
  // There is no init in this part, so the file must have been read by the constructor or by this
  // query.
  EXPECT_TRUE(store.unfinished().empty());
  EXPECT_TRUE(fs::exists(file + ".unreadable"));
}

TEST(SandboxStore, AStoreGoneBeforeDeliveryDeliversNothing) {
  TempDir dir;
  int delivered = 0;
  {
    SandboxStore store(dir.file("s.json"), {"google"});
    store.setConfirm(answering(true));
    store.init("google", [&](const StoreEvent&) { ++delivered; });
    // The confirmation answers at once, so the transaction is already waiting in the main queue
    // when the block ends and destroys the store. The drain that follows must not call the
    // listener.
    store.purchase(std::string("p"));
  }
  MainQueue::drain();
  EXPECT_EQ(delivered, 0);
}

TEST(ScriptedStore, RecordsCallsAndDeliversScriptedTransactions) {
  ScriptedStore store({"google"});
  std::vector<std::string> states;
  // A refused init is still recorded, as "init:apple" in the list below.
  EXPECT_FALSE(store.init("apple", [](const StoreEvent&) {}));
  ASSERT_TRUE(store.init("google", [&](const StoreEvent& e) {
    states.push_back(e.transaction.state);
    store.consumePurchase({e.transaction.productIdentifier});
  }));
  store.purchase(std::string("a"));
  // Purchase has only been recorded and has delivered nothing; deliver calls the listener
  // directly, with no drain, and so "consume:a" comes last in calls.
  store.deliver("refunded", "a");
  EXPECT_EQ(states, std::vector<std::string>{"refunded"});
  EXPECT_EQ(store.calls, (std::vector<std::string>{"init:apple", "init:google", "purchase:a", "consume:a"}));
}
