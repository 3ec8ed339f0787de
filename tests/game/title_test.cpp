/*
 * Drives the main menu with simulated taps and clock steps, and checks the doors, the prompts, the
 * ad requests and the social reward that follow. boot() builds a new game for a device and
 * edition, openMenu() enters the menu, and touchTitle() or the fixture's passTitle() gets past the
 * doors. adRequests() returns what was asked since its last call, so a test drains it before the
 * step it judges. Run counts and settings go into the database before the menu opens, and the
 * lengths of the advance() calls are part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/global.h"
#include "config/keys.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "platform/app/AppEvents.h"
#include "platform/display/Display.h"
#include "platform/display/Text.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/DesktopAds.h"
#include "platform/services/ads/ScriptedAds.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/system/Screen.h"
#include "scenes/mainMenu.h"
#include "support/DeviceClasses.h"
#include "support/GameFixture.h"
#include "vendors/device.h"

namespace {

// Overlay names, compared with the scene manager's current overlay and with the result of
// mainMenu::promptFor().
constexpr const char* kLike = "overlays.fbLikeOverlay";
constexpr const char* kFollow = "overlays.twitterFollowOverlay";

// An empty scene put in place of those the menu leads to, so that a test can check where a tap
// goes without running that scene.
struct Probe : platform::Scene {};

// The main menu's title, prompts and ads in one fresh run per test.
class Title : public ::testing::Test {
 protected:
  void SetUp() override { boot("iphone4", "standard"); }
  // fixture_ is not reset here; it is destroyed with the test object, after fb_, which was built
  // on its database.
  void TearDown() override {
    fb_.reset();
    platform::setSocialNetwork(nullptr);
  }

  // Starts a new run, also in the middle of a test. seen_ is left as it is, so a test that has
  // already read ad requests must set it to 0 itself.
  void boot(const std::string& device, const std::string& edition) {
    fb_.reset();
    // Destroyed before the next one is made: a plain assignment would build the new fixture while
    // the old one still existed.
    fixture_.reset();
    fixture_ = std::make_unique<testsupport::GameFixture>(device, edition);
    // Follows the new fixture because one test may boot several devices in the same process.
    vendors::reloadDevice();
    platform::setSocialNetwork(std::make_shared<platform::ScriptedSocialNetwork>());
    for (const char* name :
         {"game", "endOfDay", "enhance", "recipeBook", "tutorials", "gameOptions", "dailyRewards"})
      platform::SceneManager::registerScene(name, [] { return std::make_unique<Probe>(); });
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    fb_ = std::make_shared<facebookUtil>(db(), "12345");
    state().set("fbUtil", fb_);
  }

  void openMenu() {
    sm().gotoScene("mainMenu");
    h().advance(50);
  }
  // The first touch on the title, and the time until the prompt choice has been made.
  void touchTitle() {
    // A failed ASSERT in a helper leaves the helper, not the test that called it.
    ASSERT_TRUE(h().tap("wholeScreen"));
    h().advance(1050);
  }
  // Adds n to the stored count, so n is the resulting run number only on a database that has
  // counted no run yet, as after boot().
  void runCount(long long n) {
    for (long long i = 0; i < n; ++i) db().incrementAppRunCount();
  }

  // The kinds of ad requests since the last call: "banner", "interstitial", "hide".
  std::vector<std::string> adRequests() {
    std::vector<std::string> out;
    // seen_ indexes the fixture's growing request list. Entries of other operations are passed
    // over but still count as seen, so no request is returned twice.
    const auto& all = fixture_->ads().requests();
    for (; seen_ < all.size(); ++seen_) {
      const auto& r = all[seen_];
      if (r.operation == "show")
        out.push_back(r.kind);
      else if (r.operation == "hide")
        out.push_back("hide");
    }
    return out;
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }
  platform::SceneManager& sm() { return platform::sceneManager(); }
  bool shown(const std::string& name) { return h().isShown(h().find(name)); }
  std::string overlay() { return sm().getOverlayName(); }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<facebookUtil> fb_;
  // Position of the first unread request in the current fixture's list.
  size_t seen_ = 0;
};

using Requests = std::vector<std::string>;

// The box of the glass that shows in one half of a screenshot: its blue pixels (the doors are red
// and the logo has no blue), as width / height; 0 when there is none.
double glassAspect(const platform::PixelImage& img, int x0, int x1) {
  // The minimums start past the image and the maximums at -1, so the first matching pixel sets all
  // four, and a negative xMax afterwards means that none matched.
  int xMin = img.width, xMax = -1, yMin = img.height, yMax = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = img.at(x, y);
      const int r = (p >> 16) & 255, b = p & 255;
      // A pixel counts as blue when blue is at least 150 and exceeds red by at least 50; green is
      // not looked at.
      if (b < 150 || b - r < 50) continue;
      xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, y), yMax = std::max(yMax, y);
    }
  if (xMax < 0) return 0;
  // Both ends belong to the box, hence the + 1: columns 100 to 139 and rows 50 to 89 give 40 / 40
  // = 1.
  return static_cast<double>(xMax - xMin + 1) / (yMax - yMin + 1);
}

TEST_F(Title, ThePortholesOfTheDoorsStayRoundOnEveryAspect) {
  std::vector<testsupport::DeviceClass> classes = testsupport::screenDeviceClasses();
  classes.push_back({"ipad", "standard"});
  classes.push_back({"iphone4", "japan"});
  for (const auto& dc : classes) {
    SCOPED_TRACE(dc.name());
    boot(dc.device, dc.edition);
    openMenu();
    const std::string shot = fixture_->screenshot("title-doors-" + dc.name());
    platform::PixelImage img;
    // The empty check comes first, so no read is tried when the screenshot failed.
    ASSERT_TRUE(!shot.empty() && platform::readPng(shot, img));
    const double left = glassAspect(img, 0, img.width / 2),
                 right = glassAspect(img, img.width / 2, img.width);
    std::printf("[porthole] %-24s left %.3f right %.3f\n", dc.name().c_str(), left, right);
    for (double aspect : {left, right}) {
      // Allows five percent either way: a box of 40 by 42 pixels gives 0.952 and passes, 40 by 43
      // gives 0.930 and fails.
      EXPECT_GE(aspect, 0.95);
      EXPECT_LE(aspect, 1.05);
    }
    // Removes the menu while its fixture still exists, since the next boot() destroys that
    // fixture.
    sm().reset();
  }
}

TEST_F(Title, TheDoorsCoverTheFirstMenuAndOpenOnTheFirstTouch) {
  openMenu();
  const auto& sc = platform::screen();
  auto left = h().find("doorLeft"), right = h().find("doorRight"), logo = h().find("logo");
  ASSERT_TRUE(left && right && logo && shown("wholeScreen"));
  // The outer edges are compared with the actual screen, which may reach beyond the content area,
  // while the doors meet at the middle of the content.
  EXPECT_NEAR(left->contentBounds().xMin, sc.screenOriginX, 1e-6);
  EXPECT_NEAR(left->contentBounds().xMax, sc.contentWidth / 2, 1e-6);
  EXPECT_NEAR(right->contentBounds().xMax, sc.screenOriginX + sc.actualContentWidth, 1e-6);
  // The logo grows from a tenth to full size on entering.
  h().advance(300);
  EXPECT_NEAR(logo->xScale, 1, 1e-9);
  // Until the doors are touched nothing of the menu can be: a tap on New game only opens them.
  ASSERT_TRUE(h().tap("newGameButton"));
  // No time has passed since the tap: the touch cover goes at once, while the doors and logo still
  // have their animation to run.
  EXPECT_FALSE(h().find("wholeScreen"));
  EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
  h().advance(250);
  EXPECT_NEAR(logo->alpha, 0, 1e-9);
  EXPECT_NEAR(logo->xScale, 0.1, 1e-9);
  EXPECT_TRUE(left->isVisible);
  h().advance(1000);  // 1250 ms after the touch: both doors slid out and were hidden
  EXPECT_FALSE(left->isVisible);
  EXPECT_FALSE(right->isVisible);
  // The doors stop at the edges of the content area. Where the screen is wider than that, part of
  // a door would still be in view, which is why hiding them matters.
  EXPECT_NEAR(left->contentBounds().xMax, 0, 1e-6);
  EXPECT_NEAR(right->contentBounds().xMin, sc.contentWidth, 1e-6);
}

TEST_F(Title, TheControlsTakeTouchesWhileTheDoorsStillMove) {
  openMenu();
  ASSERT_TRUE(h().tap("wholeScreen"));
  h().advance(100);
  ASSERT_TRUE(h().tap("settingsButton"));
  // This is 400 ms after the touch, well before the prompt choice at about 1050 ms.
  h().advance(300);
  EXPECT_EQ(sm().getCurrentSceneName(), "gameOptions");
  // Leaving before the prompt choice drops it: nothing shows over the next scene.
  h().advance(1500);
  EXPECT_EQ(overlay(), "");
  // The single hide comes from leaving the menu; an interstitial here would mean that the dropped
  // choice had still run.
  EXPECT_EQ(adRequests(), (Requests{"hide"}));
}

TEST_F(Title, ThePromptAfterTheDoorsFollowsTheRunCountAndTheAnsweredPrompts) {
  struct Case {
    long long run;
    bool liked, followed;
    const char* prompt;  // "" : an interstitial
  };
  // In these rows run 1 has no prompt, even runs ask for the like and later odd runs for the
  // follow. A prompt already answered is not replaced by the other one: run 2 with liked set gives
  // an interstitial, not the follow prompt.
  const Case cases[] = {
      {1, false, false, ""},    {2, false, false, kLike}, {3, false, false, kFollow},
      {4, false, false, kLike}, {2, true, false, ""},     {4, true, false, ""},
      {3, false, true, ""},     {5, false, true, ""},     {5, true, false, kFollow},
      {1, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("run " + std::to_string(c.run) + (c.liked ? " liked" : "") +
                 (c.followed ? " followed" : ""));
    boot("iphone4", "standard");
    // boot() has just made a fixture with a new request list, so the position reached in the
    // previous case no longer applies.
    seen_ = 0;
    runCount(c.run);
    if (c.liked) db().setFacebookLiked();
    if (c.followed) db().setTwitterLiked();
    // Checks the rule by itself first; the steps below check that the menu acts on it.
    EXPECT_EQ(mainMenu::promptFor(c.run, c.liked, c.followed), c.prompt);
    openMenu();
    ASSERT_TRUE(h().tap("wholeScreen"));
    // Brackets the moment of choice: nothing may have happened at 950 ms, and the outcome must be
    // there at 1050 ms.
    h().advance(950);
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(adRequests(), Requests{});
    h().advance(100);
    // Looks at the first character, so the empty string takes the interstitial branch.
    if (*c.prompt) {
      EXPECT_EQ(overlay(), c.prompt);
      EXPECT_EQ(adRequests(), Requests{"hide"});  // an overlay began over the menu
      // However it ends, an interstitial follows.
      h().advance(300);
      ASSERT_TRUE(h().tap("promptQuit"));
      h().advance(300);
      EXPECT_EQ(overlay(), "");
      EXPECT_EQ(adRequests(), Requests{"interstitial"});
    } else {
      EXPECT_EQ(overlay(), "");
      EXPECT_EQ(adRequests(), Requests{"interstitial"});
    }
  }
}

TEST_F(Title, TheJapaneseEditionAsksForAnInterstitialWhenTheDoorsStop) {
  boot("iphone4", "japan");
  runCount(2);  // a like prompt elsewhere
  openMenu();
  EXPECT_EQ(std::dynamic_pointer_cast<platform::Image>(h().find("logo"))->path(), "logo_ja/logo.png");
  ASSERT_TRUE(h().tap("wholeScreen"));
  // Brackets the end of the door movement: no request at 1150 ms, one at 1250 ms. In the standard
  // edition the choice would have been made by 1050 ms.
  h().advance(1150);
  EXPECT_EQ(adRequests(), Requests{});
  h().advance(100);
  EXPECT_EQ(adRequests(), Requests{"interstitial"});
  // Waits on to show that the like prompt, which run 2 brings in the standard edition, does not
  // come late either.
  h().advance(1000);
  EXPECT_EQ(overlay(), "");
  const auto& r = fixture_->ads().requests().back();
  EXPECT_EQ(r.unit, config::keys().ADMOB.at("iPhone OS").PUBLISHERID_INTERSTITIAL_JAPAN);
}

// The menu is purged and built again on each return, so the fact that the title has been passed
// must outlast the scene object.
TEST_F(Title, ComingBackToTheMenuBuildsNoDoorsAndAsksForAnAdOnlyAfterADay) {
  openMenu();
  fixture_->passTitle();
  for (const char* from : {"enhance", "recipeBook", "tutorials", "gameOptions", "game", "endOfDay"}) {
    SCOPED_TRACE(from);
    sm().gotoScene(from);
    h().advance(50);
    sm().purgeScene("mainMenu");  // as every scene the menu leads to does
    // Drops the requests made while leaving, so that the comparison below sees those of the return
    // alone.
    adRequests();
    sm().gotoScene("mainMenu");
    // Longer than the 1250 ms the title takes, so a prompt or ad on the title's schedule would
    // have shown up.
    h().advance(1500);
    EXPECT_FALSE(h().find("wholeScreen"));
    EXPECT_FALSE(h().find("doorLeft"));
    EXPECT_FALSE(h().find("logo"));
    EXPECT_EQ(overlay(), "");
    const bool afterADay = std::string(from) == "game" || std::string(from) == "endOfDay";
    EXPECT_EQ(adRequests(), afterADay ? Requests{"interstitial"} : Requests{});
  }
}

TEST_F(Title, TheSignOutDialogEndsWithTheBannerAndLeavingHidesIt) {
  // The setting must be stored before the menu opens; it stands for a signed-in player, for whom
  // fbLogoutButton is there to tap.
  db().settings["facebookLogin"] = true;
  db().saveSettings();
  openMenu();
  fixture_->passTitle();
  adRequests();
  // Closing is tried before confirming because confirming removes the button that opens the
  // dialog.
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "closed");
    ASSERT_TRUE(h().tap("fbLogoutButton"));
    h().advance(350);
    EXPECT_EQ(adRequests(), Requests{"hide"});
    ASSERT_TRUE(h().tap(confirm ? "confirmButton" : "closeArea"));
    h().advance(300);
    EXPECT_EQ(overlay(), "");
    // Both ways out of the dialog ask for the banner again, after its opening had hidden it.
    EXPECT_EQ(adRequests(), Requests{"banner"});
    const auto& banner = fixture_->ads().requests().back();
    EXPECT_EQ(banner.unit, config::keys().ADMOB.at("iPhone OS").PUBLISHERID_BANNER);
    EXPECT_DOUBLE_EQ(banner.x, 0);
    // Places the banner 30 units above the bottom of the content: a height of 320 gives 290.
    EXPECT_DOUBLE_EQ(banner.y, platform::screen().contentHeight - 30);
    EXPECT_EQ(shown("fbLogoutButton"), !confirm);
    if (confirm) break;
  }
  ASSERT_TRUE(h().tap("settingsButton"));
  h().advance(300);
  EXPECT_EQ(adRequests(), Requests{"hide"});
}

TEST_F(Title, AfterAPurchaseTheMenuAsksForNoAd) {
  // Run 1 has no prompt, so no overlay gets in the way of the sign-out button.
  runCount(1);
  db().setAdRemoved();
  db().settings["facebookLogin"] = true;
  db().saveSettings();
  openMenu();
  touchTitle();
  ASSERT_TRUE(h().tap("fbLogoutButton"));
  h().advance(350);
  ASSERT_TRUE(h().tap("closeArea"));
  h().advance(300);
  sm().gotoScene("game");
  h().advance(50);
  sm().gotoScene("mainMenu");
  h().advance(50);
  // One hide comes from opening the dialog and one from leaving for the day. The interstitial
  // after the title, the banner after the dialog and the interstitial on the return are all
  // absent.
  EXPECT_EQ(adRequests(), (Requests{"hide", "hide"}));  // hiding is never held back
}

TEST_F(Title, AnsweringAPromptOpensItsPageAndRecordsItForGood) {
  struct Case {
    long long run;
    const char* prompt;
    std::string link;
    // A pointer to the dbManager getter that tells whether this prompt was answered, so one loop
    // serves both prompts.
    bool (dbManager::*answered)() const;
  };
  const Case cases[] = {{2, kLike, config::keys().FACEBOOK.LIKE, &dbManager::isFacebookLiked},
                        {3, kFollow, config::keys().TWITTER.FOLLOW, &dbManager::isTwitterLiked}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    for (bool answer : {false, true}) {
      // Booted for each answer too, so that each pass starts with the prompt unanswered.
      boot("iphone4", "standard");
      runCount(c.run);
      const long long cash = db().getTotalCash();
      openMenu();
      touchTitle();
      // Gives the prompt time to finish its entrance before it is tapped.
      h().advance(250);
      ASSERT_EQ(overlay(), c.prompt);
      ASSERT_TRUE(shown("promptDimmer"));
      // The dimmer takes the taps meant for the menu below.
      ASSERT_TRUE(h().tap("settingsButton"));
      h().advance(300);
      EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
      const size_t opened = h().openedURLs().size();
      ASSERT_TRUE(h().tap(answer ? "promptPicture" : "promptQuit"));
      // Once closing has begun, further taps count for nothing.
      ASSERT_TRUE(h().tap("promptPicture"));
      // Checked before the clock moves on: the answer is stored at the tap, not when the closing
      // animation ends. After promptQuit it also shows that the late tap on the picture recorded
      // nothing.
      EXPECT_EQ((db().*c.answered)(), answer);
      if (answer) {
        // Exactly one page more: the second tap on the picture must not open it again.
        ASSERT_EQ(h().openedURLs().size(), opened + 1);
        EXPECT_EQ(h().openedURLs().back(), c.link);
      } else {
        EXPECT_EQ(h().openedURLs().size(), opened);
      }
      h().advance(250);
      EXPECT_EQ(overlay(), "");
      EXPECT_FALSE(h().find("promptDimmer"));
      EXPECT_EQ(db().getTotalCash(), cash);  // the prompts pay nothing
    }
  }
}

// The like and follow prompts read as one dialog on every device class: the two bands are as wide as
// the picture and lie over its top and bottom edges (its square corners never show), and the quit
// icon stands on the upper band, inside the dialog.
TEST_F(Title, EachPromptIsOneDialogOnEveryDevice) {
  std::vector<testsupport::DeviceClass> classes = testsupport::screenDeviceClasses();
  classes.push_back({"ipad", "standard"});
  for (const auto& dc : classes)
    for (const char* prompt : {kLike, kFollow}) {
      SCOPED_TRACE(dc.name() + " " + prompt);
      boot(dc.device, dc.edition);
      openMenu();
      fixture_->passTitle();
      platform::OverlayOptions o;
      o.effect = "zoomOutIn";
      o.time = 200;
      sm().showOverlay(prompt, o);
      // Twice the 200 ms of the zoom, so that the bounds are measured at full size.
      h().advance(400);
      auto picture = h().find("promptPicture"), top = h().find("promptLineTop"),
           bottom = h().find("promptLineBottom"), quit = h().find("promptQuit");
      ASSERT_TRUE(picture && top && bottom && quit);
      const auto& sc = platform::screen();
      const auto p = picture->contentBounds(), t = top->contentBounds(), b = bottom->contentBounds(),
                 q = quit->contentBounds();
      // The bands are centred 120 units above and below the middle: a content height of 320 puts
      // them at 40 and 280.
      EXPECT_NEAR(top->y, sc.contentHeight / 2 - 120, 1e-6);
      EXPECT_NEAR(bottom->y, sc.contentHeight / 2 + 120, 1e-6);
      for (const auto& band : {t, b}) {
        EXPECT_NEAR(band.xMin, p.xMin, 0.01) << "a band stands outside the picture";
        EXPECT_NEAR(band.xMax, p.xMax, 0.01);
      }
      // Each band must straddle its edge of the picture, starting above it and ending below it;
      // otherwise the square corners would show.
      EXPECT_LT(t.yMin, p.yMin);
      EXPECT_GT(t.yMax, p.yMin);
      EXPECT_LT(b.yMin, p.yMax);
      EXPECT_GT(b.yMax, p.yMax);
      EXPECT_GE(q.xMin, t.xMin);
      EXPECT_LE(q.xMax, t.xMax) << "the quit icon floats beside the dialog";
      EXPECT_NEAR((q.yMin + q.yMax) / 2, top->y, 1e-6);

      // What shows at the picture's corners is the bands' paint, with or without the picture.
      const std::string with = fixture_->screenshot("prompt-" + dc.name() + "-" + prompt);
      // With the picture hidden, a corner pixel that stays the same must have been painted by
      // something else on top of it. The picture is shown again before the overlay closes.
      picture->isVisible = false;
      const std::string without = fixture_->screenshot("prompt-" + dc.name() + "-" + prompt + "-nopicture");
      picture->isVisible = true;
      platform::PixelImage a, c;
      ASSERT_TRUE(platform::readPng(with, a) && platform::readPng(without, c));
      // Samples 1.5 units inside each of the four corners, since a point on the very edge could
      // fall on a neighbouring pixel.
      for (double x : {p.xMin + 1.5, p.xMax - 1.5})
        for (double y : {p.yMin + 1.5, p.yMax - 1.5}) {
          const int px = static_cast<int>(sc.toPixelX(x)), py = static_cast<int>(sc.toPixelY(y));
          EXPECT_EQ(a.at(px, py), c.at(px, py)) << "the picture's corner shows at (" << x << ", " << y << ")";
        }
      sm().hideOverlay();
      h().advance(300);
      sm().reset();
    }
}

TEST_F(Title, ComingBackFromTheSocialPageTheFirstTimePaysTheLikeReward) {
  openMenu();
  fixture_->passTitle();
  const long long cash = db().getTotalCash();
  // A resume pays only when socialReward is set, so returning to the app for other reasons earns
  // nothing.
  platform::AppEvents::emit("applicationResume");
  EXPECT_EQ(db().getTotalCash(), cash);  // no side button was used
  for (const char* button : {"fbPageButton", "twitterFollowButton"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(h().tap(button));
    // The button tap sets the flag, suspending keeps it, and resuming clears it whether or not
    // anything is paid.
    auto* menu = dynamic_cast<mainMenu*>(sm().getScene("mainMenu"));
    ASSERT_TRUE(menu && menu->socialReward);
    platform::AppEvents::emit("applicationSuspend");
    EXPECT_TRUE(menu->socialReward);
    platform::AppEvents::emit("applicationResume");
    EXPECT_FALSE(menu->socialReward);
    // The total stays at 2000 above the start on both passes: the first button earns it and the
    // second adds nothing.
    EXPECT_EQ(db().getTotalCash(), cash + 2000);  // once only
  }
}

TEST_F(Title, AnInterstitialPlaceholderClosesOnATapAndLeavesTheMenuUsable) {
  // Takes the place of the scripted ads, because this test needs a placeholder that is really
  // drawn and takes taps.
  auto desktop = std::make_shared<platform::DesktopAdService>();
  platform::setAdService(desktop);
  desktop->init("admob", "unit");
  runCount(1);
  openMenu();
  touchTitle();
  ASSERT_TRUE(desktop->interstitialShown());
  ASSERT_TRUE(shown("adInterstitialCover"));
  // The first tap closes the placeholder and reaches nothing below it.
  ASSERT_TRUE(h().tap("settingsButton"));
  h().advance(300);
  EXPECT_FALSE(desktop->interstitialShown());
  EXPECT_FALSE(h().find("adInterstitialCover"));
  EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
  // The same tap again now gets through, which shows that the cover took the first one and is
  // gone.
  ASSERT_TRUE(h().tap("settingsButton"));
  h().advance(300);
  EXPECT_EQ(sm().getCurrentSceneName(), "gameOptions");
  // The service is set for the whole process, so it is taken out again before other tests run.
  platform::setAdService(nullptr);
}

// The title on each device class and in the Japanese edition: closed, opening, both prompts, and
// an interstitial placeholder over the menu.
TEST_F(Title, Screenshots) {
  struct Device {
    const char* id;
    const char* edition;
  };
  for (const Device& d :
       {Device{"iphone4", "standard"}, Device{"iphone5", "standard"}, Device{"ipad", "tablet"},
        Device{"android-800x480", "standard"}, Device{"iphone5", "japan"}}) {
    const std::string tag = std::string(d.id) + (std::string(d.edition) == "japan" ? "-ja" : "");
    SCOPED_TRACE(tag);
    // Run 2 brings the like prompt and run 3 the follow prompt. The closed and opening doors look
    // the same in both, so they are taken on run 2 alone.
    for (long long run : {2, 3}) {
      boot(d.id, d.edition);
      // Set after boot() and before the menu is built, so that the menu is made in Japanese.
      if (std::string(d.edition) == "japan") language = "ja";
      runCount(run);
      openMenu();
      h().advance(300);
      if (run == 2) {
        EXPECT_FALSE(fixture_->screenshot("title-closed-" + tag).empty());
      }
      ASSERT_TRUE(h().tap("wholeScreen"));
      // At 900 ms the doors are still moving and no prompt has been chosen; 600 ms later the
      // prompt is up.
      h().advance(900);
      if (run == 2) {
        EXPECT_FALSE(fixture_->screenshot("title-opening-" + tag).empty());
      }
      h().advance(600);
      if (std::string(d.edition) != "japan") {
        EXPECT_FALSE(
            fixture_->screenshot(std::string(run == 2 ? "prompt-like-" : "prompt-follow-") + tag).empty());
      }
    }
    auto desktop = std::make_shared<platform::DesktopAdService>();
    platform::setAdService(desktop);
    desktop->init("admob", "unit");
    boot(d.id, d.edition);
    // Set again after boot(), so that the desktop service is in use whatever the new fixture has
    // installed.
    platform::setAdService(desktop);
    if (std::string(d.edition) == "japan") language = "ja";
    runCount(1);
    openMenu();
    touchTitle();
    // Needed for the Japanese edition, which asks only when the doors stop: 1050 + 300 is past its
    // 1250 ms.
    h().advance(300);
    EXPECT_FALSE(fixture_->screenshot("interstitial-menu-" + tag).empty());
    platform::setAdService(nullptr);
  }
  // language is a global, so it is put back for the tests that follow.
  language = "en";
}

}  // namespace
