/*
 * Plays whole ends of day in the fixture's harness and checks when the discount offer comes up,
 * which pack it sells at what price, and what a purchase changes. Each test runs on a world built
 * by boot, which ties the saved game, a scripted app store and the ad helper together. endDay
 * enters the summary scene and offerOf brings up an offer of a chosen family, while the small
 * readers turn the stage and the ad log into plain strings to compare. Saved counts decide much of
 * the outcome, so tests set them before the scene or overlay is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/global.h"
#include "core/i18n.h"
#include "datatables/coin.h"
#include "datatables/hint.h"
#include "dbManager.h"
#include "helpers/adHelper.h"
#include "helpers/purchaseHelper.h"
#include "overlays/discountOverlay.h"
#include "platform/display/Display.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/ScriptedAds.h"
#include "platform/services/store/ScriptedStore.h"
#include "platform/util/Random.h"
#include "support/GameFixture.h"

namespace {

// An empty scene registered under the names the end of day leads to, so that leaving it works
// without building the real scenes.
struct Probe : platform::Scene {};

// The end of day and its discount offer, with a scripted app store.
class Offer : public ::testing::Test {
 protected:
  void SetUp() override { boot("iphone4", "standard"); }
  // The purchase helper and the app store are process-wide and outlive the test object, so they
  // are let go here, before the fixture is destroyed with the members.
  void TearDown() override {
    purchaseHelper::reset();
    platform::setAppStore(nullptr);
  }

  // May be called again within a test, after SetUp has already called it; each call starts a new
  // saved game and an empty ad log.
  void boot(const std::string& device, const std::string& edition) {
    purchaseHelper::reset();
    // The old fixture is destroyed first. Assigning straight over it would build the new one while
    // the old one still existed.
    fixture_.reset();
    fixture_ = std::make_unique<testsupport::GameFixture>(device, edition);
    appStore_ = std::make_shared<platform::ScriptedStore>(std::vector<std::string>{"apple"});
    platform::setAppStore(appStore_);
    for (const char* name : {"game", "mainMenu", "enhance"})
      platform::SceneManager::registerScene(name, [] { return std::make_unique<Probe>(); });
    // The empty deleter keeps the shared pointer from deleting a store the fixture owns. The
    // pointer is good only as long as that fixture, and it must be set before the ad setup below
    // reads it back.
    h().state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    // As the main menu does before any day.
    adHelper::AdSetup setup;
    setup.dbManager = h().state().object<dbManager>("dbManager");
    setup.sceneManager = &sm();
    adHelper::init(setup);
  }

  // An end of day, its entrance played out.
  void endDay() {
    sm().gotoScene("endOfDay", "", 0, {{"dailyEarning", 40}, {"isMissionComplete", true}});
    h().advance(1500);
  }
  // The offer over an end of day, of the family wanted: the random draw is tried seed by seed.
  discountOverlay& offerOf(const std::string& family) {
    // The loop has no upper limit and relies on some seed drawing the wanted family. Seeds start
    // at 1 on each call, so a run repeats exactly.
    for (uint64_t seed = 1;; ++seed) {
      // Taken before the showing because the showing itself raises a count. If the coin offer
      // comes up while hints are wanted, a coin count of 7 becomes 8 and is put back to 7 before
      // the next seed.
      const auto hints = db().getHintPopupCount(), coins = db().getCoinPopupCount();
      platform::Random::seed(seed);
      sm().showOverlay("overlays.discountOverlay", {"zoomOutIn", 200, false, {}});
      // Outlasts the 200 ms entrance effect, so callers can tap the offer at once.
      h().advance(250);
      auto* o = dynamic_cast<discountOverlay*>(sm().getScene("overlays.discountOverlay"));
      EXPECT_TRUE(o);
      if (!o || o->family() == family) return *o;
      sm().hideOverlay();
      h().advance(20);
      // Put back the count the other family's showing raised.
      db().settings["hintPopupCount"] = hints;
      db().settings["coinPopupCount"] = coins;
      db().saveSettings();
    }
  }
  std::string text(const std::string& name) {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find(name));
    return t ? t->text() : "<none>";
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (auto& o : h().stage().top()->children())
      if (auto g = std::dynamic_pointer_cast<platform::Group>(o))
        for (auto& t : g->findAll("toastText"))
          if (auto s = std::dynamic_pointer_cast<platform::Text>(t)) out.push_back(s->text());
    return out;
  }
  // The log runs from the last boot, so callers compare it with a size taken earlier. Operations
  // other than show and hide are left out.
  std::vector<std::string> adRequests() {
    std::vector<std::string> out;
    for (const auto& r : fixture_->ads().requests())
      if (r.operation == "show")
        out.push_back(r.kind);
      else if (r.operation == "hide")
        out.push_back("hide");
    return out;
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::SceneManager& sm() { return platform::sceneManager(); }
  bool shown(const std::string& name) { return h().isShown(h().find(name)); }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedStore> appStore_;
};

using Strings = std::vector<std::string>;

// In the standard edition the counts 0, 3 and 6 bring the offer and no ad. The Japanese edition
// shows no offer and alternates, with an interstitial on even counts and a banner on odd ones.
TEST_F(Offer, TheEndsOfDayShowTheOfferEveryThirdTimeAndAnInterstitialOtherwise) {
  struct Case {
    const char* edition;
    std::vector<const char*> perCount;  // from count 0: "offer", "interstitial" or "banner"
  };
  const Case cases[] = {
      {"standard",
       {"offer", "interstitial", "interstitial", "offer", "interstitial", "interstitial", "offer"}},
      {"japan", {"interstitial", "banner", "interstitial", "banner"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    boot("iphone4", c.edition);
    for (size_t count = 0; count < c.perCount.size(); ++count) {
      SCOPED_TRACE(count);
      const size_t before = adRequests().size();
      endDay();
      const std::string want = c.perCount[count];
      EXPECT_EQ(sm().getOverlayName(), want == "offer" ? "overlays.discountOverlay" : "");
      const Strings all = adRequests();
      // Just the requests made by this end of day: with 2 logged before and 3 after, only the
      // third is compared.
      const Strings asked(all.begin() + static_cast<long>(before), all.end());
      EXPECT_EQ(asked, want == "offer" ? Strings{} : Strings{want});
      EXPECT_EQ(db().getEndOfDayCount(), static_cast<long long>(count) + 1);
      // Off to the shop and back: nothing new is asked for.
      sm().hideOverlay();
      sm().gotoScene("enhance");
      h().advance(50);
      // Measured after leaving, so that a banner's "hide" is already counted and the return has to
      // add nothing.
      const size_t away = adRequests().size();
      // A Japanese banner goes when the scene is left.
      if (want == "banner") {
        EXPECT_EQ(adRequests().back(), "hide");
      }
      sm().gotoScene("endOfDay");
      h().advance(1500);
      EXPECT_EQ(adRequests().size(), away);
      EXPECT_EQ(sm().getOverlayName(), "");
      sm().gotoScene("game");  // the next day discards the end of day
      h().advance(50);
      sm().purgeScene("endOfDay");
    }
  }
}

// The count before the showing picks the pack: at 2 the third offer is still the plain one, at 3
// the fourth is the promotion, with the tier 4 price beside the struck tier 5 price.
TEST_F(Offer, TheFourthOfferOfAFamilySellsThePromotionWithTheStruckPrice) {
  struct Case {
    const char* family;
    long long count;
    const char* pattern;
    bool promo;
  };
  const Case cases[] = {{"hint", 2, "hint3.popup", false},
                        {"hint", 3, "hint3.popup.promo", true},
                        {"coin", 2, "cash3.popup", false},
                        {"coin", 3, "cash3.popup.promo", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.count));
    boot("iphone4", "standard");
    const bool hints = std::string(c.family) == "hint";
    // The other family far past its first three: the counts are independent.
    db().settings[hints ? "hintPopupCount" : "coinPopupCount"] = c.count;
    // Set so that a mix-up of the two counts would show: a coin count of 2 beside a hint count of
    // 7 must still sell the plain pack, and a hint count of 3 beside a coin count of 0 the
    // promotion.
    db().settings[hints ? "coinPopupCount" : "hintPopupCount"] = hints ? 0 : 7;
    db().saveSettings();
    auto& o = offerOf(c.family);
    ASSERT_TRUE(o.pack());
    const std::string id = *o.pack()->productId("iPhone OS");
    // Compares the end of the product id only. The id must be at least as long as the pattern,
    // because the subtraction is unsigned and substr throws past the end.
    EXPECT_EQ(id.substr(id.size() - std::string(c.pattern).size()), c.pattern);
    EXPECT_EQ(text("offerPrice"), i18n(c.promo ? "inapp_tier4" : "inapp_tier5"));
    EXPECT_EQ(text("offerSide"), i18n(c.promo ? "specialoffer" : "gotstucked"));
    EXPECT_EQ(text("offerAmount"), hints ? "25 Hints" : "Get €200,000");
    EXPECT_EQ(text("offerTitle"), i18n("enhance"));
    EXPECT_EQ(shown("offerStrike"), c.promo);
    EXPECT_EQ(shown("offerSpecial"), c.promo);
    if (c.promo) {
      EXPECT_EQ(text("offerOriPrice"), i18n("inapp_tier5"));
    }
    // Every showing counts, bought or not; the other family's count stays.
    EXPECT_EQ(hints ? db().getHintPopupCount() : db().getCoinPopupCount(), c.count + 1);
    EXPECT_EQ(hints ? db().getCoinPopupCount() : db().getHintPopupCount(), hints ? 0 : 7);
    ASSERT_TRUE(h().tap("offerClose"));
    h().advance(250);
    EXPECT_EQ(sm().getOverlayName(), "");
    EXPECT_FALSE(h().find("offerDarkLayer"));
  }
}

// The order of rows in the tables matters: the first row serves counts 0 and 2, the second 3 and
// 40, on both platforms. Rows are compared by identity, and an unknown platform gives null.
TEST_F(Offer, ThePackForACountIsTheFirstMatchingRowOfTheFamily) {
  for (const std::string platformName : {"iPhone OS", "Android"}) {
    for (const CatalogTable* t : {&datatables::hint(), &datatables::coin()}) {
      EXPECT_EQ(discountOverlay::packFor(*t, 0, platformName), t->list[0]);
      EXPECT_EQ(discountOverlay::packFor(*t, 2, platformName), t->list[0]);
      EXPECT_EQ(discountOverlay::packFor(*t, 3, platformName), t->list[1]);
      EXPECT_EQ(discountOverlay::packFor(*t, 40, platformName), t->list[1]);
    }
  }
  EXPECT_EQ(discountOverlay::packFor(datatables::hint(), 0, "Win"), nullptr);
}

TEST_F(Offer, BuyingCreditsThePackOnceClosesTheOfferAndEndsTheAds) {
  endDay();
  // The first end of day brings an offer of a random family, which is closed here so that offerOf
  // can bring up the coin one.
  sm().hideOverlay();
  auto& o = offerOf("coin");
  const std::string id = *o.pack()->productId("iPhone OS");
  const long long cash = db().getTotalCash();

  // The dark layer keeps the end of day out of reach.
  ASSERT_TRUE(h().tap("homeButton"));
  h().advance(600);
  EXPECT_EQ(sm().getCurrentSceneName(), "endOfDay");

  // Cancelled or failed: the offer stays, with the purchase service's toast.
  for (const char* outcome : {"cancelled", "failed"}) {
    SCOPED_TRACE(outcome);
    ASSERT_TRUE(h().tap("offerBuy"));
    EXPECT_EQ(appStore_->calls.back(), "purchaseList:" + id);
    appStore_->deliver(outcome, id);
    h().advance(300);
    EXPECT_EQ(sm().getOverlayName(), "overlays.discountOverlay");
    EXPECT_EQ(toasts().back(), i18n(std::string("transaction") + outcome));
    // Lets the toast run out, so the next round and the check for no thank-you do not find an old
    // one.
    h().advance(3000);
  }

  ASSERT_TRUE(h().tap("offerBuy"));
  appStore_->deliver("purchased", id);
  // Checked before any time passes: the credit is made during the delivery itself and does not
  // wait for the overlay to close.
  EXPECT_EQ(db().getTotalCash(), cash + 200000);
  EXPECT_TRUE(db().isAdRemoved());
  h().advance(250);
  EXPECT_EQ(sm().getOverlayName(), "");
  EXPECT_TRUE(toasts().empty());  // no thank-you
  // The same pack arriving again after the offer closed (a late or restored delivery of another
  // transaction) is credited once more and touches no screen.
  appStore_->deliver("purchased", id);
  EXPECT_EQ(db().getTotalCash(), cash + 400000);
  EXPECT_EQ(sm().getOverlayName(), "");

  // With ads removed no end of day asks for one again.
  const size_t asked = adRequests().size();
  // One end of day is already counted, so these are counts 1, 2 and 3: two that would otherwise
  // ask for an interstitial and one on the offer's turn.
  for (int day = 0; day < 3; ++day) {
    sm().gotoScene("game");
    h().advance(50);
    sm().purgeScene("endOfDay");
    endDay();
    if (!sm().getOverlayName().empty()) {
      h().tap("offerClose");
      h().advance(250);
    }
  }
  EXPECT_EQ(adRequests().size(), asked);
}

TEST_F(Offer, Screenshots) {
  struct Device {
    const char* id;
    const char* edition;
  };
  for (const Device& d : {Device{"iphone4", "standard"}, Device{"iphone5", "standard"},
                          Device{"ipad", "tablet"}, Device{"android-800x480", "standard"}}) {
    for (const char* family : {"hint", "coin"}) {
      // One count on each side of the switch at 3, giving a plain and a promotion picture for each
      // family and device.
      for (long long count : {0, 3}) {
        boot(d.id, d.edition);
        endDay();
        sm().hideOverlay();
        db().settings[std::string(family) + "PopupCount"] = count;
        db().saveSettings();
        offerOf(family);
        const std::string name = std::string("offer-") + family + (count >= 3 ? "-promo-" : "-") + d.id;
        EXPECT_FALSE(fixture_->screenshot(name).empty()) << name;
      }
    }
  }
}

}  // namespace
