// Controls that must stand inside their pictures and on the screen, on every device class and in
// the Japanese edition, whose texts are wider: the recipe list's buttons, the pause overlay's
// board, the shop's page arrows, and the day's and the shop's labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbManager.h"
#include "platform/display/Group.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "support/GameFixture.h"

namespace {

using platform::Bounds;

struct Profile {
  const char* device;
  const char* edition;
};
const Profile kProfiles[] = {{"iphone4", "standard"}, {"iphone5", "standard"},        {"ipad", "tablet"},
                             {"ipad", "standard"},    {"android-800x480", "standard"}, {"iphone4", "japan"}};

// One scene of a fresh game, entered as the game enters it.
struct Screen {
  testsupport::GameFixture f;
  Screen(const Profile& p, const std::string& scene) : f(p.device, p.edition) {
    platform::TimerManager::shared().cancelAll();
    auto& sm = platform::SceneManager::instance();
    sm.state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
    sm.gotoScene(scene);
    f.harness().advance(2000);
  }
  ~Screen() { platform::SceneManager::instance().reset(); }
  Bounds bounds(const std::string& name) {
    auto o = f.harness().find(name);
    EXPECT_TRUE(o) << name;
    return o ? o->contentBounds() : Bounds{};
  }
};

bool inside(const Bounds& inner, const Bounds& outer, double slack = 0.5) {
  return inner.xMin >= outer.xMin - slack && inner.xMax <= outer.xMax + slack && inner.yMin >= outer.yMin - slack &&
         inner.yMax <= outer.yMax + slack;
}
bool overlap(const Bounds& a, const Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}
Bounds screenBounds() {
  const auto& sc = platform::screen();
  return {sc.screenOriginX, sc.screenOriginY, sc.screenOriginX + sc.actualContentWidth,
          sc.screenOriginY + sc.actualContentHeight};
}
std::string str(const Bounds& b) {
  return "(" + std::to_string(b.xMin) + ", " + std::to_string(b.yMin) + ") - (" + std::to_string(b.xMax) + ", " +
         std::to_string(b.yMax) + ")";
}

TEST(Layout, RecipeListButtonsStandWholeInTheList) {
  for (const auto& p : kProfiles) {
    SCOPED_TRACE(std::string(p.device) + " " + p.edition);
    Screen s(p, "recipeBook");
    // The list shows its buttons through its clip only.
    auto view = std::dynamic_pointer_cast<platform::Group>(s.f.harness().find("recipeList"));
    ASSERT_TRUE(view && view->clip());
    const Bounds clip = *view->clip();
    const platform::Vec2 a = view->localToContent({clip.xMin, clip.yMin}), b = view->localToContent({clip.xMax, clip.yMax});
    const Bounds list{a.x, a.y, b.x, b.y};
    for (int i = 1; i <= 3; ++i) {
      const Bounds b = s.bounds("recipe" + std::to_string(i));
      EXPECT_GE(b.xMin, list.xMin) << i;
      EXPECT_LE(b.xMax, list.xMax) << "button " << i << " " << str(b) << " cut by the list " << str(list);
    }
  }
}

TEST(Layout, PauseOverlayControlsStandInsideItsBoard) {
  for (const auto& p : kProfiles) {
    SCOPED_TRACE(std::string(p.device) + " " + p.edition);
    Screen s(p, "gamePause");
    Bounds face = s.bounds("pauseBorder");
    // The board's wooden border, drawn at 7 % of its shorter side plus its outline.
    const double border = 0.07 * std::min(face.width(), face.height()) + 2.4;
    face = {face.xMin + border, face.yMin + border, face.xMax - border, face.yMax - border};
    std::vector<std::string> controls = {"pauseTitle", "pauseHome", "pauseResume"};
    if (std::string(p.edition) != "japan")
      for (const char* c : {"coinsPicture", "buyCoin", "freeCoinsPicture", "freeCoin"}) controls.push_back(c);
    for (const auto& c : controls) {
      const Bounds b = s.bounds(c);
      EXPECT_TRUE(inside(b, face)) << c << " " << str(b) << " over the border of " << str(face);
    }
  }
}

TEST(Layout, ShopArrowsStayOnScreenAndClearOfTheCategoriesAndThePanel) {
  for (const auto& p : kProfiles) {
    SCOPED_TRACE(std::string(p.device) + " " + p.edition);
    Screen s(p, "enhance");
    std::vector<Bounds> others;
    for (const char* id : {"ingredient", "wine", "spaghetti", "soup"}) others.push_back(s.bounds(std::string("tab.") + id));
    if (auto panel = s.f.harness().find("buyPanel")) others.push_back(panel->contentBounds());
    for (const char* arrow : {"arrowLeft", "arrowRight"}) {
      const Bounds a = s.bounds(arrow);
      EXPECT_TRUE(inside(a, screenBounds())) << arrow << " " << str(a) << " off the screen";
      for (const auto& o : others) EXPECT_FALSE(overlap(a, o)) << arrow << " " << str(a) << " over " << str(o);
    }
  }
}

// The labels of the Japanese edition, wider than the English ones, stay on their pictures and clear
// of what the pictures show beside them.
TEST(Layout, LabelsStayClearOfTheirPicturesInEveryEdition) {
  for (const char* edition : {"standard", "japan"}) {
    SCOPED_TRACE(edition);
    const Profile p{"iphone4", edition};
    {
      Screen s(p, "game");
      const Bounds plate = s.bounds("dayLabel"), day = s.bounds("dayText");
      EXPECT_GE(day.xMin, plate.xMin + 20) << "the day number runs into the calendar";
      EXPECT_LE(day.xMax, plate.xMax);
      const Bounds clock = s.bounds("timerPicture"), time = s.bounds("timerText");
      EXPECT_GE(time.xMin, clock.xMin + 2) << "the clock's label spills over it";
      EXPECT_LE(time.xMax, clock.xMax - 2);
    }
    {
      Screen s(p, "enhance");
      const Bounds back = s.bounds("returnButton");
      for (const char* id : {"ingredient", "wine", "spaghetti"}) {
        auto tab = std::dynamic_pointer_cast<platform::Group>(s.f.harness().find(std::string("tab.") + id));
        ASSERT_TRUE(tab) << id;
        EXPECT_FALSE(overlap(tab->contentBounds(), back)) << id << " under the Return button";
        // The tab's children: its picture, its icon, then its title.
        ASSERT_GE(tab->numChildren(), 3u);
        const Bounds button = tab->child(0)->contentBounds(), icon = tab->child(1)->contentBounds(),
                     title = tab->child(2)->contentBounds();
        EXPECT_GE(title.xMin, icon.xMax) << id << ": the title overlaps the icon";
        EXPECT_LE(title.xMax, button.xMax) << id;
      }
    }
  }
}

}  // namespace
