// Every screen title can be read against what the art puts behind it: the contrast ratio (relative
// luminance, (L1 + 0.05) / (L2 + 0.05)) between the title's colour and the pixels its ink covers is
// at least 3:1, on every device class and in the Japanese edition. The pixels behind the ink are read
// from a second screenshot with the title hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/global.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "support/DeviceClasses.h"
#include "support/GameFixture.h"

namespace {

double channel(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(int r, int g, int b) {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double luminance(uint32_t argb) {
  return luminance((argb >> 16) & 255, (argb >> 8) & 255, argb & 255);
}
double ratio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Reading {
  int inkPixels = 0;
  double meanRatio = 0;   // against the mean luminance of the pixels behind the ink
  double shareBelow = 1;  // of those pixels, the share that alone gives less than 3:1
};

// Reads the title `name` of the screen as it stands: its ink is where the shot with the title
// differs from the shot without it and has the title's own colour.
Reading readTitle(testsupport::GameFixture& f, const std::string& tag, const std::string& name,
                  RgbColour colour) {
  Reading out;
  auto title = f.harness().find(name);
  EXPECT_TRUE(title) << name;
  if (!title) return out;
  const std::string withShot = f.screenshot("contrast-" + tag);
  title->isVisible = false;
  const std::string withoutShot = f.screenshot("contrast-" + tag + "-behind");
  title->isVisible = true;
  platform::PixelImage with, without;
  EXPECT_TRUE(platform::readPng(withShot, with) && platform::readPng(withoutShot, without));
  if (with.width == 0 || with.width != without.width || with.height != without.height) return out;

  const auto& sc = platform::screen();
  const auto b = title->contentBounds();
  const int x0 = std::max(0, static_cast<int>(sc.toPixelX(b.xMin))),
            x1 = std::min(with.width, static_cast<int>(std::ceil(sc.toPixelX(b.xMax)))),
            y0 = std::max(0, static_cast<int>(sc.toPixelY(b.yMin))),
            y1 = std::min(with.height, static_cast<int>(std::ceil(sc.toPixelY(b.yMax))));
  const double textL = luminance(colour[0], colour[1], colour[2]);
  double sum = 0;
  int below = 0;
  auto near = [](uint32_t p, int r, int g, int bl, int tol) {
    return std::abs(static_cast<int>((p >> 16) & 255) - r) <= tol &&
           std::abs(static_cast<int>((p >> 8) & 255) - g) <= tol &&
           std::abs(static_cast<int>(p & 255) - bl) <= tol;
  };
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t a = with.at(x, y), bg = without.at(x, y);
      if (!near(a, colour[0], colour[1], colour[2], 12)) continue;
      if (near(bg, (a >> 16) & 255, (a >> 8) & 255, a & 255, 6))
        continue;  // the art alone looks the same here
      const double l = luminance(bg);
      sum += l;
      if (ratio(textL, l) < 3) ++below;
      ++out.inkPixels;
    }
  if (out.inkPixels > 0) {
    out.meanRatio = ratio(textL, sum / out.inkPixels);
    out.shareBelow = static_cast<double>(below) / out.inkPixels;
  }
  std::printf("[contrast] %-48s ink %6d  ratio %5.2f  below 3:1 %5.1f %%\n", tag.c_str(), out.inkPixels,
              out.meanRatio, 100 * out.shareBelow);
  return out;
}

struct Case {
  std::string scene;
  std::string param;  // tutId of the page book
  std::string title;
  RgbColour colour;
};

TEST(TitleContrast, EveryTitleReadsAtThreeToOneOverItsArt) {
  const std::vector<Case> cases = {
      {"recipeBook", "", "recipeTitle", COLOR_LIGHT_CHOCO},
      {"gameOptions", "", "title", COLOR_DARK_CHOCO},
      {"tutorials", "", "title", COLOR_DARK_CHOCO},
      {"singleTutorial", "makePizza", "title", COLOR_DARK_CHOCO},
      {"singleTutorial", "shopping", "title", COLOR_DARK_CHOCO},
      {"singleTutorial", "getCoins", "title", COLOR_DARK_CHOCO},
      {"selectLanguage", "", "title", {250, 204, 46}},
      {"wheelOfFortune", "share", "shareTitle", {250, 204, 46}},
  };
  std::vector<testsupport::DeviceClass> classes = testsupport::screenDeviceClasses();
  classes.push_back({"ipad", "standard"});
  classes.push_back({"iphone4", "japan"});
  for (const auto& dc : classes)
    for (const auto& c : cases) {
      const std::string tag = dc.name() + "-" + c.scene + (c.param.empty() ? "" : "-" + c.param);
      SCOPED_TRACE(tag);
      testsupport::GameFixture f(dc.device, dc.edition);
      if (dc.edition == "japan") language = "ja";
      platform::TimerManager::shared().cancelAll();
      auto& sm = platform::SceneManager::instance();
      sm.state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
      if (c.scene == "wheelOfFortune") {
        sm.gotoScene(c.scene);
        f.harness().advance(500);
        sm.showOverlay("overlays.socialMultiplierOverlay");
      } else if (!c.param.empty()) {
        platform::ValueMap params;
        params.set("tutId", c.param);
        sm.gotoScene(c.scene, "", 0, params);
      } else {
        sm.gotoScene(c.scene);
      }
      f.harness().advance(1500);
      const Reading r = readTitle(f, tag, c.title, c.colour);
      EXPECT_GT(r.inkPixels, 50) << "the title drew no ink of its colour";
      EXPECT_GE(r.meanRatio, 3.0);
      EXPECT_LE(r.shareBelow, 0.05) << "part of the title stands on art it cannot be read against";
      sm.reset();
    }
}

}  // namespace
