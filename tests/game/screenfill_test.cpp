// Every screen covers the whole screen on every device profile: no black band at any edge, also
// where the profile's screen is wider or taller than the scene's content area (letterboxed). The
// hall of fame, which no screen opens, is an empty list without a background of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbManager.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DeviceProfile.h"
#include "platform/time/TimerManager.h"
#include "support/GameFixture.h"

namespace {

// The edges of the picture (one pixel in) on which every pixel is pure black.
std::vector<std::string> blackEdges(const platform::PixelImage& img) {
  auto black = [&](int x, int y) { return (img.at(x, y) & 0xffffff) == 0; };
  auto line = [&](bool row, int at) {
    const int n = row ? img.width : img.height;
    int dark = 0;
    for (int i = 0; i < n; ++i) dark += row ? black(i, at) : black(at, i);
    return dark >= n * 95 / 100;
  };
  std::vector<std::string> out;
  if (line(true, 1)) out.push_back("top");
  if (line(true, img.height - 2)) out.push_back("bottom");
  if (line(false, 1)) out.push_back("left");
  if (line(false, img.width - 2)) out.push_back("right");
  return out;
}

TEST(Screens, EveryScreenCoversTheWholeScreenOnEveryDevice) {
  const std::vector<std::string> scenes = {"mainMenu",       "gameOptions", "game",          "enhance",
                                           "recipeBook",     "endOfDay",    "inAppPurchase", "tutorials",
                                           "selectLanguage", "dailyRewards"};
  struct Profile {
    std::string device, edition;
  };
  std::vector<Profile> profiles;
  for (const auto& d : platform::deviceProfiles()) profiles.push_back({d.id, "standard"});
  profiles.push_back({"ipad", "tablet"});
  profiles.push_back({"iphone4", "japan"});
  for (const auto& p : profiles) {
    for (const auto& scene : scenes) {
      if (!platform::SceneManager::isRegistered(scene)) continue;
      SCOPED_TRACE(p.device + " " + p.edition + " " + scene);
      testsupport::GameFixture f(p.device, p.edition);
      platform::TimerManager::shared().cancelAll();
      auto& sm = platform::SceneManager::instance();
      sm.state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
      sm.gotoScene(scene);
      f.harness().advance(3000);
      // The menu of the run's first visit stands behind its title doors until a touch.
      if (auto doors = f.harness().find("wholeScreen"); doors && f.harness().isShown(doors)) {
        f.harness().tap(doors);
        f.harness().advance(3000);
      }
      const std::string shot = f.screenshot("fill-" + p.device + "-" + p.edition + "-" + scene);
      platform::PixelImage img;
      ASSERT_TRUE(!shot.empty() && platform::readPng(shot, img));
      EXPECT_EQ(blackEdges(img), std::vector<std::string>{});
      sm.reset();
    }
  }
}

}  // namespace
