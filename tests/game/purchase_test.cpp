// The purchase service against the scripted store: what each transaction state does to the saved
// game, the selling screen's callback and the store.
#include <gtest/gtest.h>

#include "commonFunctions.h"
#include "datatables/catalog.h"
#include "dbManager.h"
#include "helpers/purchaseHelper.h"
#include "platform/display/Text.h"
#include "platform/services/store/ScriptedStore.h"
#include "support/GameFixture.h"

namespace {

// One call of the selling screen's callback, kept in order of arrival so that a test can check
// both how often it ran and with what.
struct Called {
  std::string productIdentifier;
  long long value;
};

class PurchaseTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The order matters: the fixture comes first because initStore takes its database, and the
  // scripted store must be installed before initStore runs so that the helper starts on it.
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>(GetParam());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: "android-800x480" gives true, "iphone5" gives false.
    android_ = std::string(GetParam()).rfind("android", 0) == 0;
    store_ =
        std::make_shared<platform::ScriptedStore>(std::vector<std::string>{android_ ? "google" : "apple"});
    platform::setAppStore(store_);
    purchaseHelper::initStore(
        {{datatables::byType("coin")->list, record()}, {datatables::byType("hint")->list, record()}},
        fixture_->db());
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, so the helper is reset while the store and the
    // database it was started with still exist.
    purchaseHelper::reset();
    platform::setAppStore(nullptr);
    fixture_.reset();
  }
  // Both registered families get this same recorder, so coin and hint calls land in one list. The
  // lambda holds this, so it must not be called once the test object is gone.
  std::function<void(const std::string&, long long)> record() {
    return [this](const std::string& id, long long value) { called_.push_back({id, value}); };
  }
  // Tries the three families in turn, so a test can name any pack by its item id alone. An item in
  // none of them gives an empty string.
  std::string id(const std::string& itemId) const {
    const std::string name = android_ ? "Android" : "iPhone OS";
    for (const char* type : {"coin", "hint", "express"}) {
      if (auto row = datatables::byType(type)->find(itemId)) return *row->productId(name);
    }
    return "";
  }
  std::string toastText() {
    // A missing toast, an object that is not a Text and a toast already removed all read as an
    // empty string, so "" means that nothing is shown.
    auto text = std::dynamic_pointer_cast<platform::Text>(fixture_->harness().find("toastText"));
    return text && !text->isRemoved() ? text->text() : "";
  }
  // The store was told the transaction is over, in the form this platform uses.
  bool closed(const platform::Transaction& t) const {
    // Android closes by product identifier, the other platform by transaction identifier. Only the
    // newest entry is looked at, so ask straight after the delivery in question.
    if (android_) return !store_->consumed.empty() && store_->consumed.back() == t.productIdentifier;
    return !store_->finished.empty() && store_->finished.back().identifier == t.identifier;
  }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedStore> store_;
  bool android_ = false;
  std::vector<Called> called_;
};

TEST_P(PurchaseTest, StartsTheStoreOfThisPlatformWithTheOneListener) {
  EXPECT_EQ(store_->storeName, android_ ? "google" : "apple");
  purchaseHelper::purchase(id("coin_2"));
  EXPECT_EQ(store_->calls.back(), android_ ? "purchase:" + id("coin_2") : "purchaseList:" + id("coin_2"));
  EXPECT_EQ(toastText(), commonFunctions::i18n("inapploading"));
}

TEST_P(PurchaseTest, APurchasedPackIsCreditedOnceByItsFamilyAndClosed) {
  struct Case {
    const char* itemId;
    long long cash, hints, express;
    bool callback;  // express is not in the registration: credited, but nobody is told
  };
  const Case cases[] = {
      {"coin_2", 60000, 0, 0, true},
      {"hint_3_1", 0, 25, 0, true},  // a hidden end-of-day pack
      {"express_6", 0, 0, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    // The cases share one saved game, so each is measured as a difference from the balances read
    // here.
    const long long cash = fixture_->db().getTotalCash();
    const long long hints = fixture_->db().getNumberOfHints();
    const long long express = fixture_->db().getNumberOfExpress();
    called_.clear();
    platform::Transaction t{"purchased", id(c.itemId), std::string("t-") + c.itemId, ""};
    store_->deliver(t);
    store_->deliver(t);  // handed over again: not paid twice
    EXPECT_EQ(fixture_->db().getTotalCash() - cash, c.cash);
    EXPECT_EQ(fixture_->db().getNumberOfHints() - hints, c.hints);
    EXPECT_EQ(fixture_->db().getNumberOfExpress() - express, c.express);
    EXPECT_TRUE(fixture_->db().isAdRemoved());
    if (c.callback) {
      ASSERT_EQ(called_.size(), 1u);
      EXPECT_EQ(called_[0].productIdentifier, id(c.itemId));
      // One of the two amounts is zero in each case that has a callback, so the sum is the amount
      // credited: 0 + 60000 for coin_2, 25 + 0 for hint_3_1.
      EXPECT_EQ(called_[0].value, c.hints + c.cash);
    } else {
      EXPECT_TRUE(called_.empty());
    }
    EXPECT_TRUE(closed(t));
  }
}

TEST_P(PurchaseTest, ARestoredPackIsCreditedLikeAPurchasedOne) {
  const long long before = fixture_->db().getNumberOfHints();
  store_->deliver("restored", id("hint_1"));
  EXPECT_EQ(fixture_->db().getNumberOfHints() - before, 5);
  EXPECT_TRUE(fixture_->db().isAdRemoved());
}

TEST_P(PurchaseTest, OtherStatesAndUnknownProductsChangeNothingButAreClosed) {
  struct Case {
    const char* state;
    std::string productIdentifier;
    std::string toastKey;
  };
  const Case cases[] = {
      {"cancelled", id("coin_6"), "transactioncancelled"},
      {"failed", id("coin_6"), "transactionfailed"},
      {"refunded", id("coin_6"), ""},
      {"purchased", "net.quillmarsh.brindosa.cash99", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    purchaseHelper::purchase(c.productIdentifier);
    fixture_->harness().advance(5000);  // the loading toast has gone by itself
    const long long cash = fixture_->db().getTotalCash();
    platform::Transaction t{c.state, c.productIdentifier, std::string("t-") + c.state, ""};
    store_->deliver(t);
    EXPECT_EQ(fixture_->db().getTotalCash(), cash);
    EXPECT_FALSE(fixture_->db().isAdRemoved());
    EXPECT_TRUE(called_.empty());
    // An empty key stands for no toast at all, as for a refund or an unknown product.
    EXPECT_EQ(toastText(), c.toastKey.empty() ? "" : commonFunctions::i18n(c.toastKey));
    EXPECT_TRUE(closed(t));
    // Lets this case's own message run out, so the next one cannot read it.
    fixture_->harness().advance(5000);
  }
}

TEST_P(PurchaseTest, TheLoadingToastGoesWhenTheTransactionArrives) {
  purchaseHelper::purchase(id("coin_1"));
  purchaseHelper::purchase(id("coin_2"));  // replaces the first
  EXPECT_EQ(fixture_->harness().findAll("toastText").size(), 1u);
  store_->deliver("purchased", id("coin_2"));
  EXPECT_EQ(toastText(), "");
}

// Runs each test once per device. Test names may not contain a hyphen, so the first seven
// characters are used: "android" and "iphone5".
INSTANTIATE_TEST_SUITE_P(Platforms, PurchaseTest, ::testing::Values("android-800x480", "iphone5"),
                         [](const auto& info) { return std::string(info.param).substr(0, 7); });

}  // namespace
