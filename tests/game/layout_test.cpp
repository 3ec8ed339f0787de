// Controls that must stand inside their pictures and on the screen, on every device class and in
// the Japanese edition, whose texts are wider: the recipe list's buttons, the pause overlay's
// board, the shop's page arrows, and the day's and the shop's labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datatables/pizza.h"
#include "dbManager.h"
#include "platform/display/Group.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "scenes/recipeBook.h"
#include "support/GameFixture.h"
#include "support/LayoutChecks.h"

namespace {

using namespace layoutchecks;

TEST(Layout, RecipeListButtonsStandWholeInTheList) {
  for (const auto& p : kProfiles) {
    SCOPED_TRACE(std::string(p.device) + " " + p.edition);
    Screen s(p, "recipeBook");
    // The list shows its buttons through its clip only.
    auto view = std::dynamic_pointer_cast<platform::Group>(s.f.harness().find("recipeList"));
    ASSERT_TRUE(view && view->clip());
    const Bounds clip = *view->clip();
    const platform::Vec2 a = view->localToContent({clip.xMin, clip.yMin}),
                         b = view->localToContent({clip.xMax, clip.yMax});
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
    for (const char* id : {"ingredient", "wine", "spaghetti", "soup"})
      others.push_back(s.bounds(std::string("tab.") + id));
    if (auto panel = s.f.harness().find("buyPanel")) others.push_back(panel->contentBounds());
    for (const char* arrow : {"arrowLeft", "arrowRight"}) {
      const Bounds a = s.bounds(arrow);
      EXPECT_TRUE(inside(a, screenBounds())) << arrow << " " << str(a) << " off the screen";
      for (const auto& o : others)
        EXPECT_FALSE(overlap(a, o)) << arrow << " " << str(a) << " over " << str(o);
    }
  }
}

TEST(Layout, LabelsStayClearOfTheirPictures) {
  layoutchecks::labelsStayClear("standard");
}

TEST(Layout, RecipeBookNamesWrapBetweenWords) {
  layoutchecks::recipeNamesWrapBetweenWords("standard");
}

}  // namespace
