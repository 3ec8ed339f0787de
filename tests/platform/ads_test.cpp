#include <gtest/gtest.h>

#include "platform/core/MainQueue.h"
#include "platform/services/ads/DesktopAds.h"
#include "platform/system/DeviceProfile.h"

using namespace platform;

namespace {
// Stands in for the drawing: records what would be on screen and lets the test "tap" the
// interstitial away.
struct FakeView {
  std::vector<std::string> drawn;
  // Empty until an interstitial is shown. Calling an empty std::function throws, so a test must
  // know that one was shown, or check first.
  std::function<void()> tapInterstitial;
  // The hooks capture this object's address, so it has to stay where it is and outlive any drawing
  // done through them.
  FakeView() {
    adView().showBanner = [this](double x, double y, const std::string& label) {
      drawn.push_back("banner@" + std::to_string(int(x)) + "," + std::to_string(int(y)) + ":" + label);
    };
    adView().hideBanner = [this] { drawn.push_back("hideBanner"); };
    adView().showInterstitial = [this](const std::string& label, std::function<void()> closed) {
      drawn.push_back("interstitial:" + label);
      tapInterstitial = closed;
    };
    adView().hideInterstitial = [this] { drawn.push_back("hideInterstitial"); };
  }
  // Member initializers run before the constructor's body, so this copies the hooks as they were
  // before the body replaces them. The destructor then puts that copy back.
  AdView saved = adView();
  ~FakeView() { adView() = saved; }
};
}  // namespace

TEST(DesktopAds, EveryRequestIsKeptAndPlaceholdersShowWhereAsked) {
  FakeView view;
  DesktopAdService ads;
  std::vector<std::string> events;
  ads.showBanner(0, 290, "unit-b");  // before init: kept, nothing shown
  ads.init("admob", "unit-b", [&](const AdEvent& e) { events.push_back(e.type + ":" + e.phase); });
  ads.load("interstitial", "unit-i", false);
  ads.showBanner(0, 290, "unit-b");
  ads.showInterstitial("unit-i");
  ads.showInterstitial("unit-i");  // one at a time
  MainQueue::drain();
  view.tapInterstitial();
  // Drained once more, so that the closing is reported before the events are compared.
  MainQueue::drain();
  ads.hide();

  std::vector<std::string> asked;
  for (const auto& r : ads.requests())
    asked.push_back(r.operation + ":" + r.kind + ":" + r.unit + "@" + std::to_string(int(r.y)));
  // Written as operation:kind:unit@y. The banner asked for before init and the second interstitial
  // are both listed, although neither was drawn; seven requests lead to only three drawing calls.
  EXPECT_EQ(asked, (std::vector<std::string>{"show:banner:unit-b@290", "init::unit-b@0",
                                             "load:interstitial:unit-i@0", "show:banner:unit-b@290",
                                             "show:interstitial:unit-i@0", "show:interstitial:unit-i@0",
                                             "hide::@0"}));
  EXPECT_EQ(ads.requests()[1].provider, "admob");
  EXPECT_FALSE(ads.requests()[2].testMode);
  ASSERT_EQ(view.drawn.size(), 3u);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // label's wording open.
  EXPECT_EQ(view.drawn[0].rfind("banner@0,290:", 0), 0u);
  EXPECT_EQ(view.drawn[1].rfind("interstitial:", 0), 0u);
  EXPECT_EQ(view.drawn[2], "hideBanner");
  EXPECT_EQ(events, (std::vector<std::string>{"banner:shown", "interstitial:shown", "interstitial:closed"}));
  EXPECT_FALSE(ads.bannerShown());
}

TEST(DesktopAds, FullscreenSessionStartsWithThisPlatformsAppId) {
  // The device is global state, so a copy is kept and set back after the loop.
  DeviceProfile saved = currentDevice();
  struct Case {
    std::string device, id;
  } cases[] = {{"iphone5", "ios-id"}, {"android-1280x720", ""}};
  for (const auto& c : cases) {
    setCurrentDevice(*findDeviceProfile(c.device));
    DesktopFullscreenAdNetwork network;
    network.startSession({{"Android", ""}, {"iPhone OS", "ios-id"}});
    EXPECT_EQ(network.isStarted(), !c.id.empty()) << c.device;
    // at() throws when there is no request, where [] would read past the end.
    EXPECT_EQ(network.requests().at(0).unit, c.id);
  }
  setCurrentDevice(saved);
}

// The interstitial network asks its "should..." callbacks and goes on only on true.
TEST(DesktopInterstitialNetwork, ShouldCallbacksDecideWhetherItGoesOn) {
  struct Case {
    std::string refuse;  // the one "should" callback answering false ("" = none)
    // Each "should" answer is listed with its result. Refusing the first-session question skips
    // only the early caching: the request is then made at show time and the interstitial still
    // appears. Refusing the request itself gets it asked twice, at the start and again when
    // showing.
    std::vector<std::string> expected;
  } cases[] = {
      {"",
       {"shouldRequestInterstitialsInFirstSession()=true", "shouldRequestInterstitial(Default)=true",
        "didCacheInterstitial(Default)", "shouldDisplayInterstitial(Default)=true",
        "didShowInterstitial(Default)", "didDismissInterstitial(Default)", "didCloseInterstitial(Default)"}},
      {"shouldDisplayInterstitial",
       {"shouldRequestInterstitialsInFirstSession()=true", "shouldRequestInterstitial(Default)=true",
        "didCacheInterstitial(Default)", "shouldDisplayInterstitial(Default)=false"}},
      {"shouldRequestInterstitialsInFirstSession",
       {"shouldRequestInterstitialsInFirstSession()=false", "shouldRequestInterstitial(Default)=true",
        "shouldDisplayInterstitial(Default)=true", "didShowInterstitial(Default)",
        "didDismissInterstitial(Default)", "didCloseInterstitial(Default)"}},
      {"shouldRequestInterstitial",
       {"shouldRequestInterstitialsInFirstSession()=true", "shouldRequestInterstitial(Default)=false",
        "shouldRequestInterstitial(Default)=false"}},
  };
  for (const auto& c : cases) {
    FakeView view;
    DesktopInterstitialNetwork network;
    std::vector<std::string> heard;
    InterstitialNetwork::Session session{
        "4fcabba735a73f5ca0941c70", "sig-secret-0123456789", {}, "1.0.0", "net.example.app"};
    for (const char* name : {"shouldRequestInterstitialsInFirstSession", "shouldRequestInterstitial",
                             "shouldDisplayInterstitial", "didCacheInterstitial", "didShowInterstitial",
                             "didDismissInterstitial", "didCloseInterstitial", "didFailToLoadInterstitial"}) {
      std::string n = name;
      // The name and the refused callback are captured by value because n ends with each turn of
      // the loop, while the callbacks run later. Only heard is shared by reference.
      session.delegate[n] = [&heard, n, refuse = c.refuse](const std::string&) {
        heard.push_back(n);
        return n != refuse;
      };
    }
    network.create(session);
    network.startSession();
    // Drained before showing, so that the caching has its turn ahead of the question about
    // displaying.
    MainQueue::drain();
    network.showInterstitial();
    MainQueue::drain();
    // Still empty when a refusal kept the interstitial from being shown.
    if (view.tapInterstitial) view.tapInterstitial();
    EXPECT_EQ(network.callbacksMade(), c.expected) << "refusing " << c.refuse;
    // callbacksMade() is the network's own list and heard is filled by the delegate; equal lengths
    // show that the listed calls really arrived.
    EXPECT_EQ(heard.size(), c.expected.size());
    // The signature handed over in the session must not turn up in the recorded requests.
    for (const auto& r : network.requests()) {
      EXPECT_EQ(r.unit.find("sig-secret"), std::string::npos);
      EXPECT_EQ(r.provider.find("sig-secret"), std::string::npos);
    }
  }
}

TEST(DesktopInterstitialNetwork, WithoutASignatureNothingStarts) {
  FakeView view;
  DesktopInterstitialNetwork network;
  int calls = 0;
  network.create({"4fcabba735a73f5ca0941c70",
                  "",
                  {{"shouldDisplayInterstitial",
                    [&](const std::string&) {
                      ++calls;
                      return true;
                    }}},
                  "1.0.0",
                  "net.example.app"});
  network.startSession();
  network.showInterstitial();
  // Gives a callback that was wrongly queued the chance to run and be counted.
  MainQueue::drain();
  EXPECT_FALSE(network.isConfigured());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(view.drawn.empty());
  // create, startSession and showInterstitial were each called once, which accounts for the three.
  EXPECT_EQ(network.requests().size(), 3u);  // still kept for tests to read
}
