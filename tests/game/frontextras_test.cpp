// The language picker, the hall of fame and the welcome messages: flags and their tints, the
// choice saved and read back by the next start, the way back; the empty list; the welcome dialog,
// its chain of follow-ups in the day and the day resumed after the last one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/global.h"
#include "core/i18n.h"
#include "datatables/languages.h"
#include "dbManager.h"
#include "i18n/translate.h"
#include "notifications.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "platform/widgets/ScrollView.h"
#include "scenes/game.h"
#include "scenes/gameProbe.h"
#include "scenes/selectLanguage.h"
#include "startup.h"
#include "support/DeviceClasses.h"
#include "support/GameFixture.h"
#include "vendors/device.h"

namespace {

using testsupport::GameFixture;

// Drives real scenes through a harness that advances a simulated clock and injects taps, then
// compares what is on screen with what reached the database. The tests build a new GameFixture for
// each case; Picker and Day wrap one and lend its database to the scene manager's shared state,
// where scenes look it up. That state, the language setting and the shared timer manager are
// reached as globals, so order matters: fixture first, then store and language, then gotoScene,
// then an advance before objects are looked up.
platform::SceneManager& sm() {
  return platform::sceneManager();
}

// The fixture keeps ownership: the deleter does nothing, so dropping the state entry never
// destroys the database. The entry is therefore only valid while the fixture lives.
void shareStore(GameFixture& f) {
  sm().state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
}

// A null object is neither grey nor plain, so a missing flag fails whichever of the two tints a
// test expects.
bool grey(const platform::DisplayObjectPtr& o) {
  return o && o->fillColor() == platform::Color{100, 100, 100, 255};
}
bool plain(const platform::DisplayObjectPtr& o) {
  return o && o->fillColor() == platform::Color{255, 255, 255, 255};
}

struct Picker {
  GameFixture f;
  // The fixture is a member initialised before this body runs, so the device is already chosen
  // when the vendor data is reloaded.
  explicit Picker(const std::string& device = "android-800x480") : f(device) {
    vendors::reloadDevice();
    shareStore(f);
  }
  platform::testing::Harness& h() { return f.harness(); }
  // Set the language before calling this, since the flags take their first tints from it. A failed
  // ASSERT in here leaves only this helper, not the calling test.
  void open() {
    sm().gotoScene("selectLanguage");
    h().advance(50);
    ASSERT_EQ(sm().getCurrentSceneName(), "selectLanguage");
  }
};

TEST(LanguagePicker, FlagsStandFourToALineAndThreeOnOneLine) {
  const double W = 480, H = 320;
  struct Case {
    int i, n;
    double x, y;
  };
  // Up to three flags share the width equally at mid height: the first of 3 is centred at 480 / 6
  // = 80. With five or more there are four columns and two lines: flag 4 stands at x 420, y 80,
  // and flag 5 wraps to x 60, y 240.
  for (const Case& c : {Case{1, 3, W / 6, H / 2}, Case{2, 3, W / 2, H / 2}, Case{3, 3, 5 * W / 6, H / 2},
                        Case{1, 1, W / 2, H / 2}, Case{4, 5, 7 * W / 8, H / 4}, Case{5, 5, W / 8, 3 * H / 4},
                        Case{8, 8, 7 * W / 8, 3 * H / 4}}) {
    SCOPED_TRACE(std::to_string(c.i) + " of " + std::to_string(c.n));
    const auto at = selectLanguage::flagPosition(c.i, c.n, W, H);
    EXPECT_DOUBLE_EQ(at.x, c.x);
    EXPECT_DOUBLE_EQ(at.y, c.y);
  }
}

TEST(LanguagePicker, OnlyTheCurrentLanguagesFlagIsUntinted) {
  struct Case {
    const char* current;
    const char* untinted;  // nullptr: every flag grey
  };
  // zh-Hant is a language without a flag in the list, so no row matches it and nothing is left
  // untinted.
  for (const Case& c : {Case{"ja", "flag_ja"}, Case{"en", "flag_en"}, Case{"zh-Hans", "flag_zh-Hans"},
                        Case{"zh-Hant", nullptr}}) {
    SCOPED_TRACE(c.current);
    Picker p;
    language = c.current;
    p.open();
    const auto& sc = platform::screen();
    for (const auto& row : datatables::languages().list) {
      auto flag = p.h().find("flag_" + row.id);
      ASSERT_TRUE(flag && p.h().isShown(flag)) << row.id;
      // Mid height also shows that the list still fits on one line; two lines would stand at a
      // quarter and three quarters of the height.
      EXPECT_NEAR(flag->y, sc.contentHeight / 2, 0.01);
      EXPECT_NEAR(flag->contentWidth(), 116, 0.01);
      if (c.untinted && ("flag_" + row.id) == c.untinted)
        EXPECT_TRUE(plain(flag)) << row.id;
      else
        EXPECT_TRUE(grey(flag)) << row.id;
    }
    EXPECT_TRUE(p.h().missingResources().empty());
  }
}

TEST(LanguagePicker, ATapSavesTheChoiceWhichTheNextStartReadsBack) {
  for (const auto& row : datatables::languages().list) {
    SCOPED_TRACE(row.id);
    Picker p;  // Android: a stored choice is taken as it stands
    // Starting from a language that has no flag makes every tap in this loop a real change,
    // whichever row is tapped.
    language = "zh-Hant";
    p.open();
    auto title = std::dynamic_pointer_cast<platform::Text>(p.h().find("title"));
    ASSERT_TRUE(title);
    const std::string before = title->text();

    ASSERT_TRUE(p.h().tap("flag_" + row.id));
    EXPECT_EQ(p.f.db().getUserLanguage(), row.id) << "saved at once";
    EXPECT_EQ(language, row.id);
    for (const auto& other : datatables::languages().list) {
      auto flag = p.h().find("flag_" + other.id);
      EXPECT_EQ(plain(flag), other.id == row.id) << other.id;
      EXPECT_EQ(grey(flag), other.id != row.id) << other.id;
    }
    EXPECT_EQ(title->text(), before) << "texts on screen are not redrawn";
    EXPECT_EQ(i18n("language"), translate::table().at("language").at(row.id)) << "later lookups follow";

    // The next start reads the same database and chooses the same language.
    language.reset();
    // The setting was cleared just before, so the value checked next must have been chosen by this
    // start and cannot be left over from the tap.
    startup::run();
    EXPECT_EQ(language, row.id);
  }
}

TEST(LanguagePicker, BackButtonAndBackKeyGoToTheOptions) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    Picker p;
    p.open();
    // Only the difference is checked, so sounds played while the scene opened do not matter;
    // either way back must add exactly one.
    const size_t sounds = p.f.buttonSounds();
    if (key)
      EXPECT_TRUE(p.h().pressBack());
    else
      ASSERT_TRUE(p.h().tap("backButton"));
    EXPECT_EQ(p.f.buttonSounds(), sounds + 1);
    p.h().advance(400);
    EXPECT_EQ(sm().getCurrentSceneName(), "gameOptions");
    EXPECT_FALSE(sm().hasView("selectLanguage")) << "the options purge the picker";
  }
}

TEST(HallOfFame, AnEmptyListAsWideAsTheContent) {
  GameFixture f("iphone5");
  sm().gotoScene("hallOfFame");
  f.harness().advance(50);
  auto list = std::dynamic_pointer_cast<platform::ScrollView>(f.harness().find("hallOfFameList"));
  ASSERT_TRUE(list);
  const auto& sc = platform::screen();
  EXPECT_EQ(list->x, 0);
  EXPECT_EQ(list->y, 0);
  // The first child is the visible window, whose size is fixed by the list; the rows would go into
  // content(), which is checked separately for being empty.
  const auto box = list->children().front()->contentBounds();  // the list's own area
  EXPECT_NEAR(box.width(), sc.contentWidth, 0.5);
  EXPECT_NEAR(box.height(), sc.contentHeight - 50, 0.5);
  EXPECT_EQ(list->content()->numChildren(), 0u);
  // False means that nothing took the key: unlike the picker, this scene has no back key handling
  // of its own.
  EXPECT_FALSE(f.harness().pressBack());
}

// A running day that shows welcome messages.
struct Day {
  GameFixture f;
  game* g = nullptr;
  // Timers live in a manager shared by the whole run, so those left by an earlier test are
  // cancelled before this day creates its own. gtest's ASSERT macros cannot be used in a
  // constructor, so a missing scene is recorded as a failure and each test checks g itself.
  Day() : f("iphone4") {
    platform::TimerManager::shared().cancelAll();
    shareStore(f);
    sm().gotoScene("game");
    f.harness().advance(1);
    g = dynamic_cast<game*>(sm().getScene("game"));
    if (!g) ADD_FAILURE() << "no day scene";
  }
  platform::testing::Harness& h() { return f.harness(); }
  // The placeholder tells a dialog with no message object from one whose text is empty.
  std::string message() {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find("notificationMessage"));
    return t ? t->text() : "<none>";
  }
};

TEST(WelcomeMessages, TheChainFollowsWhicheverWayEachDialogCloses) {
  // The steps below rely on this length: message 0 leads to message 1, and message 1 ends the
  // chain.
  ASSERT_EQ(notifications::list().size(), 2u);
  for (const char* closer : {"closeArea", "okButton"}) {
    SCOPED_TRACE(closer);
    Day d;
    ASSERT_TRUE(d.g);
    d.g->showNotification(0);
    d.h().advance(350);
    ASSERT_EQ(sm().getOverlayName(), "overlays.notificationOverlay");
    EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());
    EXPECT_EQ(d.message(), notifications::byId(0)->message);
    EXPECT_EQ(sm().state().number("followedBy", -1), 1) << "set as soon as the dialog is built";

    ASSERT_TRUE(d.h().tap(closer));
    d.h().advance(200);  // the zoom out
    EXPECT_FALSE(sm().state().has("followedBy")) << "the day reads and clears it";
    // Allows a short gap before the day opens the follow-up, then the same 350 ms that the first
    // dialog was given to come in.
    d.h().advance(10 + 350);
    ASSERT_EQ(sm().getOverlayName(), "overlays.notificationOverlay");
    EXPECT_EQ(d.message(), notifications::byId(1)->message);
    EXPECT_FALSE(d.h().find("notificationTitle")) << "the second message has no title";
    EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());

    ASSERT_TRUE(d.h().tap(closer));
    d.h().advance(300);
    EXPECT_EQ(sm().getOverlayName(), "");
    EXPECT_FALSE(gameProbe(*d.g).tm().isPaused()) << "the chain ended: the day goes on";
    // A further wait catches a dialog that would open late, after the day has already resumed.
    d.h().advance(100);
    EXPECT_EQ(sm().getOverlayName(), "");
  }
}

TEST(WelcomeMessages, AThreeLinkChainAndAMissingLink) {
  // Three dialogs, as another list could chain them: the day shows each in turn.
  Day d;
  ASSERT_TRUE(d.g);
  std::vector<std::string> seen;
  platform::OverlayOptions o;
  // The first link exists only in these parameters; its follow-up 0 enters the real list, which
  // goes on to 1, giving three dialogs.
  o.params = {{"message", "one"}, {"followedBy", 0}};
  // Opening the overlay directly bypasses showNotification, so the test pauses the day itself.
  // Without this the final check for a running day would prove nothing.
  d.g->pauseGame(false);
  sm().showOverlay("overlays.notificationOverlay", o);
  for (int i = 0; i < 3; ++i) {
    // One wait covers a whole hand-over: 200 ms to close, 10 ms of gap and 350 ms to open make
    // 560, within the 600.
    d.h().advance(600);
    ASSERT_EQ(sm().getOverlayName(), "overlays.notificationOverlay") << i;
    seen.push_back(d.message());
    ASSERT_TRUE(d.h().tap("okButton"));
  }
  // As long as the waits in the loop, so a fourth dialog would have had time to appear.
  d.h().advance(600);
  EXPECT_EQ(seen, (std::vector<std::string>{"one", notifications::byId(0)->message,
                                            notifications::byId(1)->message}));
  EXPECT_EQ(sm().getOverlayName(), "");
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());

  // A follow-up that names no message ends the chain instead of leaving the day paused.
  o.params = {{"message", "last"}, {"followedBy", 42}};
  // The first chain ended by resuming the day, so it has to be paused again for the second case.
  d.g->pauseGame(false);
  sm().showOverlay("overlays.notificationOverlay", o);
  d.h().advance(400);
  ASSERT_TRUE(d.h().tap("closeArea"));
  d.h().advance(400);
  EXPECT_EQ(sm().getOverlayName(), "");
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
}

TEST(WelcomeMessages, ADialogWithoutTextsShowsOnlyThePanelAndItsButtons) {
  Day d;
  ASSERT_TRUE(d.g);
  // No options are passed, so the optional title, message and picture are left out and no
  // follow-up is stored for the day to read.
  sm().showOverlay("overlays.notificationOverlay");
  d.h().advance(50);
  for (const char* name : {"notificationPanel", "okButton", "okLabel", "closeArea"})
    EXPECT_TRUE(d.h().find(name)) << name;
  for (const char* name : {"notificationTitle", "notificationMessage", "notificationImage"})
    EXPECT_FALSE(d.h().find(name)) << name;
  EXPECT_FALSE(sm().state().has("followedBy"));
  const auto& sc = platform::screen();
  // The centre is worked out from the bounds, which keeps the check independent of the object's
  // anchor. It lies 140 right of the screen's centre and 85 above it, as y grows downwards.
  const auto close = d.h().find("closeArea")->contentBounds();
  EXPECT_NEAR((close.xMin + close.xMax) / 2, sc.contentWidth / 2 + 140, 0.01);
  EXPECT_NEAR((close.yMin + close.yMax) / 2, sc.contentHeight / 2 - 85, 0.01);
}

}  // namespace

namespace {

// Screens to look at: the picker, the hall of fame and a welcome message over a day, on every
// device class and in the Japanese edition (build/screenshots/language-*.png, ...).
TEST(FrontExtraScreens, EveryDeviceClass) {
  for (const auto& c : testsupport::screenDeviceClasses()) {
    const std::string name = c.name();
    SCOPED_TRACE(name);
    GameFixture f(c.device, c.edition);
    vendors::reloadDevice();
    shareStore(f);
    // Must come before the first gotoScene, because texts already on screen do not change with the
    // language.
    language = c.edition == "japan" ? "ja" : "en";
    sm().gotoScene("selectLanguage");
    f.harness().advance(50);
    EXPECT_FALSE(f.screenshot("language-" + name).empty());
    sm().gotoScene("hallOfFame");
    f.harness().advance(50);
    EXPECT_FALSE(f.screenshot("halloffame-" + name).empty());

    // Clears timers still pending from the previous device's day, which would otherwise fire in
    // this one.
    platform::TimerManager::shared().cancelAll();
    sm().gotoScene("game");
    f.harness().advance(1);
    auto* g = dynamic_cast<game*>(sm().getScene("game"));
    ASSERT_TRUE(g);
    g->showNotification(0);
    f.harness().advance(400);
    EXPECT_TRUE(f.harness().isShown(f.harness().find("notificationMessage")));
    EXPECT_FALSE(f.screenshot("welcome-" + name).empty());
    // Asked last so that it covers the pictures of the three screens visited with this fixture.
    EXPECT_TRUE(f.harness().missingResources().empty());
  }
}

}  // namespace
