#pragma once
// Layout checks shared by the layout suites: one scene of a fresh game on a device profile, and
// checks of what must stand inside what. The Japanese edition has a suite of its own, since the
// catalogue's texts are looked up once per run, in the language then in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/global.h"
#include "core/i18n.h"
#include "datatables/pizza.h"
#include "dbManager.h"
#include "platform/display/Group.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "scenes/recipeBook.h"
#include "support/GameFixture.h"

namespace layoutchecks {

using platform::Bounds;

struct Profile {
  const char* device;
  const char* edition;
};
inline const Profile kProfiles[] = {
    {"iphone4", "standard"}, {"iphone5", "standard"},         {"ipad", "tablet"},
    {"ipad", "standard"},    {"android-800x480", "standard"}, {"iphone4", "japan"}};

// One scene of a fresh game, entered as the game enters it.
struct Screen {
  testsupport::GameFixture f;
  Screen(const Profile& p, const std::string& scene) : f(p.device, p.edition) {
    if (std::string(p.edition) == "japan") language = "ja";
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

inline bool inside(const Bounds& inner, const Bounds& outer, double slack = 0.5) {
  return inner.xMin >= outer.xMin - slack && inner.xMax <= outer.xMax + slack &&
         inner.yMin >= outer.yMin - slack && inner.yMax <= outer.yMax + slack;
}
inline bool overlap(const Bounds& a, const Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}
inline Bounds screenBounds() {
  const auto& sc = platform::screen();
  return {sc.screenOriginX, sc.screenOriginY, sc.screenOriginX + sc.actualContentWidth,
          sc.screenOriginY + sc.actualContentHeight};
}
inline std::string str(const Bounds& b) {
  return "(" + std::to_string(b.xMin) + ", " + std::to_string(b.yMin) + ") - (" + std::to_string(b.xMax) +
         ", " + std::to_string(b.yMax) + ")";
}

// The day's label and clock label stay on their pictures, clear of the calendar; the shop's tab
// titles stay right of their icons and clear of the Return button.
inline void labelsStayClear(const char* edition) {
  {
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

// Every name in the recipe book, every pizza owned, wraps between words only and stays within its
// box: "CHAMPAGNE HAM" never becomes "CHAMPAGN" over "E HAM".
inline void recipeNamesWrapBetweenWords(const char* edition) {
  {
    SCOPED_TRACE(edition);
    const Profile p{"iphone4", edition};
    testsupport::GameFixture f(p.device, p.edition);
    if (std::string(edition) == "japan") language = "ja";
    for (const auto& row : datatables::pizza().list) {
      f.db().addItem(row->itemId, "pizza", true);
      row->unlocked = true;
    }
    platform::TimerManager::shared().cancelAll();
    auto& sm = platform::SceneManager::instance();
    sm.state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
    sm.gotoScene("recipeBook");
    f.harness().advance(500);
    auto* book = dynamic_cast<recipeBook*>(sm.getScene("recipeBook"));
    ASSERT_TRUE(book);
    auto wholeWords = [](const platform::TextPtr& t, double box) {
      ASSERT_TRUE(t);
      std::string joined;
      for (const auto& line : t->lines()) joined += (joined.empty() ? "" : " ") + line;
      if (t->text().find(' ') != std::string::npos) {
        EXPECT_EQ(joined, t->text()) << "a word was cut";
      }
      EXPECT_LE(t->contentBounds().width(), box + 0.5) << t->text();
    };
    for (size_t i = 0; i < datatables::pizza().list.size(); ++i) {
      book->showPizza(static_cast<int>(i) + 1);
      for (const auto& cell : book->ingredients) wholeWords(cell.label, 50);
    }
    for (const auto& b : f.harness().findAll("listName"))
      wholeWords(std::dynamic_pointer_cast<platform::Text>(b), 55);
    const auto& rows = datatables::pizza().list;
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->imgName == "hawaiian") book->showPizza(static_cast<int>(i) + 1);  // with the champagne ham
    f.screenshot(std::string("recipebook-names-") + edition);
    sm.reset();
  }
}

}  // namespace layoutchecks
