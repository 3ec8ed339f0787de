/*
 * Opens the real main menu over a fresh run and checks its buttons, dialogs, sign-in and back key
 * by tapping them and moving the harness clock on. The scenes it leads to are replaced by probes
 * that log which scene was entered and when, so a tap can be judged by its target and its delay.
 * Analytics and the social and game networks are scripted, and the sign-in tests give the social
 * answers by hand, in the order the menu's requests need them. A test boots, writes the saved game
 * and the shared state, and only then opens the menu, which takes them in as it is built.
 */
#include "scenes/mainMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/global.h"
#include "config/keys.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "platform/core/Clock.h"
#include "platform/display/Display.h"
#include "platform/native/Alert.h"
#include "platform/native/Native.h"
#include "platform/render/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/gamenetwork/ScriptedGameNetwork.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/system/Screen.h"
#include "support/GameFixture.h"
#include "vendors/device.h"

namespace {

// Stands in for a scene the menu leads to, noting when it was entered.
struct Probe : platform::Scene {
  // The time comes from platform::Clock; subtracting the harness time noted at the tap gives the
  // length of the transition.
  struct Entry {
    std::string scene;
    uint64_t at;
  };
  // Static, because the scene manager creates the probes through a factory and the tests hold no
  // pointer to them. It therefore outlives each fixture and has to be cleared by hand.
  static inline std::vector<Entry> entered;
  void create(const platform::ValueMap&) override {}
  // One class stands behind several registered names, so sceneName() is what tells the entries
  // apart.
  void enter(const platform::ValueMap&) override { entered.push_back({sceneName(), platform::Clock::now()}); }
};

// A reset dialog that confirms at once.
struct ConfirmingReset : platform::Scene {
  // The flag is set before the overlay is hidden, so the menu finds it when it learns that the
  // dialog has closed. In the other order a confirmed reset could look like a cancelled one.
  void enter(const platform::ValueMap&) override {
    platform::sceneManager().state().set("reset", true);
    platform::sceneManager().hideOverlay();
  }
};

// Each test starts booted on a phone in the standard edition; one that needs another device or a
// second clean run calls boot again itself.
class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override { boot("iphone4", "standard"); }
  // The services are installed process-wide, outside the fixture, so they are set back to null
  // here or a later test would meet this one's scripted objects. fb_ is released while the social
  // network is still installed.
  void TearDown() override {
    platform::installAnalytics(nullptr);
    platform::setGameNetwork(nullptr);
    fb_.reset();
    platform::setSocialNetwork(nullptr);
  }

  // A fresh run on the device and edition; `prepare` writes the saved game before the menu opens.
  void boot(const std::string& device, const std::string& edition) {
    // facebookUtil was built on the old fixture's db(), so this reference to it is dropped before
    // that fixture goes.
    fb_.reset();
    // Reset on its own line, because assigning from make_unique would construct the new fixture
    // while the old one was still alive.
    fixture_.reset();
    fixture_ = std::make_unique<testsupport::GameFixture>(device, edition);
    vendors::reloadDevice();
    analytics_ = std::make_shared<platform::ScriptedAnalytics>();
    analytics_->init("");
    platform::installAnalytics(analytics_);
    sdk_ = std::make_shared<platform::ScriptedSocialNetwork>();
    platform::setSocialNetwork(sdk_);
    // mainMenu is not in this list, so the menu under test stays the real scene while its targets
    // become probes.
    for (const char* name : {"game", "enhance", "recipeBook", "tutorials", "gameOptions", "dailyRewards"})
      platform::SceneManager::registerScene(name, [] { return std::make_unique<Probe>(); });
    // Entries of an earlier boot or test would still be here, and the tests count on finding
    // exactly one.
    Probe::entered.clear();
    // The store belongs to the fixture, so the deleter does nothing: dropping the last shared_ptr
    // must not delete it. For the same reason this pointer must not be used once the fixture is
    // gone.
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    // The object is both kept in fb_ and shared under "fbUtil", so a test can question the same
    // instance that the state holds.
    fb_ = std::make_shared<facebookUtil>(db(), "12345");
    state().set("fbUtil", fb_);
  }

  // Writes to the saved game, the state and the services belong before this call; a value changed
  // later may show only after the menu has been built again.
  void openMenu() {
    platform::sceneManager().gotoScene("mainMenu");
    h().advance(100);
    fixture_->passTitle();
  }

  // The cast is dereferenced unchecked, so call this only while the manager holds a mainMenu
  // scene.
  mainMenu& menu() { return *dynamic_cast<mainMenu*>(platform::sceneManager().getScene("mainMenu")); }
  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }
  bool shown(const std::string& name) { return h().isShown(h().find(name)); }
  std::string current() { return platform::sceneManager().getCurrentSceneName(); }
  size_t buttonSounds() { return fixture_->buttonSounds(); }
  std::string alertText(const std::string& part) {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find(part));
    return t ? t->text() : "<none>";
  }
  // Owned means having a record at all, whether or not the item is in use.
  bool owns(const std::string& itemId) {
    for (const auto& item : db().getAllIngredients())
      if (item.itemId == itemId) return true;
    return false;
  }
  std::string label(const std::string& name) {
    auto b = std::dynamic_pointer_cast<platform::Button>(h().find(name));
    return b ? b->getLabel() : "<none>";
  }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedAnalytics> analytics_;
  std::shared_ptr<platform::ScriptedSocialNetwork> sdk_;
  std::shared_ptr<facebookUtil> fb_;
};

TEST_F(MainMenu, ContinueIsEnabledByTheRuleOfEachLayout) {
  struct Case {
    const char* what;
    const char* device;
    const char* edition;
    bool started;
    // How many days of sales are stored: 0 leaves the game on day 1, 1 takes it past it.
    int recordedDays;
    long long cash;
    bool enabled;
  };
  // The phone rows follow the started flag alone: three recorded days and 9000 in cash still leave
  // Continue off. The tablet rows go by progress instead: cash other than 1500 or one recorded day
  // turns it on, while a started game on day 1 with 1500 keeps it off.
  for (const Case& c : {
           Case{"phone, fresh game", "iphone4", "standard", false, 0, 1500, false},
           Case{"phone, a day begun", "iphone5", "standard", true, 0, 1500, true},
           Case{"phone, days played but no game started", "android-800x480", "standard", false, 3, 9000,
                false},
           Case{"tablet, fresh game", "ipad", "tablet", false, 0, 1500, false},
           Case{"tablet, day 1 with other cash", "ipad", "tablet", false, 0, 1400, true},
           Case{"tablet, past day 1", "ipad", "tablet", false, 1, 1500, true},
           Case{"tablet, started on day 1 with the starting cash", "ipad", "tablet", true, 0, 1500, false},
       }) {
    SCOPED_TRACE(c.what);
    boot(c.device, c.edition);
    db().setGameStarted(c.started);
    for (int i = 0; i < c.recordedDays; ++i) db().insertDailySales(100);
    // Saved after the daily sales, so the total is the row's figure whatever the inserts may have
    // done to it.
    db().saveTotalCash(c.cash);
    openMenu();

    auto btn = std::dynamic_pointer_cast<platform::Button>(h().find("continueButton"));
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->isEnabled(), c.enabled);
    EXPECT_DOUBLE_EQ(btn->alpha, c.enabled ? 1 : 0.4);
    const auto colour = btn->labelText()->fillColor();
    // The outer parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ(colour, (c.enabled ? platform::Color{250, 204, 46, 255} : platform::Color{100, 100, 100, 255}));

    const uint64_t tapped = h().now();
    // The tap has to land in the disabled rows too; that it did nothing is shown below by the
    // empty entry list and the missing sound.
    ASSERT_TRUE(h().tap(btn));
    // Longer than the 550 ms fade, so an empty list afterwards means that no transition was
    // started, not that one is still running.
    h().advance(700);
    if (c.enabled) {
      ASSERT_EQ(Probe::entered.size(), 1u);
      EXPECT_EQ(Probe::entered[0].scene, "game");
      // The subtraction is done in uint64_t and then cast; anything from 533 to 567 ms passes.
      EXPECT_NEAR(static_cast<double>(Probe::entered[0].at - tapped), 550, 17);  // "fade", 550 ms
      EXPECT_EQ(buttonSounds(), 1u);
    } else {
      EXPECT_TRUE(Probe::entered.empty());
      EXPECT_EQ(current(), "mainMenu");
      EXPECT_EQ(buttonSounds(), 0u);
    }
  }
}

TEST_F(MainMenu, NewGameStartsAFreshGameAtOnceAndAStartedOneOnlyThroughTheResetDialog) {
  openMenu();
  ASSERT_TRUE(h().tap("newGameButton"));
  h().advance(600);
  ASSERT_EQ(Probe::entered.size(), 1u);
  EXPECT_EQ(Probe::entered[0].scene, "game");

  // A started game: the sound and the reset dialog; closed unconfirmed, the menu stays.
  boot("iphone4", "standard");
  db().setGameStarted(true);
  openMenu();
  ASSERT_TRUE(h().tap("newGameButton"));
  h().advance(350);
  EXPECT_EQ(platform::sceneManager().getOverlayName(), "overlays.confirmResetOverlay");
  ASSERT_TRUE(h().tap("closeArea"));
  h().advance(600);
  EXPECT_TRUE(Probe::entered.empty());
  EXPECT_EQ(current(), "mainMenu");
  // Still 1 after two taps: the button made its sound, the close area made none.
  EXPECT_EQ(buttonSounds(), 1u);

  // A dialog that confirms: Continue is dimmed and takes no taps, and the day starts.
  platform::SceneManager::registerScene("overlays.confirmResetOverlay",
                                        [] { return std::make_unique<ConfirmingReset>(); });
  // The menu has stayed open since the cancelled dialog; only the scene behind the overlay's name
  // is new, and it confirms and hides itself on entry.
  ASSERT_TRUE(h().tap("newGameButton"));
  h().advance(350);  // the dialog's "zoomOutIn", 300 ms
  auto btn = std::dynamic_pointer_cast<platform::Button>(h().find("continueButton"));
  EXPECT_FALSE(btn->isEnabled());
  EXPECT_DOUBLE_EQ(btn->alpha, 0.4);
  // The menu must use up the flag, or the next dialog closed unconfirmed would pass for a
  // confirmed one.
  EXPECT_FALSE(state().has("reset"));
  h().advance(600);
  ASSERT_EQ(Probe::entered.size(), 1u);
  EXPECT_EQ(Probe::entered[0].scene, "game");
}

TEST_F(MainMenu, TheLayoutsHoldTheirButtonsTopToBottomOnScreen) {
  struct Case {
    const char* device;
    const char* edition;
    std::vector<std::string> column;
    std::vector<std::string> absent;
  };
  for (const Case& c :
       {Case{"iphone4",
             "standard",
             {"newGameButton", "continueButton", "storeButton", "tutorialsButton", "recipeBookButton"},
             {"rankButton"}},
        Case{"ipad",
             "tablet",
             {"newGameButton", "continueButton", "storeButton", "rankButton", "tutorialsButton",
              "recipeBookButton"},
             {"moreAppsButton"}}}) {
    SCOPED_TRACE(c.device);
    boot(c.device, c.edition);
    openMenu();
    const auto& sc = platform::screen();
    // y grows downwards, so each button must have a larger y than the one before; -1 lets the
    // first pass even at 0.
    double lastY = -1;
    for (const auto& name : c.column) {
      auto o = h().find(name);
      ASSERT_TRUE(o && h().isShown(o)) << name;
      EXPECT_GT(o->y, lastY) << name;
      lastY = o->y;
      const auto box = o->contentBounds();
      EXPECT_LE(box.xMax, sc.contentWidth) << name;
      EXPECT_GE(box.yMin, 0) << name;
      EXPECT_LE(box.yMax, sc.contentHeight) << name;
    }
    for (const auto& name : c.absent) EXPECT_FALSE(h().find(name)) << name;
    for (const char* name : {"settingsButton", "versionText", "fbLoginButton", "loginText", "fbPageButton",
                             "twitterFollowButton"})
      EXPECT_TRUE(shown(name)) << name;
    // The sign-in and sign-out buttons replace each other rather than being hidden, so the one not
    // in force cannot be found at all.
    EXPECT_FALSE(h().find("fbLogoutButton"));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Text>(h().find("versionText"))->text(),
              config::keys().VERSION);
    // The right edge is measured, so the check does not depend on how long the version text is.
    EXPECT_NEAR(h().find("versionText")->contentBounds().xMax, sc.contentWidth - 3, 0.5);
    EXPECT_FALSE(h().find("debugCashButton"));
    // The affordable-items badge rides on the store button.
    db().saveTotalCash(1000000);
    // The badge needs a new build to take in the cash just saved. The menu is left first, then its
    // view is purged, so that going back builds it again.
    platform::sceneManager().gotoScene("game");
    platform::sceneManager().purgeScene("mainMenu");
    platform::sceneManager().gotoScene("mainMenu");
    h().advance(100);
    fixture_->passTitle();
    // The search runs inside the store button's own group, which proves that the badge is its
    // child and moves with it.
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Group>(h().find("storeButton"))->find("affordCount"));
  }
  // This comes after the loop, so it reads the menu of the last case, the ipad.
  EXPECT_EQ(label("recipeBookButton"), "Recipe Book");  // the tablet's fixed label
  EXPECT_TRUE(h().missingResources().empty());
}

TEST_F(MainMenu, TheJapaneseEditionDropsTheSocialButtonsOnPhonesOnly) {
  struct Case {
    const char* device;
    const char* edition;
    bool social;
    const char* moreApps;  // nullptr: no ad-wall button
  };
  for (const Case& c :
       {Case{"android-800x480", "japan", false, "オススメ"},
        Case{"iphone5", "japan", false, nullptr},  // waits for the remote switch
        Case{"iphone5", "standard", true, "More Apps"}, Case{"ipad", "tablet", true, nullptr}}) {
    SCOPED_TRACE(std::string(c.device) + " " + c.edition);
    boot(c.device, c.edition);
    openMenu();
    for (const char* name : {"fbLoginButton", "fbPageButton", "twitterFollowButton"})
      EXPECT_EQ(shown(name), c.social) << name;
    // With no label given, the button must not exist, which is stricter than being hidden.
    if (c.moreApps)
      EXPECT_EQ(label("moreAppsButton"), c.moreApps);
    else
      EXPECT_FALSE(h().find("moreAppsButton"));
  }
}

TEST_F(MainMenu, SideButtonsOpenThePagesAndTheLeaderboardsAskForTheGameNetwork) {
  openMenu();
  EXPECT_FALSE(h().find("leaderboardButton"));  // no game network at build
  ASSERT_TRUE(h().tap("fbPageButton"));
  ASSERT_TRUE(h().tap("twitterFollowButton"));
  // Two lists are compared: the addresses the menu asked to open and, below, those handed on. They
  // differ in the page's entry only; the follow address goes through unchanged.
  EXPECT_EQ(h().openedURLs(),
            (std::vector<std::string>{config::keys().FACEBOOK.PAGE, config::keys().TWITTER.FOLLOW_NORMAL}));
  // The page's own app link opens its web page on the desktop.
  EXPECT_EQ(platform::native::handedURLs(),
            (std::vector<std::string>{"https://www.facebook.com/482910375618294",
                                      config::keys().TWITTER.FOLLOW_NORMAL}));
  EXPECT_TRUE(menu().socialReward);
  EXPECT_EQ(analytics_->events(),
            (std::vector<std::string>{"Tap Main Menu Facebook Like", "Tap Main Menu Twitter Like"}));
  EXPECT_EQ(buttonSounds(), 2u);

  struct Case {
    const char* what;
    const char* device;
    const char* edition;
    bool network, signedIn;
    const char* button;
    bool alert;
    std::vector<std::string> calls;
  };
  // The alert and the request do not exclude each other: with a network but no sign-in, the
  // leaderboards are asked for and the alert is shown as well. Without a network in the state
  // there is the alert alone.
  for (const Case& c : {
           Case{"signed in",
                "iphone5",
                "standard",
                true,
                true,
                "leaderboardButton",
                false,
                {"leaderboards:AllTime"}},
           Case{"a network but not signed in",
                "iphone5",
                "standard",
                true,
                false,
                "leaderboardButton",
                true,
                {"leaderboards:AllTime"}},
           Case{"the tablet's row, never signed in", "ipad", "tablet", false, false, "rankButton", true, {}},
       }) {
    SCOPED_TRACE(c.what);
    boot(c.device, c.edition);
    auto network = std::make_shared<platform::ScriptedGameNetwork>();
    platform::setGameNetwork(network);
    // The scripted network is installed globally in every row; the row's flag decides only whether
    // the state holds it too. That is why the tablet row expects no calls although a network is
    // installed.
    if (c.network) state().set("gameNetwork", std::shared_ptr<platform::GameNetwork>(network));
    if (c.signedIn) state().set("isGCLogin", true);
    openMenu();
    ASSERT_TRUE(h().tap(c.button));
    // The second row ends with its alert still open and the third again expects exactly 1, so a
    // boot has to begin with no alerts.
    EXPECT_EQ(platform::shownAlertCount(), c.alert ? 1 : 0);
    if (c.alert) {
      EXPECT_EQ(alertText("alertTitle"), "Login Game Center");
      EXPECT_EQ(alertText("alertMessage"), "Please login game center from outside the game");
      EXPECT_EQ(label("alertButton1"), "OK");
      EXPECT_FALSE(h().find("alertButton2"));
    }
    EXPECT_EQ(network->calls, c.calls);
  }
}

TEST_F(MainMenu, TheBackKeyAsksBeforeLeavingTheGame) {
  openMenu();
  EXPECT_TRUE(h().pressBack());
  ASSERT_EQ(platform::shownAlertCount(), 1);
  EXPECT_EQ(alertText("alertTitle"), "Exit?");
  EXPECT_EQ(alertText("alertMessage"), "Are you sure to quit Brindosa?");
  EXPECT_EQ(label("alertButton1"), "YES");
  EXPECT_EQ(label("alertButton2"), "NO");
  ASSERT_TRUE(h().tap("alertButton2"));
  EXPECT_EQ(platform::shownAlertCount(), 0);
  EXPECT_FALSE(platform::Engine::exitRequested());
  EXPECT_EQ(current(), "mainMenu");
  EXPECT_TRUE(shown("newGameButton"));

  // Asked again after NO, which shows that declining leaves the key working; only YES may raise
  // the exit request.
  EXPECT_TRUE(h().pressBack());
  ASSERT_TRUE(h().tap("alertButton1"));
  EXPECT_TRUE(platform::Engine::exitRequested());

  // Gone from the menu, the key is no longer the menu's.
  boot("iphone4", "standard");
  openMenu();
  platform::sceneManager().gotoScene("tutorials");
  h().advance(100);
  h().pressBack();  // the picker's own key (back to the menu), not the menu's exit question
  EXPECT_EQ(platform::shownAlertCount(), 0);
}

TEST_F(MainMenu, SigningInGivesTheToppingAndSwapsTheButtons) {
  // The toppings in use before the sign-in, and whether ingredient_5 is in use after it.
  struct Case {
    const char* what;
    std::vector<std::string> inUse;
    bool fifthAfter;
    size_t inUseAfter;
  };
  // Leaves out ingredient_5, the gift itself: 1 to 9 gives eight ids and 1 to 10 gives nine.
  auto toppings = [](int from, int to) {
    std::vector<std::string> ids;
    for (int i = from; i <= to; ++i)
      if (i != 5) ids.push_back("ingredient_" + std::to_string(i));
    return ids;
  };
  // The gift goes into use only while fewer than nine toppings are. Eight others and the gift make
  // 9; with nine others it is owned but left out, so the count stays 9. When it is already one of
  // the nine, it stays in use and nothing is added.
  for (const Case& c : {
           Case{"none in use", {}, true, 1},
           Case{"eight others in use", toppings(1, 9), true, 9},   // 1-4, 6-9
           Case{"nine others in use", toppings(1, 10), false, 9},  // 1-4, 6-10
           Case{"already owned and in use among nine",
                [&] {
                  auto ids = toppings(1, 9);
                  ids.push_back("ingredient_5");
                  return ids;
                }(),
                true, 9},
       }) {
    SCOPED_TRACE(c.what);
    boot("iphone4", "standard");
    // Everything the new game has in use is switched off first, so that the row's list alone
    // decides the count.
    for (const auto& item : db().getAllIngredients()) db().setUseItem(item.itemId, false);
    for (const auto& id : c.inUse) db().addItem(id, "ingredient", true);
    openMenu();
    const auto at = h().find("fbLoginButton");
    ASSERT_TRUE(at);
    // Noted before the sign-in, because afterwards the button can no longer be found and its
    // successor must stand in the same place.
    const double x = at->x, y = at->y;

    ASSERT_TRUE(h().tap("fbLoginButton"));
    EXPECT_EQ(buttonSounds(), 1u);
    // The answers follow the order of the requests: the session, the player's own record, then the
    // friend list. The clock has to move before the last one, so that the friend list has been
    // asked for.
    sdk_->answerSession("login");
    sdk_->answerRequest(false, R"({"id":"1001","name":"Ada Cook"})");
    h().advance(50);  // the friend list's sign-in answers by itself: already signed in
    sdk_->answerRequest(false, R"({"data":[{"id":"2002","name":"Bo"}]})");
    h().advance(50);

    EXPECT_EQ(analytics_->events(), std::vector<std::string>{"Facebook Login from MainMenu"});
    // Owned and in use are tracked apart, since a gift that finds nine others in use is stored
    // without being used.
    bool owned = false, fifthInUse = false;
    for (const auto& item : db().getAllIngredients()) {
      if (item.itemId != "ingredient_5") continue;
      owned = true;
      fifthInUse = item.inUse;
    }
    EXPECT_TRUE(owned);
    EXPECT_EQ(fifthInUse, c.fifthAfter);
    EXPECT_EQ(db().getInUseIngredients().size(), c.inUseAfter);

    auto logout = h().find("fbLogoutButton");
    ASSERT_TRUE(logout && h().isShown(logout));
    EXPECT_DOUBLE_EQ(logout->x, x);
    EXPECT_DOUBLE_EQ(logout->y, y);
    EXPECT_FALSE(h().find("fbLoginButton"));
    EXPECT_FALSE(h().find("loginText"));
  }
}

TEST_F(MainMenu, AFailedSignInGivesNothingAndALateOneLeavesTheNextSceneAlone) {
  openMenu();
  ASSERT_TRUE(h().tap("fbLoginButton"));
  sdk_->answerSession("loginFailed");
  h().advance(50);
  EXPECT_TRUE(shown("fbLoginButton"));
  EXPECT_FALSE(owns("ingredient_5"));
  EXPECT_TRUE(analytics_->events().empty());

  // Signed in while the menu is gone: the gift comes, the swap waits for the next build.
  ASSERT_TRUE(h().tap("fbLoginButton"));
  sdk_->answerSession("login");
  sdk_->answerRequest(false, R"({"id":"1001","name":"Ada Cook"})");
  // The menu is left while the friend list is still awaited, so the answer that completes the
  // sign-in arrives in another scene.
  platform::sceneManager().gotoScene("tutorials");
  h().advance(50);
  sdk_->answerRequest(false, R"({"data":[{"id":"2002","name":"Bo"}]})");
  h().advance(50);
  EXPECT_TRUE(owns("ingredient_5"));
  EXPECT_EQ(current(), "tutorials");
  // Without the purge the old view, built before the sign-in, could come back with its old button.
  platform::sceneManager().purgeScene("mainMenu");
  platform::sceneManager().gotoScene("mainMenu");
  h().advance(50);
  EXPECT_TRUE(shown("fbLogoutButton"));
  EXPECT_FALSE(h().find("fbLoginButton"));
}

TEST_F(MainMenu, SigningOutGoesThroughTheDialogAndAConfirmedOneBringsBackTheSignIn) {
  // Works as ConfirmingReset does, with the flag set before the overlay is hidden.
  struct ConfirmingLogout : platform::Scene {
    void enter(const platform::ValueMap&) override {
      platform::sceneManager().state().set("logout", true);
      platform::sceneManager().hideOverlay();
    }
  };
  // One stored friend is enough for isLogin() to be true, with no session answered. It is stored
  // before the menu opens, so the first build already has the sign-out button.
  db().insertFriends(std::vector<FriendRecord>{{"2002", "Bo", std::nullopt, std::nullopt, std::nullopt}});
  ASSERT_TRUE(fb_->isLogin());
  openMenu();
  auto logout = h().find("fbLogoutButton");
  ASSERT_TRUE(logout && h().isShown(logout));
  EXPECT_FALSE(h().find("fbLoginButton"));

  // The event, the sound and the dialog; closed unconfirmed, the sign-out button stays.
  ASSERT_TRUE(h().tap("fbLogoutButton"));
  h().advance(400);
  EXPECT_EQ(platform::sceneManager().getOverlayName(), "overlays.confirmLogoutOverlay");
  ASSERT_TRUE(h().tap("closeArea"));
  h().advance(50);
  // The event is logged at the tap, not at the confirmation: it is there although the dialog was
  // closed unconfirmed.
  EXPECT_EQ(analytics_->events(), std::vector<std::string>{"Logout Facebook From Main Menu"});
  EXPECT_EQ(buttonSounds(), 1u);
  EXPECT_TRUE(shown("fbLogoutButton"));

  platform::SceneManager::registerScene("overlays.confirmLogoutOverlay",
                                        [] { return std::make_unique<ConfirmingLogout>(); });
  ASSERT_TRUE(h().tap("fbLogoutButton"));
  h().advance(400);
  EXPECT_TRUE(shown("fbLoginButton"));
  EXPECT_TRUE(shown("loginText"));
  EXPECT_FALSE(h().find("fbLogoutButton"));
  // The shared_ptr taken earlier keeps the removed button alive, so its position can still be
  // compared with that of its replacement.
  EXPECT_DOUBLE_EQ(h().find("fbLoginButton")->x, logout->x);
  EXPECT_FALSE(state().has("logout"));
}

TEST_F(MainMenu, EnteringDiscardsTheScenesItLeadsToAndForgetsTheOnesItReplaces) {
  // Each scene is visited first, so that the manager really holds it; otherwise the checks for
  // absence would pass without the menu doing anything.
  for (const char* name : {"dailyRewards", "game", "recipeBook", "gameOptions"}) {
    platform::sceneManager().gotoScene(name);
    h().advance(20);
  }
  openMenu();
  auto& sm = platform::sceneManager();
  // These two are purged: the scene object stays and only its view goes. The two checked after
  // them are removed, object and all.
  for (const char* name : {"game", "recipeBook"}) {
    EXPECT_TRUE(sm.getScene(name)) << name;
    EXPECT_FALSE(sm.hasView(name)) << name;
  }
  for (const char* name : {"dailyRewards", "gameOptions"}) EXPECT_FALSE(sm.getScene(name)) << name;

  // Each control leads where it should.
  struct Case {
    const char* button;
    const char* scene;
    uint64_t ms;
  };
  for (const Case& c :
       {Case{"storeButton", "enhance", 300}, Case{"recipeBookButton", "recipeBook", 300},
        Case{"tutorialsButton", "tutorials", 400}, Case{"settingsButton", "gameOptions", 200}}) {
    SCOPED_TRACE(c.button);
    sm.gotoScene("mainMenu");
    h().advance(50);
    // Clears the visits made above and the previous round's entry, so the single entry expected
    // below comes from this tap.
    Probe::entered.clear();
    const uint64_t tapped = h().now();
    ASSERT_TRUE(h().tap(c.button));
    // Longer than the slowest transition in the table, 400 ms.
    h().advance(500);
    ASSERT_EQ(Probe::entered.size(), 1u);
    EXPECT_EQ(Probe::entered[0].scene, c.scene);
    EXPECT_NEAR(static_cast<double>(Probe::entered[0].at - tapped), static_cast<double>(c.ms), 17);
  }
}

TEST_F(MainMenu, TheDeveloperSquareOnlyInDemoAndDebugBuildsAddsCash) {
  EXPECT_FALSE(h().find("debugCashButton"));
  boot("iphone4", "standard");
  // Set after the boot and before the menu is built, since the square is either made in that build
  // or not at all.
  isDebug = true;
  openMenu();
  const long long before = db().getTotalCash();
  ASSERT_TRUE(h().tap("debugCashButton"));
  ASSERT_TRUE(h().tap("debugCashButton"));
  // A global that boot does not reset, so it is switched off here for the tests that follow.
  isDebug = false;
  // Two taps add 14000000, which comes to 7000000 a tap.
  EXPECT_EQ(db().getTotalCash(), before + 14000000);
}

TEST_F(MainMenu, WithoutAStoreNothingIsBuiltAndNothingBreaks) {
  // SetUp has already put the store into the state, so it is taken out before the menu is built.
  state().clear("dbManager");
  openMenu();
  // The change of scene still completes: the menu becomes current, only without its buttons.
  EXPECT_EQ(current(), "mainMenu");
  EXPECT_FALSE(h().find("newGameButton"));
}

TEST_F(MainMenu, Screenshots) {
  struct Case {
    const char* device;
    const char* edition;
    const char* name;
  };
  for (const Case& c :
       {Case{"iphone4", "standard", "mainmenu-phone-iphone4"},
        Case{"iphone5", "standard", "mainmenu-phone-iphone5"}, Case{"ipad", "tablet", "mainmenu-tablet"}}) {
    boot(c.device, c.edition);
    // Together with the cash below, this gives a lit Continue in every picture: the phones go by
    // the started flag, the tablet by cash that is not 1500.
    db().setGameStarted(true);
    db().saveTotalCash(2500);
    openMenu();
    h().advance(400);
    // Checks only that a picture came back, not what it shows.
    EXPECT_FALSE(fixture_->screenshot(c.name).empty()) << c.name;
  }
}

}  // namespace
