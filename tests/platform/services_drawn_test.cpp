/*
 * Drives the services that draw on the stage (a purchase alert, a banner, an interstitial and a
 * leaderboard) and checks what the player would see. Each test builds a Harness for a device
 * before it touches the service, then finds the drawn objects by name to read, measure or tap
 * them. Outcomes come back through the callback given to init, and the tests run a frame with
 * h.advance before they expect an outcome that is delivered later.
 */
#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/services/ads/DesktopAds.h"
#include "platform/services/gamenetwork/LocalGameNetwork.h"
#include "platform/services/store/SandboxStore.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"

using namespace platform;
using platform::testing::Harness;

namespace {
std::string textOf(const Harness& h, const std::string& name) {
  auto t = std::dynamic_pointer_cast<Text>(h.find(name));
  return t ? t->text() : "<none>";
}
}  // namespace

// The sandbox asks with an alert naming the product; "Buy" buys, "Cancel" and the back key cancel.
TEST(DrawnServices, SandboxPurchaseIsConfirmedThroughTheDrawnAlert) {
  enum Answer { Buy, Cancel, Back };
  struct Case {
    Answer answer;
    std::string state;
  } cases[] = {{Buy, "purchased"}, {Cancel, "cancelled"}, {Back, "cancelled"}};
  for (const auto& c : cases) {
    Harness h("android-1280x720");
    setAppStore(nullptr);  // the run's own store, in the harness's documents folder
    std::vector<Transaction> seen;
    AppStore& store = appStore();
    ASSERT_TRUE(store.init("google", [&](const StoreEvent& e) { seen.push_back(e.transaction); }));
    store.purchase(std::string("net.example.brindosa.cash.50000"));
    // The alert is looked up only after a frame has run, and the same wait is needed below before
    // the transaction is in seen.
    h.advance(16);
    EXPECT_NE(textOf(h, "alertMessage").find("net.example.brindosa.cash.50000"), std::string::npos);
    ASSERT_TRUE(h.find("alertButton1"));
    if (c.answer == Buy) {
      EXPECT_TRUE(h.tap("alertButton1"));
    } else if (c.answer == Cancel) {
      EXPECT_TRUE(h.tap("alertButton2"));
    } else {
      h.pressBack();
    }
    EXPECT_TRUE(seen.empty());  // later, not inside the tap
    h.advance(16);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].state, c.state);
    EXPECT_FALSE(h.find("alert"));
    // Nothing here finishes the transaction, so a bought product stays in unfinished(), while a
    // cancelled one leaves no entry. The cast needs appStore() to have given a SandboxStore.
    EXPECT_EQ(static_cast<SandboxStore&>(store).unfinished().size(), c.answer == Buy ? 1u : 0u);
    // Reset only after the last use of store, which is a reference, and while seen still exists,
    // because the listener holds seen by reference.
    setAppStore(nullptr);
  }
}

// The placeholder stands wholly on the screen, centred, against the bottom edge for the bottom
// banner the game asks for (content height - 30) and against the top edge for one asked at the
// top, whatever the letterbox of the device: the request itself is recorded as asked.
TEST(DrawnServices, BannerPlaceholderStandsCentredAgainstTheScreenEdgeAndHides) {
  for (const char* device : {"android-1280x720", "iphone4", "iphone5", "ipad", "android-800x480"}) {
    SCOPED_TRACE(device);
    Harness h(device);
    const auto& sc = screen();
    // The visible edges are the origin plus the actual size, not 0 and the content size, because a
    // device may show more than the content area. With an origin of -44 and an actual height of
    // 568, top would be -44 and bottom 524.
    const double left = sc.screenOriginX, right = left + sc.actualContentWidth;
    const double top = sc.screenOriginY, bottom = top + sc.actualContentHeight;
    DesktopAdService ads;
    ads.init("admob", "unit-b");
    ads.showBanner(0, sc.contentHeight - 30, "unit-b");
    ASSERT_FALSE(ads.requests().empty());
    EXPECT_DOUBLE_EQ(ads.requests().back().x, 0);
    EXPECT_DOUBLE_EQ(ads.requests().back().y, sc.contentHeight - 30);
    auto frame = h.find("adBannerFrame");
    ASSERT_TRUE(frame);
    Bounds b = frame->contentBounds();
    EXPECT_NEAR(b.width(), 320, 2.5);  // the stroke may widen it a little
    EXPECT_NEAR(b.height(), 50, 2.5);
    EXPECT_NEAR((b.xMin + b.xMax) / 2, (left + right) / 2, 0.5);
    EXPECT_GE(b.yMin, top);
    EXPECT_LE(b.yMax, bottom + 0.01) << "runs off the bottom";
    // With the check above, the lower edge may lie at most 1.5 units inside the screen edge and
    // 0.01 beyond it.
    EXPECT_NEAR(b.yMax, bottom, 1.5) << "floats above the bottom";
    EXPECT_GE(b.xMin, left);
    EXPECT_LE(b.xMax, right);
    EXPECT_TRUE(h.find("adBannerLabel"));
    ads.showBanner(10, 0, "unit-b");  // moved, not doubled
    EXPECT_EQ(h.findAll("adBanner").size(), 1u);
    b = h.find("adBannerFrame")->contentBounds();
    EXPECT_NEAR(b.yMin, top, 1.5);
    // The x of 10 in the second request does not shift the placeholder, which is still centred.
    EXPECT_NEAR((b.xMin + b.xMax) / 2, (left + right) / 2, 0.5);
    ads.hide();
    EXPECT_FALSE(h.find("adBanner"));
  }
}

TEST(DrawnServices, InterstitialPlaceholderCoversEverythingAndClosesOnATap) {
  Harness h("iphone5");
  bool behindTapped = false;
  // Placed where the tap at (100, 100) lands later, so behindTapped would turn true if the cover
  // let that tap through.
  auto behind = display::newRect(stage().scenes(), 100, 100, 50, 50);
  behind->addTapListener([&](TapEvent&) { return behindTapped = true; });
  DesktopAdService ads;
  std::vector<std::string> events;
  ads.init("admob", "unit-b", [&](const AdEvent& e) { events.push_back(e.type + ":" + e.phase); });
  ads.showInterstitial("unit-i");
  ASSERT_TRUE(h.find("adInterstitial"));
  EXPECT_TRUE(h.isShown(h.find("adInterstitialCover")));
  h.tap(100, 100);
  h.advance(16);
  EXPECT_FALSE(h.find("adInterstitial"));
  EXPECT_FALSE(behindTapped);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial:shown", "interstitial:closed"}));
  EXPECT_FALSE(ads.interstitialShown());
}

TEST(DrawnServices, LeaderboardListShowsTheBestScoresAndClosesOnATap) {
  Harness h("iphone5");
  LocalGameNetwork network(h.documentsDir() + "/" + LocalGameNetwork::kFileName);
  network.setShow(LocalGameNetwork::drawnList());
  bool signedIn = false;
  ASSERT_TRUE(network.init("gamecenter", [&](const GameNetworkEvent& e) { signedIn = e.data; }));
  h.advance(16);
  ASSERT_TRUE(signedIn);
  // The scores go in unsorted, so the rows prove the ordering: 42,000 comes first, 1,500 third,
  // and three scores leave no fourth row.
  for (int64_t v : {1500, 42000, 7000}) network.setHighScore("grp.example.highestearning", v);
  network.showLeaderboards("AllTime");
  ASSERT_TRUE(h.find("leaderboard"));
  // rfind with position 0 can match only at the start, so this is a prefix test and leaves open
  // what follows the score in the row.
  EXPECT_EQ(textOf(h, "leaderboardRow1").rfind("1.  42,000", 0), 0u);
  EXPECT_EQ(textOf(h, "leaderboardRow3").rfind("3.  1,500", 0), 0u);
  EXPECT_FALSE(h.find("leaderboardRow4"));
  h.tap(5, 5);
  EXPECT_FALSE(h.find("leaderboard"));
}
