// Pictures of the posting screens on every device class and in the Japanese edition: both post
// boxes, the "Posted to" note, the shop's free-cash board and the tagging dialog signed in with two
// friends and signed out (build/screenshots/social-*.png). Each screen is also checked to lie on
// screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/global.h"
#include "config/keys.h"
#include "datas/IFriend.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "helpers/socialhelper.h"
#include "overlays/tagFriends.h"
#include "platform/display/Display.h"
#include "platform/folders/Folders.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/oauth/OAuthClient.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/services/webpopup/ScriptedWebPopup.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "platform/util/Random.h"
#include "scenes/game.h"
#include "support/GameFixture.h"
#include "support/MicroblogSettings.h"
#include "vendors/Twitter.h"

namespace {

// One test run. Both strings go to GameFixture, and they also build the picture names and the test
// names, so each pair must be unique.
struct Shot {
  const char* device;
  const char* edition;
};

class SocialShots : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>(GetParam().device, GetParam().edition);
    // Only the japan edition overrides the language; the other editions keep whatever the fixture
    // set up.
    if (std::string(GetParam().edition) == "japan") language = "ja";
    platform::setSocialNetwork(social_);
    platform::oauth::setOAuthClient(oauth_);
    platform::setWebPopup(popup_);
    // No server is started at this address: the sign-in answers are queued on oauth_ and popup_ by
    // the test itself.
    microblog_ = std::make_unique<testsupport::MicroblogSettings>("http://127.0.0.1:9");
    // The fixture owns the database, so the pointer gets an empty deleter. It is a borrowed view
    // and must not be used after fixture_ is reset.
    h().state().set("dbManager", std::shared_ptr<dbManager>(&fixture_->db(), [](dbManager*) {}));
    fb_ = std::make_shared<facebookUtil>(fixture_->db(), config::keys().FACEBOOK.APPID);
    h().state().set("fbUtil", fb_);
  }
  // Takes things down in reverse order of dependence. The scenes go first, while the services and
  // the database still exist, and fb_, which was built over the fixture's database, goes before
  // fixture_.
  void TearDown() override {
    platform::sceneManager().reset();
    microblog_.reset();
    platform::setSocialNetwork(nullptr);
    platform::oauth::setOAuthClient(nullptr);
    platform::setWebPopup(nullptr);
    fb_.reset();
    fixture_.reset();
  }
  platform::testing::Harness& h() { return fixture_->harness(); }
  // Gives names such as social-board-iphone5 and social-board-iphone5-ja. Without the suffix the
  // two iphone5 runs would share one picture name.
  std::string tag(const std::string& what) {
    return "social-" + what + "-" + GetParam().device +
           (std::string(GetParam().edition) == "japan" ? "-ja" : "");
  }
  // An empty result from the fixture counts as a failed picture. The check does not stop the test,
  // so later screens are still taken.
  void shoot(const std::string& what) { EXPECT_FALSE(fixture_->screenshot(tag(what)).empty()) << what; }
  // Everything the object draws lies inside the screen.
  void expectOnScreen(const std::string& name, double slack = 0.5) {
    auto o = h().find(name);
    // A missing object ends only this helper; the calling test carries on with its next check.
    ASSERT_TRUE(o) << name;
    const auto& sc = platform::screen();
    // Bounds are compared with the screen's own origin, which need not be zero. With the default
    // slack an edge 0.4 units outside passes and one 0.6 units outside fails.
    const auto b = o->contentBounds();
    EXPECT_GE(b.xMin, sc.screenOriginX - slack) << name;
    EXPECT_GE(b.yMin, sc.screenOriginY - slack) << name;
    EXPECT_LE(b.xMax, sc.screenOriginX + sc.actualContentWidth + slack) << name;
    EXPECT_LE(b.yMax, sc.screenOriginY + sc.actualContentHeight + slack) << name;
  }
  // A day whose customers are the two stored friends (their pictures already cached).
  game* dayWithFriends() {
    fixture_->db().insertFriends(
        std::vector<FriendRecord>{{"7", "Bo Rossi", std::nullopt, std::nullopt, std::nullopt},
                                  {"9", "Cy Lanza", std::nullopt, std::nullopt, std::nullopt}});
    for (const char* id : {"7", "9"}) {
      // The pixel vector must hold width times height entries, here 50 x 50 = 2500. The file is
      // named after the friend's id, so 7.png belongs to the friend stored as "7".
      platform::PixelImage p{50, 50, std::vector<uint32_t>(2500, id[0] == '7' ? 0xffe0a070u : 0xff70a0e0u)};
      platform::writePng(platform::Folders::pathFor(platform::Folder::Caches, std::string(id) + ".png"), p);
    }
    for (int d = 0; d < 6; ++d) fixture_->db().insertDailySales(200);  // a day that seats several
    // Marks steps 1 to 16 as already run. This has to be stored before day() opens the game scene.
    for (int step = 1; step <= 16; ++step) fixture_->db().setTutorialRan(step);
    return day();
  }
  game* day() {
    // Seeded before the scene opens, so that its random draws start from the same point on each
    // device.
    platform::Random::seed(3);
    // Cancelled before the scene change: timers left from earlier cannot fire into the new day,
    // and those the scene starts itself are kept.
    platform::TimerManager::shared().cancelAll();
    platform::sceneManager().gotoScene("game");
    h().advance(20);
    // The cast gives null if the scene is not there or is of another type, so callers assert on
    // the result.
    auto* g = dynamic_cast<game*>(platform::sceneManager().getScene("game"));
    // Skip the first day's coach marks.
    if (h().find("tutSkipAll")) h().tap("tutSkipAll");
    return g;
  }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  // Created with the fixture object, before SetUp installs them, so the tests script the same
  // instances that the game talks to.
  std::shared_ptr<platform::ScriptedSocialNetwork> social_ =
      std::make_shared<platform::ScriptedSocialNetwork>();
  std::shared_ptr<platform::oauth::ScriptedOAuthClient> oauth_ =
      std::make_shared<platform::oauth::ScriptedOAuthClient>();
  std::shared_ptr<platform::ScriptedWebPopup> popup_ = std::make_shared<platform::ScriptedWebPopup>();
  std::shared_ptr<facebookUtil> fb_;
  std::unique_ptr<testsupport::MicroblogSettings> microblog_;
};

TEST_P(SocialShots, BoardBoxesAndNote) {
  platform::sceneManager().gotoScene("enhance", "", 0, {{"item", std::string("free")}});
  h().advance(500);
  expectOnScreen("boardFrame");
  shoot("board");

  h().tap("fbBoardButton");
  h().advance(100);
  // The session and the post are answered by hand, one at a time, so each screen can be caught in
  // between: first the box, then the note.
  social_->answerSession("login");
  h().advance(50);
  expectOnScreen("postWindow");
  expectOnScreen("postText");
  shoot("postbox-facebook");
  h().tap("postSend");
  h().advance(50);
  social_->answerRequest(false, R"({"id":"1"})");
  h().advance(300);
  expectOnScreen("postedNote");
  shoot("posted-note");
  // Lets the busy time of the first post run out before the next button is tapped.
  h().advance(socialhelper::kBusyMs);

  // The whole sign-in is scripted before the tap, in the order it is used: request token, browser
  // redirect, access token. The redirect has to carry the same rt-1 that the first answer handed
  // out.
  oauth_->queueAnswer("oauth_token=rt-1&oauth_token_secret=s-1");
  popup_->script({popup_->redirect + "?oauth_token=rt-1&oauth_verifier=v-1"});
  oauth_->queueAnswer("oauth_token=at-1&oauth_token_secret=s-2");
  h().tap("twitterBoardButton");
  h().advance(300);
  expectOnScreen("postWindow");
  shoot("postbox-twitter");
}

TEST_P(SocialShots, TaggingDialog) {
  game* g = dayWithFriends();
  ASSERT_TRUE(g);
  // Until two friends sit.
  auto seatedFriends = [&] {
    // A seat holds its customer weakly, so lock() gives null for an empty one. A customer counts
    // only when it is a friend and has finished sitting down.
    int n = 0;
    for (auto& s : g->seats)
      if (auto c = s->occupied.lock(); c && c->friendData && c->sitDown) ++n;
    return n;
  };
  // Gives up after 200 steps of 100 ms, that is 20 seconds of game time; the assertion below then
  // reports how many were seated.
  for (int i = 0; i < 200 && seatedFriends() < 2; ++i) h().advance(100);
  ASSERT_GE(seatedFriends(), 2);
  // Holds a copy of the first friend found, so the pointer passed to the dialog does not depend on
  // the customer staying at the seat.
  std::optional<FriendRow> first;
  for (auto& s : g->seats)
    if (auto c = s->occupied.lock(); c && c->friendData && !first) first = c->friendData;
  g->showTagFriends(&*first);
  h().advance(100);
  auto* dialog = dynamic_cast<tagFriends*>(platform::sceneManager().getScene(tagFriends::kName));
  ASSERT_TRUE(dialog);
  EXPECT_GE(dialog->checkboxes.size(), 2u);
  // The tilted frame's corner may touch the edge of the tablet's narrower screen by a unit.
  expectOnScreen("photoFrame", 1.0);
  for (const char* name : {"tagAndPostButton", "closeButton", "tagName"}) expectOnScreen(name);
  shoot("tagfriends-signed-in");
  // Closes the signed-in dialog first, so that the checks below look at the one opened after the
  // logout.
  h().pressBack();
  h().advance(100);

  fixture_->db().logout();
  g->showTagFriends();
  h().advance(100);
  for (const char* name : {"connectButton", "connectText", "tagAndPostButton", "closeButton"})
    expectOnScreen(name);
  shoot("tagfriends-signed-out");
}

INSTANTIATE_TEST_SUITE_P(Devices, SocialShots,
                         ::testing::Values(Shot{"iphone4", "standard"}, Shot{"iphone5", "standard"},
                                           Shot{"ipad", "tablet"}, Shot{"android-800x480", "standard"},
                                           Shot{"iphone5", "japan"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // android-800x480 with standard becomes android_800x480_standard. The
                           // edition is needed because iphone5 appears twice.
                           std::string n = std::string(info.param.device) + "_" + info.param.edition;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
