#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/services/ads/DesktopAds.h"
#include "platform/services/gamenetwork/LocalGameNetwork.h"
#include "platform/services/store/SandboxStore.h"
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
  // Each answer gets a new harness and a new store, so a purchase left over from "Buy" can't show
  // up in the next case.
  for (const auto& c : cases) {
    Harness h("android-1280x720");
    setAppStore(nullptr);  // the run's own store, in the harness's documents folder
    std::vector<Transaction> seen;
    AppStore& store = appStore();
    ASSERT_TRUE(store.init("google", [&](const StoreEvent& e) { seen.push_back(e.transaction); }));
    store.purchase(std::string("net.example.brindosa.cash.50000"));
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
    // The test never finishes the transaction, so a bought one stays on the unfinished list while
    // a cancelled one leaves nothing there.
    EXPECT_EQ(static_cast<SandboxStore&>(store).unfinished().size(), c.answer == Buy ? 1u : 0u);
    // Lets go of the store before the harness it was made under ends with this pass.
    setAppStore(nullptr);
  }
}

TEST(DrawnServices, BannerPlaceholderStandsWhereAskedAndHides) {
  Harness h("android-1280x720");
  DesktopAdService ads;
  ads.init("admob", "unit-b");
  // The position is the banner's top left corner. With 320 x 50 the centre falls at x = 0 + 160
  // and y = 290 + 25 = 315, as checked below.
  ads.showBanner(0, 290, "unit-b");
  auto frame = h.find("adBannerFrame");
  ASSERT_TRUE(frame);
  Bounds b = frame->contentBounds();
  EXPECT_NEAR(b.width(), 320, 2.5);  // the stroke may widen it a little
  EXPECT_NEAR(b.height(), 50, 2.5);
  EXPECT_NEAR(b.xMin + b.width() / 2, 160, 0.5);
  EXPECT_NEAR(b.yMin + b.height() / 2, 315, 0.5);
  EXPECT_TRUE(h.find("adBannerLabel"));
  ads.showBanner(10, 0, "unit-b");  // moved, not doubled
  EXPECT_EQ(h.findAll("adBanner").size(), 1u);
  ads.hide();
  EXPECT_FALSE(h.find("adBanner"));
}

TEST(DrawnServices, InterstitialPlaceholderCoversEverythingAndClosesOnATap) {
  Harness h("iphone5");
  bool behindTapped = false;
  // Lies exactly where the tap will land, so a cover that let touches through would set
  // behindTapped.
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
  // Chooses the list drawn on the stage, whose rows the checks below can find by name.
  network.setShow(LocalGameNetwork::drawnList());
  bool signedIn = false;
  ASSERT_TRUE(network.init("gamecenter", [&](const GameNetworkEvent& e) { signedIn = e.data; }));
  // The sign-in event is only counted on after a frame has passed.
  h.advance(16);
  ASSERT_TRUE(signedIn);
  // Sent out of order on purpose: the list must sort them as 42,000, 7,000, 1,500. The lower
  // scores are kept beside the highest.
  for (int64_t v : {1500, 42000, 7000}) network.setHighScore("grp.example.highestearning", v);
  network.showLeaderboards("AllTime");
  ASSERT_TRUE(h.find("leaderboard"));
  // rfind(..., 0) == 0 means "starts with"; whatever follows the score in the row is left
  // unchecked.
  EXPECT_EQ(textOf(h, "leaderboardRow1").rfind("1.  42,000", 0), 0u);
  EXPECT_EQ(textOf(h, "leaderboardRow3").rfind("3.  1,500", 0), 0u);
  // Three scores make three rows, with no empty ones after them.
  EXPECT_FALSE(h.find("leaderboardRow4"));
  h.tap(5, 5);
  EXPECT_FALSE(h.find("leaderboard"));
}
