// The kids cross-promotion (the shuffled list, the banner by language, the icon row, the store
// page on a tap) and the full-screen promotion scene `adlayer`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/Image.h"
#include "platform/folders/Folders.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/ResourceDir.h"
#include "platform/system/Screen.h"
#include "platform/util/Random.h"
#include "scenes/adlayer.h"
#include "support/DeviceClasses.h"
#include "support/GameFixture.h"
#include "vendors/device.h"
#include "vendors/sproutbay.h"

namespace fs = std::filesystem;

namespace {

using testsupport::GameFixture;

platform::SceneManager& sm() {
  return platform::sceneManager();
}

// The icon path stands for the app here, so two orders can be compared as plain vectors of
// strings.
std::vector<std::string> icons(const std::vector<sproutbay::KidsApp>& apps) {
  std::vector<std::string> out;
  for (const auto& a : apps) out.push_back(a.icon);
  return out;
}

TEST(KidsPromotion, TheShuffleIsAPermutationFixedByTheSeed) {
  const auto declared = icons(sproutbay::declared());
  ASSERT_EQ(declared.size(), 7u);
  std::set<std::vector<std::string>> orders;
  // The generator is seeded again before the second shuffle, so both start from the same state;
  // without that, the second would continue the sequence left by the first.
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    platform::Random::seed(seed);
    const auto once = icons(sproutbay::shuffled(sproutbay::declared()));
    platform::Random::seed(seed);
    EXPECT_EQ(icons(sproutbay::shuffled(sproutbay::declared())), once) << "seed " << seed;
    // Sorting both lists drops the order but keeps duplicates, so an app listed twice fails here,
    // which a comparison of sets would let through.
    auto sorted = once;
    std::sort(sorted.begin(), sorted.end());
    auto expected = declared;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << "every app once";
    orders.insert(once);
  }
  // Two different orders among the four seeds are enough, as distinct seeds may happen to give the
  // same one.
  EXPECT_GT(orders.size(), 1u) << "the seed decides the order";
}

// Members are initialised in the order of declaration: the fixture must stay first, so that it is
// up before the group is created and outlives it on destruction.
struct Promo {
  GameFixture f;
  platform::GroupPtr group = platform::display::newGroup();
  explicit Promo(const std::string& device, const std::string& edition = "standard") : f(device, edition) {
    // The fixture has set the device by now, so the vendors' view of it is reloaded here, before a
    // test shows ads or reads vendors::device().
    vendors::reloadDevice();
    f.show(group);
  }
  platform::testing::Harness& h() { return f.harness(); }
};

TEST(KidsPromotion, IconsTakeTheListInOrderAtMostSeven) {
  Promo p("iphone4");
  // The positions are 60 apart and the icons 50 wide, which leaves a gap of 10: the tap on the
  // second icon below cannot land on a neighbour.
  std::vector<platform::Vec2> three = {{40, 40}, {100, 40}, {160, 40}};
  sproutbay::showIconAds(p.group, three);
  auto shown = p.h().findAll("kidsIcon");
  ASSERT_EQ(shown.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Image>(shown[i])->path(), sproutbay::list()[i].icon);
    EXPECT_NEAR(shown[i]->x, three[i].x, 0.01);
    EXPECT_NEAR(shown[i]->contentBounds().width(), 50, 0.01);
  }
  ASSERT_TRUE(p.h().tap(shown[1]));
  EXPECT_EQ(p.h().openedURLs(),
            std::vector<std::string>{"https://apps.apple.com/app/id" + sproutbay::list()[1].iOSAppId});

  // The first three icons go before the next call, or the count at the end would be 3 + 7 = 10.
  for (auto& o : shown) o->removeSelf();
  // Nine positions for seven apps: the two left over stay empty. They can share one point, because
  // only the number of icons is checked.
  std::vector<platform::Vec2> nine(9, platform::Vec2{200, 200});
  sproutbay::showIconAds(p.group, nine);
  EXPECT_EQ(p.h().findAll("kidsIcon").size(), 7u);
}

TEST(KidsPromotion, TheBannerFollowsTheLocaleAndSitsOnTheBottomEdge) {
  struct Case {
    const char* device;
    const char* locale;
    const char* folder;
  };
  // The cases cover a locale with its own banners, English itself, and a locale that falls back to
  // the English folder.
  for (const Case& c : {Case{"android-800x480", "ja_JP", "/ja/"}, Case{"iphone5", "en_US", "/en/"},
                        Case{"iphone4", "zh_CN", "/en/"}}) {
    SCOPED_TRACE(std::string(c.device) + " " + c.locale);
    // A new fixture for each case, since openedURLs is compared as a whole and must hold just this
    // case's tap.
    Promo p(c.device);
    auto device = platform::currentDevice();
    // The locale is changed on a copy, which takes effect only through setCurrentDevice; that has
    // to come before showBannerAds, which picks the folder.
    device.locale = c.locale;
    platform::setCurrentDevice(device);
    sproutbay::showBannerAds(p.group);
    auto banner = std::dynamic_pointer_cast<platform::Image>(p.h().find("kidsBanner"));
    ASSERT_TRUE(banner);
    EXPECT_NE(banner->path().find(c.folder), std::string::npos) << banner->path();
    // Only the file name is compared, because the folder part changes with the language.
    EXPECT_NE(banner->path().find(fs::path(sproutbay::list()[0].banner).filename().string()),
              std::string::npos);
    const auto& sc = platform::screen();
    const auto box = banner->contentBounds();
    // The bottom edge is that of the visible screen, not of the content area: with an origin of
    // -20 and a height of 360 it lies at 340.
    EXPECT_NEAR(box.yMax, sc.screenOriginY + sc.actualContentHeight, 0.01);
    EXPECT_NEAR((box.xMin + box.xMax) / 2, sc.contentWidth / 2, 0.01);
    EXPECT_LE(box.width(), sc.actualContentWidth + 0.01) << "nothing cut off at the sides";
    // The banner is 568 wide unless the screen is narrower: a visible width of 480 gives min(568,
    // 480) = 480.
    EXPECT_NEAR(box.width(), std::min(568.0, sc.actualContentWidth), 0.01);

    ASSERT_TRUE(p.h().tap(banner));
    const std::string page =
        vendors::device().ios
            ? "https://apps.apple.com/app/id" + sproutbay::list()[0].iOSAppId
            : "https://play.google.com/store/apps/details?id=" + sproutbay::list()[0].androidAppPackageName;
    EXPECT_EQ(p.h().openedURLs(), std::vector<std::string>{page}) << "one store page per tap";
  }
}

TEST(KidsPromotion, ABannerMissingForTheLanguageShowsNothing) {
  Promo p("iphone4");
  // A resource folder that has the English banners only.
  const fs::path dir = fs::path(p.h().rootDir()) / "resources";
  fs::create_directories(dir / "media/sproutbay");
  // The copy comes before setResourceDir, while Folders::resource() still names the usual folder.
  // Without a recursive option, fs::copy takes the files directly inside the folder and no
  // subfolders.
  fs::copy(fs::path(platform::Folders::resource()) / "media/sproutbay/en", dir / "media/sproutbay/en");
  platform::setResourceDir(dir.string());
  // Pictures cached from the usual folder must not stand in for files that the new folder lacks.
  platform::clearPictureCache();
  auto device = platform::currentDevice();
  device.locale = "ja_JP";
  platform::setCurrentDevice(device);
  sproutbay::showBannerAds(p.group);
  EXPECT_FALSE(p.h().find("kidsBanner"));
  // The resource folder and the picture cache are shared with later tests. The check above is an
  // EXPECT, so this reset runs even when it fails.
  platform::resetResourceDir();
  platform::clearPictureCache();
}

struct Layer {
  GameFixture f;
  explicit Layer(const std::string& device) : f(device) { vendors::reloadDevice(); }
  platform::testing::Harness& h() { return f.harness(); }
  // Opens the scene, advances the clock so that it can build, and returns the path of the picture;
  // an empty string means that no image named "promotion" was found.
  std::string open(platform::ValueMap params) {
    sm().gotoScene("adlayer", "", 0, std::move(params));
    h().advance(20);
    auto picture = std::dynamic_pointer_cast<platform::Image>(h().find("promotion"));
    return picture ? picture->path() : "";
  }
};

TEST(PromotionScene, WithoutRotationOnlyTheDimmerAndTheCloseButton) {
  Layer l("iphone4");
  EXPECT_EQ(l.open({}), "");
  auto dimmer = l.h().find("dimmer");
  ASSERT_TRUE(dimmer);
  EXPECT_EQ(dimmer->fillColor(), (platform::Color{0, 0, 0, 200}));
  auto close = l.h().find("closeButton");
  ASSERT_TRUE(close);
  const auto& sc = platform::screen();
  EXPECT_NEAR(close->x, sc.contentWidth - 40, 0.01);
  EXPECT_NEAR(close->y, 40, 0.01);
  EXPECT_TRUE(l.h().pressBack()) << "the back key is taken";
  EXPECT_EQ(sm().getCurrentSceneName(), "adlayer");
  EXPECT_TRUE(l.h().missingResources().empty());
}

TEST(PromotionScene, TheFifthGameIsPickedOnAndroidOnly) {
  struct Case {
    const char* device;
    bool fifth;
  };
  for (const Case& c : {Case{"iphone5", false}, Case{"android-800x480", true}}) {
    SCOPED_TRACE(c.device);
    std::set<std::string> seen;
    Layer l(c.device);
    // If the picks are even, one given picture out of five is missed in forty rounds with a chance
    // of 0.8^40, about 0.01%. The seeds are fixed, so the outcome does not vary between runs.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      platform::Random::seed(seed);
      seen.insert(l.open({{"isRotate", true}}));
      // The scene is left and then removed, so that the next open() builds it again and picks
      // under the new seed.
      sm().gotoScene("hallOfFame");
      l.h().advance(20);
      sm().removeScene("adlayer");
    }
    EXPECT_EQ(seen.count("media/fullscreenAds/promo5.png"), c.fifth ? 1u : 0u);
    EXPECT_EQ(seen.size(), c.fifth ? 5u : 4u);
  }
}

TEST(PromotionScene, ThePictureOpensItsLinkAndCloseGoesToTheTarget) {
  struct Case {
    platform::ValueMap params;
    const char* target;
  };
  for (const Case& c : {Case{{{"isRotate", true}, {"target", "hallOfFame"}}, "hallOfFame"},
                        Case{{{"isRotate", true}}, "mainMenu"}}) {
    SCOPED_TRACE(c.target);
    Layer l("iphone4");
    // A stand-in menu: the real one needs the whole start-up.
    platform::SceneManager::registerScene("mainMenu", [] { return std::make_unique<platform::Scene>(); });
    const std::string picture = l.open(c.params);
    ASSERT_TRUE(l.h().tap("promotion"));
    const auto& list = adlayer::promotions();
    // The pick is not seeded here, so the entry is looked up by the picture on show, and its link
    // is the one expected.
    auto chosen =
        std::find_if(list.begin(), list.end(), [&](const adlayer::Promotion& p) { return p.img == picture; });
    ASSERT_NE(chosen, list.end());
    EXPECT_EQ(l.h().openedURLs(), std::vector<std::string>{chosen->link});
    EXPECT_EQ(sm().getCurrentSceneName(), "adlayer") << "a tap on the picture goes no further";

    ASSERT_TRUE(l.h().tap("closeButton"));
    l.h().advance(250);
    EXPECT_EQ(sm().getCurrentSceneName(), c.target);
  }
}

}  // namespace

namespace {

// Screens to look at: the kids banner and icon row over the menu's background, and the promotion
// scene, on every device class and in the Japanese edition (build/screenshots/kids-*.png, adlayer-*.png).
TEST(PromotionScreens, EveryDeviceClass) {
  for (const auto& c : testsupport::screenDeviceClasses()) {
    const std::string name = c.name();
    SCOPED_TRACE(name);
    Promo p(c.device, c.edition);
    const auto& sc = platform::screen();
    platform::display::newImage(p.group, "media/main_menu/bg_new.png", sc.contentWidth / 2,
                                sc.contentHeight / 2, 682, 384);
    sproutbay::showIconAds(p.group,
                           {{60, 60}, {120, 60}, {180, 60}, {240, 60}, {300, 60}, {360, 60}, {420, 60}});
    sproutbay::showBannerAds(p.group);
    p.h().advance(20);
    EXPECT_EQ(p.h().findAll("kidsIcon").size(), 7u);
    EXPECT_TRUE(p.h().isShown(p.h().find("kidsBanner")));
    EXPECT_FALSE(p.f.screenshot("kids-" + name).empty());

    // A fixed seed keeps the picked picture, and so the screenshot, the same from run to run.
    platform::Random::seed(3);
    sm().gotoScene("adlayer", "", 0, {{"isRotate", true}});
    p.h().advance(20);
    EXPECT_TRUE(p.h().isShown(p.h().find("closeButton")));
    EXPECT_FALSE(p.f.screenshot("adlayer-" + name).empty());
    // Checked last, so that it covers both the ads over the background and the promotion scene.
    EXPECT_TRUE(p.h().missingResources().empty());
  }
}

}  // namespace
