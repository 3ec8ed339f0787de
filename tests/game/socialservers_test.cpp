// Posting end to end against local servers: the real social SDK over a graph endpoint, the real
// OAuth 1.0a signer and the web popup's loopback listener against a microblog that checks every
// signature, through the end of day's and the shop's real buttons and boxes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "helpers/socialhelper.h"
#include "platform/display/Text.h"
#include "platform/folders/Folders.h"
#include "platform/native/TextField.h"
#include "platform/net/Network.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/oauth/OAuthClient.h"
#include "platform/services/social/GraphSocialNetwork.h"
#include "platform/services/webpopup/BrowserWebPopup.h"
#include "platform/testing/LocalSocial.h"
#include "platform/util/NumberFormat.h"
#include "scenes/endOfDay.h"
#include "scenes/enhance.h"
#include "support/GameFixture.h"
#include "support/MicroblogSettings.h"
#include "support/StderrCapture.h"
#include "vendors/Twitter.h"

namespace {

class PostingServers : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>("iphone5");
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    platform::setSocialNetwork(
        std::make_shared<platform::GraphSocialNetwork>(servers_.graphUrl(), servers_.token));
    auto popup = std::make_shared<platform::BrowserWebPopup>();
    popup->setOpener(servers_.browser());
    platform::setWebPopup(popup);
    platform::oauth::setOAuthClient(nullptr);
    microblog_ = std::make_unique<testsupport::MicroblogSettings>(
        servers_.microblogUrl(), servers_.consumerKey, servers_.consumerSecret);
  }
  void TearDown() override {
    platform::sceneManager().reset();
    platform::network::cancelAll();
    microblog_.reset();
    platform::setSocialNetwork(nullptr);
    platform::setWebPopup(nullptr);
    fixture_.reset();
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }

  // Runs the game (virtual time in small steps, real time for the servers) until `done` holds.
  bool waitFor(const std::function<bool()>& done, int limitMs = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      h().advance(16);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool boxOpen() { return h().find("postBox") && h().isShown(h().find("postBox")); }
  platform::TextFieldPtr textBox() {
    return std::dynamic_pointer_cast<platform::TextField>(h().find("postText"));
  }
  size_t cashSounds() {
    size_t n = 0;
    for (const auto& p : h().played()) n += p.path == "media/audio/cash-register.mp3";
    return n;
  }
  // Taps a post button, waits for the box, sends what it holds, and waits for `answers` more
  // requests to reach `path`.
  std::string post(const std::string& button, const std::string& path) {
    const size_t before = servers_.count(path);
    EXPECT_TRUE(h().tap(button)) << button;
    EXPECT_TRUE(waitFor([&] { return boxOpen(); })) << button;
    auto text = textBox();
    const std::string sent = text ? text->text() : "";
    h().tap("postSend");
    EXPECT_TRUE(waitFor([&] { return servers_.count(path) > before; })) << button;
    return sent;
  }

  platform::testing::LocalSocial servers_;
  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::unique_ptr<testsupport::MicroblogSettings> microblog_;
};

TEST_F(PostingServers, BothEndOfDayPostsPayOnceADayAndTheMicroblogSeesSignedRequests) {
  db().incrementEndOfDayCount();  // not an end of day with the offer
  platform::sceneManager().gotoScene("endOfDay", "", 0, {{"dailyEarning", 120}, {"isMissionComplete", true}});
  h().advance(1500);
  const long long cash = db().getTotalCash();
  std::vector<socialhelper::PostResult> results;
  endOfDay::onPostResult = [&](const socialhelper::PostResult& r) { results.push_back(r); };

  testsupport::StderrCapture log;
  const std::string fbText = post("fbPostButton", "/me/feed");
  ASSERT_TRUE(waitFor([&] { return results.size() == 1; }));
  const std::string tweetText = post("tweetButton", "/1.1/statuses/update.json");
  ASSERT_TRUE(waitFor([&] { return results.size() == 2; }));
  // Again the same day: posted, but unpaid.
  post("fbPostButton", "/me/feed");
  post("tweetButton", "/1.1/statuses/update.json");
  ASSERT_TRUE(waitFor([&] { return results.size() == 4; }));
  std::string logged;
  for (const auto& l : log.read()) logged += l + "\n";
  endOfDay::onPostResult = nullptr;

  for (const auto& r : results) EXPECT_FALSE(r.isError) << r.platform;
  EXPECT_EQ(db().getTotalCash(), cash + 2000);
  EXPECT_NE(fbText.find(std::to_string(db().getTotalEarning())), std::string::npos);

  // The microblog's sign-in ran once: every step signed as the provider checks it.
  EXPECT_EQ(servers_.count("/oauth/request_token"), 1u);
  EXPECT_EQ(servers_.count("/oauth/access_token"), 1u);
  std::vector<platform::testing::LocalSocial::Received> updates;
  for (const auto& r : servers_.received()) {
    EXPECT_TRUE(r.authorized) << r.path;
    if (r.path == "/1.1/statuses/update.json") updates.push_back(r);
  }
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].fields.at("status"), tweetText);  // sent as a signed form pair, decoded intact
  EXPECT_NE(tweetText.find("€"), std::string::npos);
  // Nothing secret in the log.
  for (const std::string& secret : {servers_.consumerSecret, servers_.consumerKey, servers_.token,
                                    std::string("rts-"), std::string("ats-"), std::string("oauth_verifier")})
    EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
}

TEST_F(PostingServers, TheShopsBoardPaysRingsAndClosesTheBoxAndFailuresPayNothing) {
  platform::sceneManager().gotoScene("enhance", "", 0, {{"item", std::string("free")}});
  h().advance(500);
  ASSERT_TRUE(h().find("socialBoard"));
  const long long cash = db().getTotalCash();

  // Failures first: an error status, an answer that is no JSON, an error in a 200 answer.
  struct Case {
    const char* button;
    const char* path;
    int status;
    const char* body;
  } failures[] = {
      {"fbBoardButton", "/me/feed", 500, R"({"error":{"message":"boom"}})"},
      {"fbBoardButton", "/me/feed", 200, "<html>maintenance</html>"},
      {"twitterBoardButton", "/1.1/statuses/update.json", 403,
       R"({"errors":[{"code":187,"message":"Status is a duplicate."}]})"},
      {"twitterBoardButton", "/1.1/statuses/update.json", 200, "Over capacity"},
  };
  for (const auto& c : failures) {
    servers_.answerNext(c.path, c.status, c.body);
    const size_t sounds = cashSounds();
    post(c.button, c.path);
    h().advance(socialhelper::kBusyMs);  // the button takes taps again
    EXPECT_FALSE(boxOpen()) << c.body;
    EXPECT_EQ(db().getTotalCash(), cash) << c.body;
    EXPECT_EQ(cashSounds(), sounds) << c.body;
  }

  for (const char* button : {"fbBoardButton", "twitterBoardButton", "fbBoardButton"}) {
    const size_t sounds = cashSounds();
    post(button, button[0] == 'f' ? "/me/feed" : "/1.1/statuses/update.json");
    ASSERT_TRUE(waitFor([&] { return cashSounds() > sounds; })) << button;
    h().advance(socialhelper::kBusyMs);
  }
  EXPECT_EQ(db().getTotalCash(), cash + 2000);  // the third post was the second to the feed today
  auto cashText = std::dynamic_pointer_cast<platform::Text>(h().find("cashText"));
  ASSERT_TRUE(cashText);
  EXPECT_EQ(cashText->text(), platform::numbers::withSeparators(cash + 2000));

  // Leaving the shop takes an open box with it.
  h().tap("fbBoardButton");
  ASSERT_TRUE(waitFor([&] { return boxOpen(); }));
  platform::sceneManager().gotoScene("endOfDay", "", 0, {{"dailyEarning", 10}, {"isMissionComplete", false}});
  h().advance(500);
  EXPECT_FALSE(h().find("postBox"));
  EXPECT_FALSE(h().find("postText"));
}

// The player posts from the shop's board and goes to the main menu before either answer is back:
// the answers still pay, 1000 for each network once per calendar day. A shop opened again before
// the answers come shows the reward in its cash text.
TEST_F(PostingServers, TheShopsBoardPaysPostsAnsweredAfterThePlayerLeft) {
  const long long cash = db().getTotalCash();
  const std::time_t today = std::time(nullptr);
  struct Round {
    const char* what;
    std::time_t clock;
    bool backInTheShop;
    long long paidBefore, paidAfter;
  } rounds[] = {
      {"first posts of the day", today, false, 0, 2000},
      {"second posts the same day", today, false, 2000, 2000},
      {"the next day, back in the shop before the answers", today + 86400, true, 2000, 4000},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.what);
    db().wallClock = [t = r.clock] { return t; };
    platform::sceneManager().gotoScene("enhance", "", 0, {{"item", std::string("free")}});
    h().advance(500);
    ASSERT_TRUE(h().find("socialBoard"));
    // Both answers are held back long enough for the player to leave first.
    servers_.answerNext("/me/feed", 200, R"({"id":"1001_90"})", 3000);
    servers_.answerNext("/1.1/statuses/update.json", 200, R"({"id":6001,"text":"posted"})", 2000);
    post("fbBoardButton", "/me/feed");
    post("twitterBoardButton", "/1.1/statuses/update.json");
    const size_t sounds = cashSounds();
    platform::sceneManager().gotoScene("mainMenu");
    h().advance(100);
    ASSERT_FALSE(h().find("socialBoard"));  // the shop's view is gone
    ASSERT_EQ(db().getTotalCash(), cash + r.paidBefore) << "an answer came before the shop was left";
    if (r.backInTheShop) {
      platform::sceneManager().gotoScene("enhance");
      h().advance(500);
    }
    ASSERT_TRUE(waitFor([] { return platform::network::pendingCount() == 0; }, 10000));
    h().advance(100);
    EXPECT_EQ(db().getTotalCash(), cash + r.paidAfter);
    EXPECT_EQ(cashSounds(), sounds);  // the till rings only in the shop that asked
    if (r.backInTheShop) {
      auto cashText = std::dynamic_pointer_cast<platform::Text>(h().find("cashText"));
      ASSERT_TRUE(cashText);
      EXPECT_EQ(cashText->text(), platform::numbers::withSeparators(cash + r.paidAfter));
    }
  }
}

// Posts from the end of day answered once the next day has begun (which discards the end of day)
// both pay.
TEST_F(PostingServers, EndOfDayPostsAnsweredDuringTheNextDayPay) {
  db().incrementEndOfDayCount();  // not an end of day with the offer
  platform::sceneManager().gotoScene("endOfDay", "", 0, {{"dailyEarning", 120}, {"isMissionComplete", true}});
  h().advance(1500);
  const long long cash = db().getTotalCash();
  servers_.answerNext("/me/feed", 200, R"({"id":"1001_91"})", 3000);
  servers_.answerNext("/1.1/statuses/update.json", 200, R"({"id":6002,"text":"posted"})", 2000);
  post("fbPostButton", "/me/feed");
  post("tweetButton", "/1.1/statuses/update.json");
  ASSERT_TRUE(h().tap("continueButton"));
  h().advance(1000);
  ASSERT_FALSE(h().find("fbPostButton"));  // the end of day is gone
  ASSERT_EQ(db().getTotalCash(), cash) << "an answer came before the day began";
  ASSERT_TRUE(waitFor([] { return platform::network::pendingCount() == 0; }, 10000));
  h().advance(100);
  EXPECT_EQ(db().getTotalCash(), cash + 2000);
}

TEST_F(PostingServers, ThePhotoGoesUpAsAPictureWithItsTags) {
  const std::string file = "tagtest.png";
  const std::string path = platform::Folders::pathFor(platform::Folder::Temporary, file);
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(300, 'x');
  }
  facebookUtil fb(db(), config::keys().FACEBOOK.APPID);
  int done = 0;
  fb.uploadPhoto(file, R"([{"tag_uid":"7","x":"25","y":"35.9375"}])", [&] { ++done; });
  ASSERT_TRUE(waitFor([&] { return done == 1; }));
  auto got = servers_.received();
  ASSERT_FALSE(got.empty());
  const auto& photo = got.back();
  EXPECT_EQ(photo.path, "/me/photos");
  EXPECT_EQ(photo.fileName, file);
  EXPECT_EQ(photo.fileType, "image/png");
  EXPECT_EQ(photo.fileSize, 308u);
  EXPECT_EQ(photo.fields.at("tags"), R"([{"tag_uid":"7","x":"25","y":"35.9375"}])");
  EXPECT_EQ(photo.fields.at("name"), i18n("servefriendsat") + " " + config::keys().STORELINK);
}

}  // namespace
