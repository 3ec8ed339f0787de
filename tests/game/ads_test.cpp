/*
 * Runs the ad helper, the ad networks' start-up and the rating question against recording
 * services, and compares what was asked for with tables by device and edition. A World holds one
 * fresh run; the tests move its scenes and clock, then read the recorded requests, the shown
 * alerts or the opened addresses. Scene manager, installed services, alerts and language are
 * shared by the whole process, so tests that replace them put them back. The ad helper needs the
 * store in the scene state and a call to initAds before it asks for anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "helpers/adHelper.h"
#include "helpers/chartBoostHelper.h"
#include "helpers/ratingHelper.h"
#include "platform/display/Text.h"
#include "platform/native/Alert.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/DesktopAds.h"
#include "platform/services/ads/ScriptedAds.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/Screen.h"
#include "startup.h"
#include "support/GameFixture.h"

namespace {

// An empty scene: going to it changes the current scene's name, which the ad guards look at,
// without building a real view.
struct Probe : platform::Scene {};

// One fresh run on a device and edition, with the ad helper set up as the main menu does.
struct World {
  explicit World(const std::string& device = "iphone4", const std::string& edition = "standard")
      : f(device, edition) {
    // The fixture owns the store, so the shared pointer gets a deleter that does nothing. With the
    // default one, dropping the state entry would delete an object that the fixture still holds.
    h().state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
    // These names get empty scenes. The pause, shop and end-of-day scenes are not replaced here,
    // because the banner tests need their real behaviour.
    for (const char* name : {"game", "inAppPurchase", "mainMenu"})
      platform::SceneManager::registerScene(name, [] { return std::make_unique<Probe>(); });
  }
  // Kept out of the constructor so that a test can also call the helper before it is set up.
  void initAds() {
    adHelper::AdSetup setup;
    // This is the same object as f.db(), so a change a test makes there later, such as removing
    // ads, is seen by the helper.
    setup.dbManager = h().state().object<dbManager>("dbManager");
    setup.sceneManager = &platform::sceneManager();
    adHelper::init(setup);
  }
  platform::testing::Harness& h() { return f.harness(); }
  const std::vector<platform::AdRequest>& requests() { return f.ads().requests(); }
  testsupport::GameFixture f;
};

// at() refuses an unknown platform key, so callers with an edition that has no units must not come
// here; the Kindle rows use empty strings instead.
const config::AdmobUnits& unitsOf(const std::string& platformKey) {
  return config::keys().ADMOB.at(platformKey);
}

// Every row makes the same calls, and the guards alone decide which get through. The phone row
// must record banner, interstitial and hide, in that order; with ads removed only the hide is
// left; in the real-money store the interstitial drops out but the banner stays.
TEST(AdHelper, TheGuardsDecideWhatReachesTheAdService) {
  struct Case {
    const char* what;
    const char* device;
    const char* edition;
    bool adsRemoved;
    const char* scene;
    std::string banner;        // the unit asked for, "" : none
    std::string interstitial;  // the unit asked for, "" : none
  };
  const auto& phone = unitsOf("iPhone OS");
  const Case cases[] = {
      {"phone", "iphone4", "standard", false, "game", phone.PUBLISHERID_BANNER,
       phone.PUBLISHERID_INTERSTITIAL},
      {"ads removed", "iphone4", "standard", true, "game", "", ""},
      {"real-money store", "iphone4", "standard", false, "inAppPurchase", phone.PUBLISHERID_BANNER, ""},
      {"tablet", "ipad", "tablet", false, "game", "", unitsOf("iPad").PUBLISHERID_INTERSTITIAL},
      {"Japanese edition", "iphone5", "japan", false, "game", phone.PUBLISHERID_BANNER_JAPAN,
       phone.PUBLISHERID_INTERSTITIAL_JAPAN},
      {"Android", "android-800x480", "standard", false, "game", unitsOf("Android").PUBLISHERID_BANNER,
       unitsOf("Android").PUBLISHERID_INTERSTITIAL},
      {"Kindle: no units, ads off", "android-800x480", "kindle", false, "game", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w(c.device, c.edition);
    if (c.adsRemoved) w.f.db().setAdRemoved();
    // The scene has to be current before the calls below, since the store row differs from the
    // phone row in nothing else.
    platform::sceneManager().gotoScene(c.scene);
    w.h().advance(20);
    // Nothing is asked for before the menu set the helper up.
    adHelper::showMediumAds();
    adHelper::showFullscreenAdWithBanner("admob");
    EXPECT_TRUE(w.requests().empty());

    // From here the same kind of calls count, which shows that the silence above came from the
    // missing setup and not from the row's guards.
    w.initAds();
    adHelper::showMediumAds();
    adHelper::showFullscreenAd("admob", [] {});
    adHelper::hideMediumAds();
    std::vector<std::string> want;
    if (!c.banner.empty()) want.push_back("banner " + c.banner);
    if (!c.interstitial.empty()) want.push_back("interstitial " + c.interstitial);
    want.push_back("hide ");  // hiding is never held back
    // A hide is labelled by its operation, the others by their kind. The expected "hide " ends in
    // a space, so this also checks that a hide carries no unit.
    std::vector<std::string> got;
    for (const auto& r : w.requests())
      got.push_back((r.operation == "hide" ? "hide" : r.kind) + " " + r.unit);
    EXPECT_EQ(got, want);
    // Banners sit at the left edge with their y 30 above the bottom of the content: a content
    // height of 480 would give 450. Rows without a banner skip this check.
    for (const auto& r : w.requests())
      if (r.kind == "banner") {
        EXPECT_DOUBLE_EQ(r.x, 0);
        EXPECT_DOUBLE_EQ(r.y, platform::screen().contentHeight - 30);
      }
  }
}

// The helper has to look at the store on each call and not once at setup. The first call leaves
// one interstitial request; after the purchase two more calls must leave the count at one.
TEST(AdHelper, AdsRemovedMidRunStopEveryLaterRequest) {
  World w;
  w.initAds();
  adHelper::showFullscreenAdWithBanner("admob");
  w.f.db().setAdRemoved();  // a purchase
  adHelper::showFullscreenAdWithBanner("admob");
  adHelper::showMediumAds();
  ASSERT_EQ(w.requests().size(), 1u);
  EXPECT_EQ(w.requests()[0].kind, "interstitial");
}

TEST(AdHelper, TheJapaneseEditionShowsABannerOverThePauseAndTheShopUntilLeft) {
  // Both editions walk the same path. The standard one must record nothing at any stop, so the
  // banners come from the edition and not from the scenes.
  for (const char* edition : {"japan", "standard"}) {
    SCOPED_TRACE(edition);
    World w("iphone5", edition);
    w.initAds();
    w.f.db().setTutorialRan(10);
    auto kinds = [&] {
      std::vector<std::string> out;
      for (const auto& r : w.requests()) out.push_back(r.operation == "hide" ? "hide" : r.kind);
      return out;
    };
    const bool japan = std::string(edition) == "japan";
    auto& sm = platform::sceneManager();
    sm.gotoScene("game");
    w.h().advance(20);
    // The overlay slides for 300 and the clock moves 400, so the check below sees the state after
    // the transition has ended. The later steps use the same margin.
    sm.showOverlay("gamePause", {"fromTop", 300, true, {}});
    w.h().advance(400);
    EXPECT_EQ(kinds(), japan ? std::vector<std::string>{"banner"} : std::vector<std::string>{});
    sm.hideOverlay(false, "slideUp", 300);
    w.h().advance(400);
    EXPECT_EQ(kinds(), japan ? (std::vector<std::string>{"banner", "hide"}) : std::vector<std::string>{});
    sm.gotoScene("enhance", "fromRight", 300);
    w.h().advance(400);
    // Only the number is checked here; the list after leaving the shop shows that the third
    // request was a banner.
    EXPECT_EQ(kinds().size(), japan ? 3u : 0u);
    sm.gotoScene("mainMenu");
    w.h().advance(20);
    // Leaving the shop adds the second hide, so each banner is paired with one: pause on, pause
    // off, shop on, shop off.
    EXPECT_EQ(kinds(), japan ? (std::vector<std::string>{"banner", "hide", "banner", "hide"})
                             : std::vector<std::string>{});
  }
}

// The desktop banner placeholder over the Japanese edition's pause overlay, shop and end of day.
TEST(AdHelper, JapaneseBannerScreenshots) {
  for (const char* device : {"iphone4", "iphone5", "android-800x480"}) {
    SCOPED_TRACE(device);
    World w(device, "japan");
    language = "ja";
    // This service takes the place of the fixture's recording one, so the test asks it whether the
    // banner is up instead of reading the request list. It must be installed before the helper is
    // set up and used.
    auto desktop = std::make_shared<platform::DesktopAdService>();
    platform::setAdService(desktop);
    desktop->init("admob", "unit");
    w.initAds();
    w.f.db().setTutorialRan(10);
    w.f.db().incrementEndOfDayCount();  // an odd count: the banner
    auto& sm = platform::sceneManager();
    // An empty scene under the overlay keeps the picture down to the pause view and the banner.
    platform::SceneManager::registerScene("pauseProbe", [] { return std::make_unique<Probe>(); });
    sm.gotoScene("pauseProbe");
    w.h().advance(20);
    sm.showOverlay("gamePause", {"fromTop", 300, true, {}});
    w.h().advance(400);
    // The banner state is checked before each picture, so a missing banner fails by itself and not
    // just as a changed image.
    EXPECT_TRUE(desktop->bannerShown());
    EXPECT_FALSE(w.f.screenshot(std::string("banner-pause-") + device + "-ja").empty());
    sm.hideOverlay();
    sm.gotoScene("enhance");
    w.h().advance(400);
    EXPECT_TRUE(desktop->bannerShown());
    EXPECT_FALSE(w.f.screenshot(std::string("banner-shop-") + device + "-ja").empty());
    sm.gotoScene("endOfDay", "", 0, {{"dailyEarning", 40}, {"isMissionComplete", true}});
    w.h().advance(1500);
    EXPECT_TRUE(desktop->bannerShown());
    EXPECT_FALSE(w.f.screenshot(std::string("banner-endofday-") + device + "-ja").empty());
    sm.gotoScene("mainMenu");
    w.h().advance(20);
    EXPECT_FALSE(desktop->bannerShown());
    // Service and language are global. Left in place, they would carry over into the next device's
    // run and into other tests.
    platform::setAdService(nullptr);
    language = "en";
  }
}

// The interstitial network's callbacks reach the listener of the latest showAd, by name.
TEST(ChartBoostHelper, TheSessionAndItsCallbackTable) {
  World w;
  // Installed before init(), because init() creates the network session at once and the requests
  // are read straight after it.
  auto network = std::make_shared<platform::ScriptedInterstitialNetwork>();
  platform::setInterstitialNetwork(network);
  chartBoostHelper::init();
  const auto& ids = config::keys().CHARTBOOST.at("iPhone OS");
  // An assertion, since the next lines index the first two requests and would read past the end of
  // a shorter list.
  ASSERT_GE(network->requests().size(), 2u);
  EXPECT_EQ(network->requests()[0].operation, "create");
  EXPECT_EQ(network->requests()[1].operation, "startSession");
  EXPECT_EQ(network->session().appId, ids.APPID);
  EXPECT_EQ(network->session().appSignature, ids.APPSIGNATURE);
  EXPECT_EQ(network->session().appBundle, config::keys().SALT.at("iPhone OS"));
  EXPECT_EQ(network->session().appVersion, platform::currentDevice().appVersion);

  // The order matters: the callbacks are fired in this order and the second listener's record is
  // compared with this very list.
  const std::vector<std::string> forwarded = {"shouldRequestInterstitial", "shouldDisplayInterstitial",
                                              "didCacheInterstitial",      "didFailToLoadInterstitial",
                                              "didDismissInterstitial",    "didCloseInterstitial",
                                              "didClickInterstitial",      "didShowInterstitial",
                                              "shouldRequestMoreApps",     "shouldDisplayMoreApps",
                                              "didCacheMoreApps",          "didFailToLoadMoreApps",
                                              "didDismissMoreApps",        "didCloseMoreApps",
                                              "didClickMoreApps",          "didShowMoreApps"};
  // These two must be in the callback table and answer yes, but they never reach a listener.
  const std::vector<std::string> silent = {"shouldDisplayLoadingViewForMoreApps",
                                           "shouldRequestInterstitialsInFirstSession"};
  for (const auto& name : forwarded) ASSERT_TRUE(network->session().delegate.count(name)) << name;
  for (const auto& name : silent) ASSERT_TRUE(network->session().delegate.count(name)) << name;

  // Before any showAd nothing is forwarded, and the "should" callbacks still say yes.
  for (const auto& name : forwarded) network->fire(name);
  for (const auto& name : {"shouldRequestInterstitial", "shouldDisplayLoadingViewForMoreApps",
                           "shouldRequestInterstitialsInFirstSession"})
    EXPECT_TRUE(network->fire(name)) << name;

  // Two listeners show who receives what. The first gets the one event fired before the second
  // showAd; after that the 18 callbacks fired leave 16 names with the second listener, as the two
  // silent ones are not passed on, and nothing more with the first.
  std::vector<std::string> first, second;
  chartBoostHelper::showAd([&](const chartBoostHelper::Status& s) { first.push_back(s.genericStatus); });
  EXPECT_EQ(network->requests().back().operation, "show");
  network->fire("didShowInterstitial");
  chartBoostHelper::showAd([&](const chartBoostHelper::Status& s) { second.push_back(s.genericStatus); });
  for (const auto& name : forwarded) network->fire(name);
  for (const auto& name : silent) network->fire(name);
  EXPECT_EQ(first, std::vector<std::string>{"didShowInterstitial"});
  EXPECT_EQ(second, forwarded);
  chartBoostHelper::cacheAd();
  EXPECT_EQ(network->requests().back().operation, "cache");
  platform::setInterstitialNetwork(nullptr);
}

// Start-up is run once per edition with fresh networks, so an empty request list means that this
// edition did not start that network.
TEST(StartupAds, EachEditionStartsItsOwnAdServices) {
  struct Case {
    const char* edition;
    const char* device;
    std::string platformKey;  // "" : no ad units
    bool japan;
    bool networks;  // the full-screen and interstitial network sessions
  };
  const Case cases[] = {{"standard", "iphone4", "iPhone OS", false, true},
                        {"japan", "iphone5", "iPhone OS", true, false},
                        {"tablet", "ipad", "iPad", false, true},
                        {"samsung", "android-800x480", "Samsung", false, false},
                        {"kindle", "android-800x480", "", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    World w(c.device, c.edition);
    auto network = std::make_shared<platform::ScriptedInterstitialNetwork>();
    // Both networks are in place before the start-up calls, which would otherwise not reach these
    // recorders.
    platform::setInterstitialNetwork(network);
    auto fullscreen = std::make_shared<platform::DesktopFullscreenAdNetwork>();
    platform::setFullscreenAdNetwork(fullscreen);
    startup::startFullscreenNetwork();
    startup::startAdServices();
    // The Samsung edition has no interstitial network app; the full-screen session still starts
    // outside the Japanese edition (on a platform without an app id it stays unstarted).
    EXPECT_EQ(!fullscreen->requests().empty(), !c.japan);
    // This flag stands for the interstitial network alone. The Samsung row shows the difference:
    // its flag is false, yet the full-screen network above still records a request.
    EXPECT_EQ(!network->requests().empty(), c.networks);
    if (c.platformKey.empty()) {
      EXPECT_TRUE(w.requests().empty());
    } else {
      const auto& u = unitsOf(c.platformKey);
      // Exactly two requests, in a fixed order: the banner unit goes in with the initialisation,
      // then an interstitial is loaded ahead of its first use. The count is asserted first because
      // both entries are indexed.
      ASSERT_EQ(w.requests().size(), 2u);
      EXPECT_EQ(w.requests()[0].operation, "init");
      EXPECT_EQ(w.requests()[0].provider, "admob");
      EXPECT_EQ(w.requests()[0].unit, c.japan ? u.PUBLISHERID_BANNER_JAPAN : u.PUBLISHERID_BANNER);
      EXPECT_EQ(w.requests()[1].operation, "load");
      EXPECT_EQ(w.requests()[1].kind, "interstitial");
      EXPECT_EQ(w.requests()[1].unit,
                c.japan ? u.PUBLISHERID_INTERSTITIAL_JAPAN : u.PUBLISHERID_INTERSTITIAL);
      EXPECT_FALSE(w.requests()[1].testMode);
    }
    platform::setInterstitialNetwork(nullptr);
    platform::setFullscreenAdNetwork(nullptr);
  }
}

// --- the rate-this-app question ---

struct Rating : ::testing::Test {
  // Alerts outlive a test. One left open would make start() report a question that this run never
  // asked.
  void SetUp() override { platform::resetAlerts(); }
  void TearDown() override { platform::resetAlerts(); }
  // One start: the question, answered with button `answer` (0: none, -1: closed without a choice).
  bool start(World& w, int answer) {
    startup::askForRating(w.f.db());
    // Read before the answer is given, since answering closes the alert and the count drops back
    // to zero. With answer 0 the alert stays open, so a caller must reset the alerts before the
    // next start.
    const bool asked = platform::shownAlertCount() > 0;
    if (asked && answer > 0) w.h().tap("alertButton" + std::to_string(answer));
    if (asked && answer < 0) w.h().pressBack();
    w.h().advance(50);
    return asked;
  }
};

// The rows fit a stored counter that silent starts raise and that asks at 2. "Not now" puts it
// back to 1: starts one and two count up, the third asks, the fourth counts from 1 to 2, the fifth
// asks again, and after the seventh it stands at 1. "Loves it" and "no" leave it at 5, which never
// asks. Closing the alert leaves it at 2, so every later start asks again.
TEST_F(Rating, TheThirdStartAsksAndTheAnswerDecidesWhenAgain) {
  struct Case {
    const char* what;
    int answer;              // on the starts that ask
    std::vector<bool> asks;  // start by start
    long long counterAfter;
    bool opensReview;
  };
  const Case cases[] = {
      {"loves it", 1, {false, false, true, false, false, false}, 5, true},
      {"not now", 2, {false, false, true, false, true, false, true}, 1, false},
      {"no", 3, {false, false, true, false, false}, 5, false},
      {"closed without a choice", -1, {false, false, true, true, true}, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    std::vector<bool> asks;
    // One World serves the whole row, because the counter has to carry over from start to start.
    for (size_t i = 0; i < c.asks.size(); ++i) asks.push_back(start(w, c.answer));
    EXPECT_EQ(asks, c.asks);
    EXPECT_EQ(w.f.db().getEnterTime(), c.counterAfter);
    // Asserted first, since back() on an empty list is undefined.
    ASSERT_EQ(w.h().openedURLs().empty(), !c.opensReview);
    if (c.opensReview) {
      EXPECT_EQ(w.h().openedURLs().back(),
                "itms-apps://" + config::keys().APPSTORE_HOST +
                    "/app/id583920174?at=" + config::keys().APPSTORE_AFFILIATE_TOKEN);
    }
  }
}

TEST_F(Rating, TheQuestionItsButtonsAndStrangeCounters) {
  World w;
  // Two is the stored value at which the next start asks, so the two silent starts can be skipped.
  w.f.db().setEnterCount(2);
  ASSERT_TRUE(start(w, 0));
  // Returns a marker when the name is missing or is not a text, so the comparison fails with a
  // readable value instead of following a null pointer.
  auto text = [&](const std::string& name) {
    auto t = std::dynamic_pointer_cast<platform::Text>(w.h().find(name));
    return t ? t->text() : "<none>";
  };
  EXPECT_EQ(w.h().find("alertTitle"), nullptr);
  EXPECT_EQ(text("alertMessage"), i18n("lovebrindosa"));
  // The question was left unanswered and is still open; without the reset the first start below
  // would count it as asked.
  platform::resetAlerts();
  // Past 2 the counter is settled: a start neither asks nor changes it, so 3 stays 3 and 9 stays
  // 9.
  for (long long stored : {3, 4, 5, 9}) {
    SCOPED_TRACE(stored);
    w.f.db().setEnterCount(stored);
    EXPECT_FALSE(start(w, 0));
    EXPECT_EQ(w.f.db().getEnterTime(), stored);
  }
}

TEST(RatingLink, ByPlatformWithMissingIdentifiersNamed) {
  const std::string ios = "itms-apps://" + config::keys().APPSTORE_HOST + "/app/id";
  struct Case {
    ratingHelper::RatingIds ids;
    const char* platformName;
    std::string link;
  };
  // A missing identifier leaves a named marker in the link instead of an empty gap. Only the
  // identifier of the platform in question matters: the Android row without a package name does
  // not fall back to the other one. The desktop system takes the App Store form.
  const Case cases[] = {
      {{"net.a.b", "123"}, "Android", "market://details?id=net.a.b"},
      {{"", "123"}, "Android", "market://details?id=NO_ANDROID_ID"},
      {{"net.a.b", "123"}, "iPhone OS", ios + "123?at=" + config::keys().APPSTORE_AFFILIATE_TOKEN},
      {{"net.a.b", ""}, "Mac OS X", ios + "NO_IOS_ID?at=" + config::keys().APPSTORE_AFFILIATE_TOKEN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ratingHelper::reviewLink(c.ids, c.platformName), c.link) << c.platformName;
}

TEST_F(Rating, EveryEditionLinksItsOwnStorePage) {
  auto ios = [](const std::string& id) {
    return "itms-apps://" + config::keys().APPSTORE_HOST + "/app/id" + id +
           "?at=" + config::keys().APPSTORE_AFFILIATE_TOKEN;
  };
  struct Case {
    const char* device;
    const char* edition;
    std::string link;
  };
  const Case cases[] = {
      {"iphone4", "standard", ios("583920174")},
      {"android-800x480", "standard", "market://details?id=net.quillmarsh.brindosa"},
      {"iphone5", "japan", ios("602184735")},
      {"android-800x480", "japan", "market://details?id=net.orvik.brindosa"},
      {"ipad", "tablet", ios("583920266")},
      {"android-800x480", "kindle", "market://details?id=net.quillmarsh.brindosa.kindle"},
      // The Samsung store sells the Android package, as the house ads of that edition know.
      {"android-800x480", "samsung", "market://details?id=net.quillmarsh.brindosa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " on " + c.device);
    World w(c.device, c.edition);
    // With the counter at 2 the first start asks, and answer 1 is the button that opens the store
    // page.
    w.f.db().setEnterCount(2);
    ASSERT_TRUE(start(w, 1));
    ASSERT_FALSE(w.h().openedURLs().empty());
    EXPECT_EQ(w.h().openedURLs().back(), c.link);
  }
}

}  // namespace
