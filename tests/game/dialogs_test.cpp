/*
 * Drives the reset and sign-out dialogs through taps on the main menu, with scripted analytics and
 * a scripted social network in place of real services. The fixture class builds a fresh game, puts
 * the database and the Facebook helper in the shared state, and offers helpers that open the menu
 * and then a dialog. The tests fill the database first, since the menu and its dialogs work from
 * what is stored, and advance the harness clock by hand to get past each animation. A last test
 * measures in screenshots whether the close areas show a white mark.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "datatables/catalog.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "overlays/confirmResetOverlay.h"
#include "platform/display/Display.h"
#include "platform/native/Alert.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/system/Screen.h"
#include "support/GameFixture.h"

namespace {

constexpr const char* kReset = "overlays.confirmResetOverlay";
constexpr const char* kLogout = "overlays.confirmLogoutOverlay";

// The scripted services are held here as well as installed globally, so a test can read what was
// sent to them and decide what they answer.
class Dialogs : public ::testing::Test {
 protected:
  // Also called by hand between the cases of the sign-out test, so it first drops what an earlier
  // run left. The helper goes before the fixture because it was built on the fixture's database,
  // and the old fixture goes before the new one is made, so that the two never exist together.
  void SetUp() override {
    fb_.reset();
    fixture_.reset();
    fixture_ = std::make_unique<testsupport::GameFixture>("android-800x480");  // letterboxed
    analytics_ = std::make_shared<platform::ScriptedAnalytics>();
    analytics_->init("");
    platform::installAnalytics(analytics_);
    sdk_ = std::make_shared<platform::ScriptedSocialNetwork>();
    platform::setSocialNetwork(sdk_);
    // The fixture owns the database, so this pointer has a deleter that does nothing. Without it,
    // dropping the last reference would delete an object that the fixture still uses.
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    fb_ = std::make_shared<facebookUtil>(db(), "12345");
    state().set("fbUtil", fb_);
  }
  // The fixture itself stays until the next SetUp or the end of the test object. Running this
  // twice in a row is harmless, which the sign-out test relies on.
  void TearDown() override {
    platform::installAnalytics(nullptr);
    fb_.reset();
    platform::setSocialNetwork(nullptr);
  }

  void openMenu() {
    platform::sceneManager().gotoScene("mainMenu");
    h().advance(100);
    fixture_->passTitle();
  }
  // Opens a dialog from the menu's button and waits out its 300 ms entrance.
  void openDialog(const std::string& button, const std::string& overlay) {
    // A failed ASSERT returns from this helper only. The test that called it goes on, so later
    // failures in the same test may follow from this one.
    ASSERT_TRUE(h().tap(button));
    h().advance(350);
    ASSERT_EQ(platform::sceneManager().getOverlayName(), overlay);
  }

  // A game well under way: days played, things bought, rewards taken, a friend, coach marks seen.
  void playSomeDays() {
    db().setGameStarted(true);
    // Each sales row moves the game on by a day, so three of them take it from day 1 to day 4.
    for (int i = 0; i < 3; ++i) db().insertDailySales(500);
    db().saveTotalCash(98765);
    db().setNumberOfHints(7);
    db().setNumberOfExpress(4);
    db().addItem("wine_2", "wine", true);
    db().addItem("ingredient_9", "ingredient", true);
    db().addItem("pizza_5", "pizza", false);
    db().setUseItem("plate_1", false);
    db().setTutorialRan(3);
    db().setPost("facebook");
    db().setLike();
    db().setFacebookLiked();
    db().insertFriendRow("f1", "Ada", std::nullopt, std::nullopt, std::nullopt);
    // These tests never load the rows from the database, so the shared table is set by hand to
    // match it. The table name is the part of the id before the underscore: "wine_2" is cut at
    // position 4 and gives "wine".
    for (const char* id : {"wine_2", "ingredient_9"}) {
      auto row = datatables::byType(std::string(id).substr(0, std::string(id).find('_')))->find(id);
      row->unlocked = row->inUse = true;
    }
    // Owned but not in use. The reset must leave both of these rows unlocked in the shared tables.
    for (const char* id : {"pizza_5", "operationtime_2"}) {
      auto row = datatables::byType(std::string(id).substr(0, std::string(id).find('_')))->find(id);
      row->unlocked = true;
    }
  }

  // Sorted, so that two calls can be compared as sets whatever order the database returns the rows
  // in.
  std::vector<std::string> ownedIds(bool inUseOnly) {
    std::vector<std::string> ids;
    for (const auto& item : inUseOnly ? db().getInUseItems() : db().getAllItems()) ids.push_back(item.itemId);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  bool eventSent(const std::string& name) {
    const auto& e = analytics_->events();
    return std::find(e.begin(), e.end(), name) != e.end();
  }
  std::string text(const std::string& name) {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find(name));
    return t ? t->text() : "<none>";
  }
  bool shown(const std::string& name) { return h().isShown(h().find(name)); }
  std::string current() { return platform::sceneManager().getCurrentSceneName(); }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }

  // Declared first and therefore destroyed last, after the helper that was built on its database.
  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedAnalytics> analytics_;
  std::shared_ptr<platform::ScriptedSocialNetwork> sdk_;
  std::shared_ptr<facebookUtil> fb_;
};

// Follows one confirmed reset from the tap to the new day. Purchases, the day, coach marks and the
// post and like flags go back to the start, while money, hints, express deliveries, the friend and
// the record of the Facebook like remain.
TEST_F(Dialogs, ConfirmingTheResetTakesBackPurchasesKeepsTheMoneyAndStartsDayOne) {
  // Taken before anything is bought, so it holds what a new game owns and can serve as the
  // expected result after the reset.
  const auto startingItems = ownedIds(false);
  playSomeDays();
  // Read back instead of assuming 98765, because the like reward taken after that amount was saved
  // adds to it.
  const long long cash = db().getTotalCash();
  openMenu();
  openDialog("newGameButton", kReset);

  // The panel over a dimmer that covers the whole screen, letterbox included.
  const auto& sc = platform::screen();
  for (const char* part : {"dimmer", "dialogPanel", "dialogMessage", "confirmButton", "confirmLabel"})
    EXPECT_TRUE(shown(part)) << part;
  EXPECT_EQ(text("dialogMessage"), i18n("confirmreset"));
  EXPECT_EQ(text("confirmLabel"), i18n("reset"));
  EXPECT_NEAR(h().find("dimmer")->contentWidth(), sc.actualContentWidth, 0.5);
  EXPECT_EQ(h().find("dimmer")->fillColor(), (platform::Color{0, 0, 0, 130}));
  EXPECT_FALSE(fixture_->screenshot("dialog-reset").empty());

  ASSERT_TRUE(h().tap("confirmButton"));
  EXPECT_TRUE(eventSent("Reset Game"));
  EXPECT_FALSE(h().find("dimmer"));  // gone at once, before the dialog's exit
  // The shared rows of the bought kinds are neither owned nor in use; recipes and hours keep theirs.
  for (const char* type : confirmResetOverlay::kResetTypes) {
    for (const auto& row : datatables::byType(type)->list) {
      EXPECT_FALSE(row->unlocked) << row->itemId;
      EXPECT_FALSE(row->inUse) << row->itemId;
    }
  }
  EXPECT_TRUE(datatables::byType("pizza")->find("pizza_5")->unlocked);
  EXPECT_TRUE(datatables::byType("operationtime")->find("operationtime_2")->unlocked);

  // The menu takes the answer when the dialog has gone (200 ms) and goes to the day.
  h().advance(250);
  // The dialog passes its answer through this key and the menu removes it on reading, so a key
  // left behind would mean the answer was never taken.
  EXPECT_FALSE(state().has("reset"));
  h().advance(700);
  EXPECT_EQ(current(), "game");

  EXPECT_EQ(db().getDay(), 1);
  EXPECT_EQ(ownedIds(false), startingItems);
  EXPECT_EQ(ownedIds(true), startingItems);  // plate_1 is back in use
  EXPECT_FALSE(db().isTutorialRan(3));
  EXPECT_EQ(db().settings["fbPost"], false);
  EXPECT_EQ(db().settings["fbLike"], false);
  EXPECT_EQ(db().getTotalCash(), cash);
  EXPECT_EQ(db().getNumberOfHints(), 7);
  EXPECT_EQ(db().getNumberOfExpress(), 4);
  EXPECT_TRUE(db().isGameStarted());
  EXPECT_TRUE(db().isFacebookLiked());
  EXPECT_TRUE(db().getFriendData("f1"));
  // The like reward can be paid once more.
  db().setLike();
  // The reset cleared fbLike, and that makes the 2000 payable again although isFacebookLiked still
  // holds.
  EXPECT_EQ(db().getTotalCash(), cash + 2000);
}

// Covers the way out without an answer: no key in the state, no event, no change of scene and
// nothing lost from the database or the shared tables.
TEST_F(Dialogs, ClosingTheResetDialogChangesNothingAndTheNextShowingStillWorks) {
  playSomeDays();
  const auto owned = ownedIds(false);
  openMenu();
  openDialog("newGameButton", kReset);

  // The back key keeps the menu's meaning (its exit question) while the dialog shows.
  EXPECT_TRUE(h().pressBack());
  EXPECT_EQ(platform::shownAlertCount(), 1);
  ASSERT_TRUE(h().tap("alertButton2"));  // "NO"
  EXPECT_EQ(platform::sceneManager().getOverlayName(), kReset);

  ASSERT_TRUE(h().tap("closeArea"));
  EXPECT_FALSE(h().find("dimmer"));
  // The result of this tap is not checked, since whether it lands on a button does not matter
  // here. What counts is that no reset follows.
  h().tap("confirmButton");  // while it closes: ignored
  h().advance(300);
  EXPECT_EQ(platform::sceneManager().getOverlayName(), "");
  EXPECT_EQ(current(), "mainMenu");
  EXPECT_FALSE(state().has("reset"));
  EXPECT_FALSE(eventSent("Reset Game"));
  EXPECT_EQ(db().getDay(), 4);
  EXPECT_EQ(ownedIds(false), owned);
  EXPECT_TRUE(db().isTutorialRan(3));
  EXPECT_TRUE(datatables::byType("wine")->find("wine_2")->unlocked);
  // Waits well beyond the time a confirmed reset needs to reach the game, so a late change of
  // scene would show up.
  h().advance(1000);
  EXPECT_EQ(current(), "mainMenu");

  // Shown again, the dialog is built afresh and takes its confirm tap.
  openDialog("newGameButton", kReset);
  EXPECT_TRUE(shown("dimmer"));
  ASSERT_TRUE(h().tap("confirmButton"));
  h().advance(1000);
  EXPECT_EQ(current(), "game");
  EXPECT_EQ(db().getDay(), 1);
}

// Runs the same dialog twice, once confirmed and once closed, and expects each check to come out
// the opposite way.
TEST_F(Dialogs, TheSignOutDialogStartsTheSignOutOnlyWhenConfirmed) {
  struct Case {
    const char* tap;
    bool signsOut;
  };
  for (const Case& c : {Case{"confirmButton", true}, Case{"closeArea", false}}) {
    SCOPED_TRACE(c.tap);
    // The framework calls SetUp once for the whole test, so each case calls it again to get its
    // own database, menu and list of network calls.
    SetUp();
    // Has to be stored before the menu opens, because the menu shows the sign-out button for a
    // stored sign-in.
    db().settings["facebookLogin"] = true;
    db().saveSettings();
    openMenu();
    ASSERT_TRUE(shown("fbLogoutButton"));
    openDialog("fbLogoutButton", kLogout);
    EXPECT_EQ(text("dialogMessage"), i18n("confirmlogout"));
    EXPECT_EQ(text("confirmLabel"), i18n("logout"));
    EXPECT_FALSE(h().find("dimmer"));
    if (c.signsOut) {
      EXPECT_FALSE(fixture_->screenshot("dialog-logout").empty());
    }

    ASSERT_TRUE(h().tap(c.tap));
    // Gone at once, without an effect.
    EXPECT_EQ(platform::sceneManager().getOverlayName(), "");
    EXPECT_FALSE(h().find("dialogPanel"));
    h().advance(50);
    EXPECT_FALSE(state().has("logout"));
    EXPECT_EQ(current(), "mainMenu");
    // The buttons change over as soon as the sign-out is confirmed, while the stored flag still
    // says signed in. The two agree again only after the network's answer below.
    EXPECT_EQ(shown("fbLoginButton"), c.signsOut);
    EXPECT_EQ(shown("fbLogoutButton"), !c.signsOut);
    EXPECT_EQ(sdk_->calls.empty(), !c.signsOut);
    // The store forgets the sign-in only once the network agrees.
    EXPECT_TRUE(db().isFacebookLogin());
    if (c.signsOut) {
      // The answers have to come in this order: the session answer leads to the DELETE on
      // me/permissions, and the successful reply to that request clears the stored sign-in.
      sdk_->answerSession("login");
      ASSERT_EQ(sdk_->calls.back().name, "me/permissions");
      EXPECT_EQ(sdk_->calls.back().method, "DELETE");
      sdk_->answerRequest(false, "{\"success\":true}");
      EXPECT_FALSE(db().isFacebookLogin());
    }
    TearDown();
  }
}

}  // namespace

namespace {

// Share of the pixels under a dialog's invisible close area that belong to a drawn close mark
// (its white cross), from a screenshot of the screen as shown.
double closeMarkShare(testsupport::GameFixture& f, const std::string& closeName) {
  // Every failure returns -1, which is below the 0.01 the test asks for, so a missing area or an
  // unreadable picture fails the check and is not taken for an empty one.
  auto area = f.harness().find(closeName);
  if (!area) return -1;
  const std::string shot = f.screenshot("close-" + closeName);
  platform::PixelImage img;
  if (shot.empty() || !platform::readPng(shot, img)) return -1;
  // The bounds are in content units and the picture is in pixels, so each edge is converted. The
  // end row and column are left out.
  const auto b = area->contentBounds();
  const auto& sc = platform::screen();
  int white = 0, all = 0;
  for (int y = static_cast<int>(sc.toPixelY(b.yMin)); y < static_cast<int>(sc.toPixelY(b.yMax)); ++y)
    for (int x = static_cast<int>(sc.toPixelX(b.xMin)); x < static_cast<int>(sc.toPixelX(b.xMax)); ++x) {
      // Parts of the area outside the picture are left out of the total too, so they do not lower
      // the share.
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const uint32_t p = img.at(x, y);
      ++all;
      // Near white is enough, as smoothed edges are rarely pure: a channel of 245 passes and 244
      // does not. All three channels must pass, and the top byte is ignored.
      if (((p >> 16) & 0xff) >= 245 && ((p >> 8) & 0xff) >= 245 && (p & 0xff) >= 245) ++white;
    }
  // An area of 40 by 40 pixels has 1600 in all, so the test's limit of 0.01 needs more than 16
  // white ones. With no pixel inside the picture there is nothing to divide by.
  return all ? static_cast<double>(white) / all : -1;
}

}  // namespace

// Every dialog that closes through a square at the panel's top right shows a close mark there.
TEST_F(Dialogs, EveryCloseAreaShowsItsCloseMark) {
  playSomeDays();
  // Without a stored sign-in the menu would not offer the sign-out button that the second dialog
  // is opened from.
  db().settings["facebookLogin"] = true;
  db().saveSettings();
  openMenu();
  openDialog("newGameButton", kReset);
  EXPECT_GT(closeMarkShare(*fixture_, "closeArea"), 0.01) << "reset";
  ASSERT_TRUE(h().tap("closeArea"));
  h().advance(300);
  openDialog("fbLogoutButton", kLogout);
  EXPECT_GT(closeMarkShare(*fixture_, "closeArea"), 0.01) << "sign-out";
  ASSERT_TRUE(h().tap("closeArea"));
  h().advance(300);

  platform::sceneManager().gotoScene("enhance");
  h().advance(400);
  ASSERT_TRUE(h().tap("card.ingredient_14"));
  h().advance(300);
  ASSERT_EQ(platform::sceneManager().getOverlayName(), "overlays.confirmBuyOverlay");
  EXPECT_GT(closeMarkShare(*fixture_, "closeControl"), 0.01) << "item dialog";
  ASSERT_TRUE(h().tap("closeControl"));
  h().advance(300);
  EXPECT_EQ(platform::sceneManager().getOverlayName(), "");

  // This message is shown directly through the scene manager, with the title and text it would
  // display passed as parameters.
  platform::OverlayOptions welcome;
  welcome.isModal = true;
  welcome.params.set("title", std::string("Welcome"));
  welcome.params.set("message", std::string("Serve the best pizza in town"));
  platform::sceneManager().showOverlay("overlays.notificationOverlay", welcome);
  h().advance(400);
  ASSERT_EQ(platform::sceneManager().getOverlayName(), "overlays.notificationOverlay");
  EXPECT_GT(closeMarkShare(*fixture_, "closeArea"), 0.01) << "welcome message";
}
