// The shop's coupon page: daily codes from the time service's date, the fixed cash and topping
// codes, codes accepted once (also across a game reset), and every way a check can fail.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "config/keys.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "helpers/couponhelper.h"
#include "platform/display/Text.h"
#include "platform/net/Network.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/TimerManager.h"
#include "platform/util/NumberFormat.h"
#include "scenes/enhance.h"
#include "support/GameFixture.h"
#include "support/LocalServer.h"

namespace {

// An empty scene registered as mainMenu, so that the shop is entered from another scene without
// building the real menu.
struct Probe : platform::Scene {};

// Each test begins on the shop's coupon page with a local server acting as the time service.
// status_ and answer_ set its reply, and asked_ counts the requests that reached it.
class Coupons : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>("iphone4");
    platform::TimerManager::shared().cancelAll();
    platform::SceneManager::registerScene("mainMenu", [] { return std::make_unique<Probe>(); });
    // The fixture owns the database, so the shared pointer gets a deleter that does nothing; an
    // ordinary one would delete the object a second time.
    h().state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    // Weights for year, month and day in the number behind a daily code. They are pinned here
    // because the codes written out in these tests hold only for 372, 31 and 1.
    config::editableKeys().COUPON_WEIGHTS = {372, 31, 1};
    server_.server.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      ++asked_;
      res.status = status_;
      res.set_content(answer_, "application/json");
    });
    server_.start();
    oldTimeService_ = config::services().timeService;
    config::services().timeService = server_.url("/time");

    auto& sm = platform::sceneManager();
    sm.gotoScene("mainMenu");
    h().advance(50);
    platform::ValueMap p;
    // The item parameter chooses the tab the shop opens with.
    p.set("item", "coupon");
    sm.gotoScene("enhance", "", 0, p);
    h().advance(100);
  }
  void TearDown() override {
    // The order matters. Open requests are cancelled first, so that no answer arrives during the
    // clean-up, and the scenes go before the fixture, whose database they reach through a pointer
    // that does not keep it alive.
    platform::network::cancelAll();
    config::services().timeService = oldTimeService_;
    platform::sceneManager().reset();
    fixture_.reset();
  }

  // Types the code and taps the check button; waits for the page's answer.
  std::string redeem(const std::string& code) {
    auto field = couponhelper::field();
    // The texts in angle brackets match no expected answer, so a failed comparison names the step
    // that was missing.
    if (!field) return "<no field>";
    field->setText(code);
    before_ = asked_;
    if (!h().tap("couponCheck")) return "<no check button>";
    // Waits for either outcome. An error line from an earlier try would end the wait at once, so
    // call freshPage() before redeeming a second time.
    testsupport::pumpFramesUntil([&] { return h().find("couponErrorText") || h().find("couponCongrats"); });
    if (h().find("couponCongrats")) return "granted";
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find("couponErrorText"));
    return t ? t->text() : "<nothing>";
  }
  // Compares with the count taken at the start of the latest redeem(), so it speaks for that try
  // only.
  bool askedTheService() const { return asked_ > before_; }
  // Applies to the next request. Call it while none is under way, because the handler reads both
  // fields as it replies.
  void answer(int status, const std::string& body) {
    status_ = status;
    answer_ = body;
  }
  // Back to a fresh page, as a new visit to the tab gives.
  void freshPage() {
    auto* shop = dynamic_cast<enhance*>(platform::sceneManager().getScene("enhance"));
    // A failed ASSERT returns from this helper only, which is why it has to be void; the calling
    // test goes on.
    ASSERT_TRUE(shop);
    shop->openTab("coupon");
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  testsupport::LocalServer server_;
  std::atomic<int> asked_{0};
  int before_ = 0;
  std::atomic<int> status_{200};
  // The default date is the one to which the code 4e6dcc5 belongs, so tests that leave the answer
  // alone can redeem it.
  std::string answer_ = R"({"year":2026,"month":12,"day":27,"hour":9})";
  std::string oldTimeService_;
};

TEST_F(Coupons, DailyCodesOfThreeDates) {
  // MD5 of "<year*372 + month*31 + day + id><salt>", first seven hex digits, worked out by hand.
  struct Case {
    int id, year, month, day;
    const char* code;
  };
  const std::string salt = "net.quillmarsh.brindosa.iphoneos";
  // For the first case the hashed number is 2026*372 + 12*31 + 27 + 1 = 754072. The other two
  // cover the first day of a year with a high id (754102) and a leap day (753032).
  for (const Case& c : {Case{1, 2026, 12, 27, "1ebdae4"}, Case{26, 2027, 1, 1, "8a1d622"},
                        Case{13, 2024, 2, 29, "b8b84a7"}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(couponhelper::dailyCode(c.id, {c.year, c.month, c.day}, salt), c.code);
  }
}

TEST_F(Coupons, ADailyCodePaysOnItsOwnDateOnce) {
  const long long cash = db().getTotalCash();
  // Coupon 3 (20000) of 2026-12-27, whatever the device's clock says.
  EXPECT_EQ(redeem("4e6dcc5"), "granted");
  EXPECT_EQ(db().getTotalCash(), cash + 20000);
  EXPECT_TRUE(db().isCouponUsed("4e6dcc5"));
  EXPECT_TRUE(h().find("couponPrize"));
  // A granted code replaces the form with the prize, so another code needs a fresh page.
  EXPECT_FALSE(couponhelper::field());
  auto cashText = std::dynamic_pointer_cast<platform::Text>(h().find("cashText"));
  ASSERT_TRUE(cashText);
  EXPECT_EQ(cashText->text(), platform::numbers::withSeparators(cash + 20000));

  // Typed again it is refused before any request, and a game reset keeps the record.
  freshPage();
  db().resetGame();
  EXPECT_EQ(redeem("4e6dcc5"), i18n("invalidcode"));
  EXPECT_FALSE(askedTheService());

  // Coupon 1 of the same date is a code of its own; the next day's coupon 3 is not valid today.
  freshPage();
  // The id is simply added to the date's number. Coupon 1 of the 27th gives 754072, but on the
  // 28th coupon 1 already gives 754073, so yesterday's code no longer matches.
  answer(200, R"({"year":2026,"month":12,"day":28})");
  EXPECT_EQ(redeem("1ebdae4"), i18n("invalidcode"));
  EXPECT_TRUE(askedTheService());
  EXPECT_FALSE(db().isCouponUsed("1ebdae4"));
}

TEST_F(Coupons, CodesThatMatchNothing) {
  struct Case {
    std::string code;
    // Whether the time service should be asked. Only the two codes whose bytes are not valid UTF-8
    // are refused before a request.
    bool asks;
  };
  const std::string sql = "x'); DELETE FROM couponTable; --";
  for (const Case& c :
       {Case{"4E6DCC5", true}, Case{"4e6dcc5 ", true}, Case{"", true}, Case{"crust1987'", true},
        Case{"a\"b'c", true}, Case{sql, true}, Case{std::string(10000, '7'), true},
        Case{"4e6d\xff\xfe", false}, Case{"\xc0\xaf", false}}) {
    // Shortened because one of the codes is 10000 characters long. The list also shows that
    // matching is exact: capitals or a trailing space make a valid code fail.
    SCOPED_TRACE(c.code.substr(0, 40));
    freshPage();
    const long long cash = db().getTotalCash();
    EXPECT_EQ(redeem(c.code), i18n("invalidcode"));
    EXPECT_EQ(askedTheService(), c.asks);
    EXPECT_EQ(db().getTotalCash(), cash);
    EXPECT_FALSE(db().isCouponUsed(c.code));
    EXPECT_TRUE(couponhelper::field());  // the page stays, for another try
  }
  // The table survived the statement text, and a real code still works afterwards.
  freshPage();
  EXPECT_EQ(redeem("4e6dcc5"), "granted");
  EXPECT_TRUE(db().isCouponUsed("4e6dcc5"));
}

TEST_F(Coupons, FixedCashAndToppingCodes) {
  const long long cash = db().getTotalCash();
  EXPECT_EQ(redeem("crust1987"), "granted");
  EXPECT_EQ(db().getTotalCash(), cash + 2013);
  freshPage();
  EXPECT_EQ(redeem("crust1987"), i18n("invalidcode"));
  EXPECT_EQ(db().getTotalCash(), cash + 2013);

  // A topping code: owned, not in use, and no recipe unlocked at that moment.
  freshPage();
  EXPECT_EQ(redeem("BrightMorns"), "granted");
  bool found = false;
  for (const auto& row : db().getItemsByType("ingredient"))
    if (row.itemId == "ingredient_24") {
      found = true;
      EXPECT_FALSE(row.inUse);
    }
  EXPECT_TRUE(found);
  EXPECT_TRUE(db().getItemsByType("pizza").empty());
  EXPECT_TRUE(h().find("couponPrize"));
  fixture_->screenshot("coupon-granted");
  // The text after << is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(h().missingResources().empty()) << h().missingResources().front();
}

TEST_F(Coupons, NoDateFromTheTimeServiceIsAConnectionError) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  // The 503 and 404 replies carry a valid date on purpose: the status alone must rule them out.
  // Month 13 is well-formed JSON with whole numbers, so the date's range has to be checked as
  // well.
  for (const Case& c :
       {Case{"503", 503, R"({"year":2026,"month":12,"day":27})"},
        Case{"404", 404, R"({"year":2026,"month":12,"day":27})"}, Case{"no JSON", 200, "<html>"},
        Case{"no date", 200, R"({"time":"now"})"}, Case{"empty", 200, ""},
        Case{"month 13", 200, R"({"year":2026,"month":13,"day":1})"}}) {
    SCOPED_TRACE(c.what);
    freshPage();
    answer(c.status, c.body);
    EXPECT_EQ(redeem("4e6dcc5"), i18n("connectionerror"));
    // A failed check must not use the code up, as the player may try it again once the service
    // answers.
    EXPECT_FALSE(db().isCouponUsed("4e6dcc5"));
  }
  fixture_->screenshot("coupon-error");
  EXPECT_TRUE(h().missingResources().empty()) << h().missingResources().front();
  // Nobody answering at all.
  freshPage();
  config::services().timeService = "http://127.0.0.1:1/time";
  EXPECT_EQ(redeem("4e6dcc5"), i18n("connectionerror"));
  // Once the service answers, the same code goes through.
  config::services().timeService = server_.url("/time");
  answer(200, R"({"year":2026,"month":12,"day":27})");
  freshPage();
  EXPECT_EQ(redeem("4e6dcc5"), "granted");
}

TEST_F(Coupons, TheLikeAndFollowButtonsOpenTheirLinks) {
  // Counted from here because opening the page may already have played sounds; the two taps must
  // add exactly two.
  const size_t sounds = fixture_->buttonSounds();
  ASSERT_TRUE(h().tap("couponLike"));
  ASSERT_TRUE(h().tap("couponFollow"));
  EXPECT_EQ(h().openedURLs(),
            (std::vector<std::string>{config::keys().FACEBOOK.LIKE, config::keys().TWITTER.FOLLOW}));
  EXPECT_EQ(fixture_->buttonSounds(), sounds + 2);
}

TEST_F(Coupons, AnEditionWithoutASaltEndsInAnErrorLine) {
  // This platform key has no salt, so no daily code can be worked out. The page still has to end
  // in a visible message instead of waiting.
  config::editableKeys().platform = "Kindle";
  EXPECT_EQ(redeem("4e6dcc5"), i18n("invalidcode"));
  EXPECT_FALSE(db().isCouponUsed("4e6dcc5"));
}

TEST_F(Coupons, ADoubleTapChecksOnceAndPaysOnce) {
  couponhelper::field()->setText("crust1987");
  const long long cash = db().getTotalCash();
  ASSERT_TRUE(h().tap("couponCheck"));
  // The result is ignored, since the button may no longer take a tap; what counts is that one
  // request was made and one prize paid.
  h().tap("couponCheck");
  EXPECT_TRUE(testsupport::pumpFramesUntil([&] { return h().find("couponCongrats") != nullptr; }));
  h().advance(200);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(db().getTotalCash(), cash + 2013);
  EXPECT_FALSE(h().find("couponErrorText"));
}

TEST_F(Coupons, ThePageStillTakesACodeAfterAVisitToTheStore) {
  ASSERT_TRUE(h().tap("panelRow.coin"));
  h().advance(400);
  ASSERT_EQ(platform::sceneManager().getCurrentSceneName(), "inAppPurchase");
  ASSERT_TRUE(couponhelper::field());
  // The field still exists while the store covers the page but is hidden, and it must come back
  // when the store closes.
  EXPECT_FALSE(h().isShown(couponhelper::field()));  // not over the store
  ASSERT_TRUE(h().tap("quitButton"));
  h().advance(400);
  ASSERT_EQ(platform::sceneManager().getCurrentSceneName(), "enhance");
  ASSERT_TRUE(couponhelper::field());
  EXPECT_TRUE(h().isShown(couponhelper::field()));
  EXPECT_EQ(redeem("crust1987"), "granted");
}

TEST_F(Coupons, AnAnswerAfterThePageWentStillGrants) {
  couponhelper::field()->setText("crust1987");
  const long long cash = db().getTotalCash();
  ASSERT_TRUE(h().tap("couponCheck"));
  auto* shop = dynamic_cast<enhance*>(platform::sceneManager().getScene("enhance"));
  shop->openTab("wine");  // the page goes before the answer comes
  EXPECT_FALSE(couponhelper::field());
  // With the page gone there is no message to wait for, so the wait watches the database record.
  // The grant belongs to the request and not to the page that sent it.
  EXPECT_TRUE(testsupport::pumpFramesUntil([&] { return db().isCouponUsed("crust1987"); }));
  EXPECT_EQ(db().getTotalCash(), cash + 2013);
  // The prize is paid silently: no congratulation may appear over the tab that is open by then.
  EXPECT_FALSE(h().find("couponCongrats"));
}

}  // namespace
