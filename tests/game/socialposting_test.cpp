// Posting through the post box to the social network and the microblog, and the free-cash board,
// with the SDK, the OAuth signer and the web popup as scripted doubles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "helpers/socialhelper.h"
#include "platform/display/Display.h"
#include "platform/native/Alert.h"
#include "platform/native/TextField.h"
#include "platform/render/Engine.h"
#include "platform/services/oauth/OAuthClient.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/services/webpopup/ScriptedWebPopup.h"
#include "platform/widgets/Button.h"
#include "support/GameFixture.h"
#include "support/MicroblogSettings.h"
#include "vendors/Twitter.h"

namespace {

using socialhelper::PostResult;

// A loopback address used here to build and compare URLs; the scripted client supplies the
// answers.
constexpr const char* kApi = "http://127.0.0.1:9/api";

// Holds one view with its post box host, the installed doubles and the record of callbacks. Tests
// drive it in steps: start a post, answer the sign-in, tap a button, let time run, then read what
// the doubles were asked.
class Posting : public ::testing::Test {
 protected:
  // The default member initializers have run before this body, so the three doubles exist when
  // they are installed. The fixture is the first member, so the game is up before the view is made
  // and shown.
  explicit Posting(const std::string& edition = "standard") : fixture_("iphone4", edition) {
    view_ = platform::display::newGroup();
    fixture_.show(view_);
    host_ = std::make_shared<socialhelper::SocialView>();
    host_->view = view_;
    platform::setSocialNetwork(social_);
    platform::oauth::setOAuthClient(oauth_);
    platform::setWebPopup(popup_);
  }
  // The box goes first, while the fixture and the doubles are still alive. The services are shared
  // settings outside this object, so they are cleared to keep one test's doubles from reaching the
  // next.
  ~Posting() override {
    socialhelper::removePostBox(host_);
    platform::setSocialNetwork(nullptr);
    platform::oauth::setOAuthClient(nullptr);
    platform::setWebPopup(nullptr);
  }

  platform::testing::Harness& h() { return fixture_.harness(); }
  // The default of 100 ms covers the delay between a button's release and its action, so a tap is
  // followed by a run before its effect is checked.
  void run(uint64_t ms = 100) { h().advance(ms); }

  // The callback keeps a pointer to this fixture and must not outlive it. A test that expects
  // silence checks that results_ stayed empty.
  socialhelper::PostCallback record() {
    return [this](const PostResult& r) {
      results_.push_back(r);
      order_.push_back("callback");
    };
  }
  // Null when the host has no box, which is how the tests tell an open box from a closed one.
  std::shared_ptr<socialhelper::PostBox> box() const {
    return std::dynamic_pointer_cast<socialhelper::PostBox>(host_->socialBox);
  }
  // The player types into the box's text box.
  void type(const std::string& text) {
    // A failed assertion here leaves only this helper, not the calling test, which goes on with
    // its next line.
    ASSERT_TRUE(box() && box()->textBox);
    // The tap comes first to give the text box the input; the event itself names no target. The
    // text is added at the end: "Hello pizza" and " Yum!" give "Hello pizza Yum!".
    h().tap(box()->textBox);
    platform::InputEvent e;
    e.kind = platform::InputEvent::Text;
    e.text = text;
    platform::Engine::handle(e);
  }
  // Returns copies in the order the calls were made, so an entry picked from the result is not
  // affected by later calls.
  std::vector<platform::ScriptedSocialNetwork::Call> calls(const std::string& op) const {
    std::vector<platform::ScriptedSocialNetwork::Call> out;
    for (const auto& c : social_->calls)
      if (c.operation == op) out.push_back(c);
    return out;
  }
  bool noteShown() const { return view_->find("postedNote") != nullptr; }
  // The microblog sign-in answers: a request token, the popup coming back with the verifier, the
  // access token.
  void scriptTwitterSignIn() {
    // Answers are used in the order they are queued, so the request token must come before the
    // access token. The token rt-42 appears again in the callback address below, because a
    // callback with another token is ignored.
    oauth_->queueAnswer("oauth_token=rt-42&oauth_token_secret=rts-1&oauth_callback_confirmed=true");
    // The first address is a page of the sign-in itself and must not end it; the second is the
    // callback that carries the verifier.
    popup_->script({kApi + std::string("/oauth/authorize?x=1"),
                    popup_->redirect + "?oauth_verifier=v-77&oauth_token=rt-42"});
    oauth_->queueAnswer("oauth_token=at-1-abc&oauth_token_secret=ats-2&user_id=1&screen_name=cook");
  }

  testsupport::GameFixture fixture_;
  // Declared after the fixture, so it is built after the game is up and destroyed before the game
  // goes down.
  testsupport::MicroblogSettings microblog_{kApi};
  platform::GroupPtr view_;
  socialhelper::SocialViewPtr host_;
  std::shared_ptr<platform::ScriptedSocialNetwork> social_ =
      std::make_shared<platform::ScriptedSocialNetwork>();
  std::shared_ptr<platform::oauth::ScriptedOAuthClient> oauth_ =
      std::make_shared<platform::oauth::ScriptedOAuthClient>();
  std::shared_ptr<platform::ScriptedWebPopup> popup_ = std::make_shared<platform::ScriptedWebPopup>();
  std::vector<PostResult> results_;
  std::vector<std::string> order_;
};

// Follows one post from start to end: sign-in, box, edited text, request, answer, callback and
// note. The box opens only once the session is answered, and it closes when the request goes out,
// without waiting for the reply.
TEST_F(Posting, TheFeedPostCarriesWhatThePlayerLeftInTheBoxAndCallsBackBeforeTheNote) {
  socialhelper::postToFb(host_, {"Hello pizza", "Brindosa", "https://link", "Caption", ""}, record());
  ASSERT_EQ(calls("login").size(), 1u);
  EXPECT_EQ(calls("login")[0].permissions, std::vector<std::string>{"publish_actions"});
  EXPECT_EQ(calls("login")[0].name, config::keys().FACEBOOK.APPID);
  EXPECT_FALSE(box());
  social_->answerSession("login");
  ASSERT_TRUE(box());
  EXPECT_EQ(box()->textBox->text(), "Hello pizza");
  type(" Yum!");
  h().tap("postSend");
  EXPECT_TRUE(calls("request").empty());  // 10 ms after the release
  run();
  ASSERT_EQ(calls("request").size(), 1u);
  const auto post = calls("request")[0];
  EXPECT_EQ(post.name, "me/feed");
  EXPECT_EQ(post.method, "POST");
  // The message is the box's text at the moment of sending, not the text passed in. The empty
  // description is sent too, not dropped.
  EXPECT_EQ(post.params, (platform::SocialNetwork::Params{{"name", "Brindosa"},
                                                          {"link", "https://link"},
                                                          {"caption", "Caption"},
                                                          {"message", "Hello pizza Yum!"},
                                                          {"description", ""}}));
  EXPECT_FALSE(box());
  EXPECT_FALSE(view_->find("postText")) << "the text box goes with the box";
  EXPECT_FALSE(h().find("postText"));

  social_->answerRequest(false, R"({"id":"123_456"})");
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_FALSE(results_[0].isError);
  EXPECT_EQ(results_[0].platform, "facebook");
  auto note = std::dynamic_pointer_cast<platform::Text>(view_->find("postedText"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text(), "Posted to Facebook");
  // The extra second leaves time for the note to disappear after its display time.
  run(socialhelper::kNoteMs + 1000);
  EXPECT_FALSE(noteShown());
}

// The flag given with the answer is not enough to tell success: the second and third cases arrive
// with it false, and fail because the body is not JSON or holds an error object.
TEST_F(Posting, FeedFailuresCallBackWithAnErrorAndShowNoNote) {
  struct Case {
    const char* what;
    bool isError;
    const char* answer;
  } cases[] = {
      {"error flag", true, R"({"error":{"message":"expired"}})"},
      {"not JSON", false, "<html>Bad gateway</html>"},
      {"error in a 200 answer", false, R"({"error":{"message":"duplicate"}})"},
  };
  for (const auto& c : cases) {
    // All cases share one fixture, so the results are emptied to let each case count exactly one
    // callback.
    results_.clear();
    socialhelper::postToFb(host_, {"m", "n", "l", "c", ""}, record());
    social_->answerSession("login");
    h().tap("postSend");
    run();
    social_->answerRequest(c.isError, c.answer);
    ASSERT_EQ(results_.size(), 1u) << c.what;
    EXPECT_TRUE(results_[0].isError) << c.what;
    EXPECT_FALSE(noteShown()) << c.what;
  }
}

// Three ways to end without a post: sign-in cancelled, sign-in failed, and the box closed by the
// player. In none of them is the callback called, unlike a failed request, which reports an error.
TEST_F(Posting, ClosingTheBoxOrAFailedSignInPostsNothingAndCallsNobody) {
  socialhelper::postToFb(host_, {"m", "n", "l", "c", ""}, record());
  social_->answerSession("loginCancelled");
  EXPECT_FALSE(box());
  social_->answerSession("loginFailed");
  EXPECT_FALSE(box());

  socialhelper::postToFb(host_, {"m", "n", "l", "c", ""}, record());
  social_->answerSession("login");
  ASSERT_TRUE(box());
  // A tap beside the box's buttons stops at the box's layer.
  bool behind = false;
  auto under = platform::display::newRect(view_, 20, 20, 40, 40);
  // Moved to the bottom of the view, because a newly made rect would lie above the box and receive
  // the tap directly.
  view_->insert(0, under);
  // The assignment both notes the tap and returns true, which marks it as handled.
  under->addTapListener([&](platform::TapEvent&) { return behind = true; });
  h().tap(20, 20);
  EXPECT_FALSE(behind);
  h().tap("postClose");
  run();
  EXPECT_FALSE(box());
  EXPECT_FALSE(h().find("postText"));
  // More time passes so that a request sent late would still be caught by the checks below.
  run(100);
  EXPECT_TRUE(calls("request").empty());
  EXPECT_TRUE(results_.empty());
}

TEST_F(Posting, TheMicroblogSignsInOncePerRunAndShowsTheNoteBeforeTheCallback) {
  scriptTwitterSignIn();
  // This callback looks for the note at the moment it is called, which is the only way to see the
  // order; afterwards both have happened in either case.
  socialhelper::postToTwitter(host_, "Tweet me", [this](const PostResult& r) {
    results_.push_back(r);
    order_.push_back(noteShown() ? "callback after note" : "callback before note");
  });
  run();
  ASSERT_EQ(popup_->shown.size(), 1u);
  // The token in the page address is the one from the first queued answer, so the popup can only
  // open after that answer is in.
  EXPECT_EQ(popup_->shown[0], std::string(kApi) + "/oauth/authenticate?oauth_token=rt-42");
  ASSERT_TRUE(box());
  EXPECT_EQ(box()->textBox->text(), "Tweet me");
  // The two calls are the request token and the exchange for the access token. The verifier v-77
  // in the second comes from the callback address.
  ASSERT_EQ(oauth_->calls.size(), 2u);
  EXPECT_EQ(oauth_->calls[0].params, (platform::oauth::Params{{"oauth_callback", popup_->redirect}}));
  EXPECT_EQ(oauth_->calls[1].params,
            (platform::oauth::Params{{"oauth_token", "rt-42"}, {"oauth_verifier", "v-77"}}));

  oauth_->queueAnswer(R"({"id":1,"text":"Tweet me"})");
  h().tap("postSend");
  run();
  ASSERT_EQ(oauth_->calls.size(), 3u);
  EXPECT_EQ(oauth_->calls[2].url, std::string(kApi) + "/1.1/statuses/update.json");
  EXPECT_EQ(oauth_->calls[2].params, (platform::oauth::Params{{"status", "Tweet me"}}));
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_FALSE(results_[0].isError);
  EXPECT_EQ(results_[0].platform, "twitter");
  EXPECT_EQ(order_, std::vector<std::string>{"callback after note"});

  // The second post of the run: no sign-in, the box at once.
  socialhelper::postToTwitter(host_, "Again", record());
  // Checked without letting time run: with the access token kept, the box opens within the call
  // itself.
  EXPECT_TRUE(box());
  EXPECT_EQ(popup_->shown.size(), 1u);
  EXPECT_EQ(oauth_->calls.size(), 3u);

  // A new run signs in again.
  socialhelper::removePostBox(host_);
  // Forgets the access token, as a new start of the game would. Both token answers and the popup's
  // addresses must then be scripted again, because the first sign-in used them up.
  vendors::Twitter::reset();
  scriptTwitterSignIn();
  socialhelper::postToTwitter(host_, "Third", record());
  run();
  EXPECT_EQ(popup_->shown.size(), 2u);
}

TEST_F(Posting, MicroblogAnswersOutOfFormFailAndNothingIsPosted) {
  const std::string back = popup_->redirect;
  // The cases stop at different steps. The first two fail on the request token, so no popup
  // address is needed; "a b" fails because of the space. The third gets a secret without a token
  // in its second answer. The fourth is declined in the popup, so no second answer is queued.
  struct Case {
    const char* what;
    std::vector<std::string> answers;  // request token, then access token when reached
    std::vector<std::string> redirects;
    bool cancelled;
  } cases[] = {
      {"no request token", {"oauth_callback_confirmed=true"}, {}, false},
      {"a request token that is no token", {"oauth_token=a b&oauth_token_secret=s"}, {}, false},
      {"no access token",
       {"oauth_token=rt-42&oauth_token_secret=s", "oauth_token_secret=x"},
       {back + "?oauth_verifier=v&oauth_token=rt-42"},
       false},
      {"the player turned it down",
       {"oauth_token=rt-42&oauth_token_secret=s"},
       {back + "?denied=rt-42"},
       true},
  };
  for (const auto& c : cases) {
    socialhelper::removePostBox(host_);
    // Each case has to sign in from the start. The client double is then emptied by assignment,
    // not replaced, so the object already installed stays in use and its call list starts again at
    // zero.
    vendors::Twitter::reset();
    *oauth_ = platform::oauth::ScriptedOAuthClient{};
    results_.clear();
    for (const auto& a : c.answers) oauth_->queueAnswer(a);
    popup_->script(c.redirects);
    socialhelper::postToTwitter(host_, "m", record());
    run();
    ASSERT_EQ(results_.size(), 1u) << c.what;
    EXPECT_TRUE(results_[0].isError) << c.what;
    EXPECT_FALSE(box()) << c.what;
    EXPECT_FALSE(vendors::Twitter::hasAccessToken()) << c.what;
    // Token calls are recorded under other operation names, so this shows that no status update
    // was sent.
    for (const auto& call : oauth_->calls) EXPECT_NE(call.operation, "request") << c.what;
    EXPECT_FALSE(popup_->isOpen()) << c.what;
    // Without a popup to close, the callback address is given up when the sign-in fails.
    if (c.redirects.empty()) {
      EXPECT_EQ(popup_->released, 1) << c.what;
    }
    // The popup double is shared by the cases and its counter keeps adding up, so it is set back
    // for the next case to expect exactly 1.
    popup_->released = 0;
  }
}

// Any local program can send an address to the callback: one that does not carry this sign-in's
// request token, with a verifier in form or as the player's decline, changes nothing, and the
// browser's real one still signs the player in.
TEST_F(Posting, CallbacksThatAreNotThisSignInsAreIgnoredAndTheRealOneStillGetsThrough) {
  const std::string back = popup_->redirect;
  const char* strays[] = {
      "?oauth_token=rt-99&oauth_verifier=v",             // another request token
      "?oauth_token=rt-42",                              // no verifier
      "?oauth_token=rt-42&oauth_verifier=%3Cscript%3E",  // a verifier out of form
      "?oauth_token=&oauth_verifier=v",                  // an empty token
      "?denied=rt-99",                                   // another sign-in's decline
      "?denied=",
      "",
      "favicon.ico",
  };
  for (const char* stray : strays) {
    SCOPED_TRACE(stray);
    socialhelper::removePostBox(host_);
    vendors::Twitter::reset();
    *oauth_ = platform::oauth::ScriptedOAuthClient{};
    results_.clear();
    // Just enough answers for one sign-in. A stray address that started the exchange would use up
    // the second answer and show its own parameters in the second call.
    oauth_->queueAnswer("oauth_token=rt-42&oauth_token_secret=s");
    oauth_->queueAnswer("oauth_token=at-1-abc&oauth_token_secret=ats-2");
    // The stray address comes first and the real callback second, so the sign-in must still be
    // waiting after the stray one.
    popup_->script({back + stray, back + "?oauth_token=rt-42&oauth_verifier=v-77"});
    socialhelper::postToTwitter(host_, "m", record());
    run();
    EXPECT_TRUE(results_.empty());
    EXPECT_TRUE(box());
    EXPECT_TRUE(vendors::Twitter::hasAccessToken());
    ASSERT_EQ(oauth_->calls.size(), 2u);
    EXPECT_EQ(oauth_->calls[1].params,
              (platform::oauth::Params{{"oauth_token", "rt-42"}, {"oauth_verifier", "v-77"}}));
    ASSERT_FALSE(popup_->loaded.empty());
    // The stray address was loaded like an ordinary page, while the real callback was taken by the
    // sign-in and not loaded.
    EXPECT_EQ(popup_->loaded.back(), back + stray);
    EXPECT_EQ(popup_->declined.back(), back + "?oauth_token=rt-42&oauth_verifier=v-77");
  }
}

TEST_F(Posting, AStatusUpdateAnsweredWithAnErrorIsAFailure) {
  // The body counts as well as the flag: two cases come unflagged with status 200 and still fail,
  // one for its errors list and one for not being JSON. The last case has no HTTP status, shown as
  // -1.
  struct Case {
    const char* what;
    platform::oauth::Answer answer;
    bool isError;
  } cases[] = {
      {"posted", {false, 200, R"({"id":7})"}, false},
      {"error status", {true, 403, R"({"errors":[{"code":187,"message":"Status is a duplicate."}]})"}, true},
      {"error text in a 200 answer",
       {false, 200, R"({"errors":[{"code":89,"message":"Invalid token"}]})"},
       true},
      {"not JSON", {false, 200, "Over capacity"}, true},
      {"no answer", {true, -1, ""}, true},
  };
  // Signs in once for the whole table. The box this opens is never sent; the posts in the loop
  // reuse the access token.
  scriptTwitterSignIn();
  socialhelper::postToTwitter(host_, "m", record());
  run();
  ASSERT_TRUE(vendors::Twitter::hasAccessToken());
  for (const auto& c : cases) {
    results_.clear();
    socialhelper::postToTwitter(host_, "m", record());
    oauth_->queueAnswer(c.answer);
    h().tap("postSend");
    run();
    ASSERT_EQ(results_.size(), 1u) << c.what;
    EXPECT_EQ(results_[0].isError, c.isError) << c.what;
    // Lets a note from this case go away before the next one starts.
    run(socialhelper::kNoteMs + 1000);
  }
}

TEST_F(Posting, WithoutTheMicroblogSettingsTheClientSaysSoOnceAndEveryPostFails) {
  // One empty setting is enough to stop the sign-in before the client is called. The failures are
  // reported within the call, so no time has to run before they are counted.
  config::editableKeys().TWITTER.CONSUMER_SECRET.clear();
  for (int i = 0; i < 2; ++i) socialhelper::postToTwitter(host_, "m", record());
  ASSERT_EQ(results_.size(), 2u);
  EXPECT_TRUE(results_[0].isError && results_[1].isError);
  EXPECT_TRUE(oauth_->calls.empty());
  EXPECT_EQ(platform::shownAlertCount(), 1);
  // The alert count lives outside the fixture and would carry over into later tests.
  platform::resetAlerts();
}

// --- the free-cash board ---

class Board : public Posting {
 protected:
  // The board is returned without being placed, so it is inserted here before its buttons can be
  // tapped. The doubles are already installed by then, because SetUp runs after the constructor.
  void SetUp() override {
    board_ = socialhelper::drawSocialBoard(host_, record());
    view_->insert(board_);
  }
  platform::GroupPtr board_;
};

// The waiting time belongs to each button alone. Of two quick taps on the first button one counts,
// the second button still works during that wait, and taps on both while they wait add no calls.
// After kBusyMs the first button starts a second login.
TEST_F(Board, EachButtonIgnoresTapsForFiveSecondsAfterAnAcceptedOne) {
  h().tap("fbBoardButton");
  h().tap("fbBoardButton");
  EXPECT_TRUE(calls("login").empty());  // 50 ms after the tap
  run(100);
  EXPECT_EQ(calls("login").size(), 1u);
  h().tap("twitterBoardButton");  // the other button is free
  run(100);
  EXPECT_EQ(oauth_->calls.size(), 1u);
  h().tap("fbBoardButton");
  h().tap("twitterBoardButton");
  run(100);
  EXPECT_EQ(calls("login").size(), 1u);
  EXPECT_EQ(oauth_->calls.size(), 1u);
  // Runs the full waiting time again from here, so the tap below falls well outside it.
  run(socialhelper::kBusyMs);
  h().tap("fbBoardButton");
  run(100);
  EXPECT_EQ(calls("login").size(), 2u);
}

// The board goes through the same sign-in and box as a direct post, so the player can still change
// the message before sending.
TEST_F(Board, TheBoardPostsTheGamesMessageAndPageToTheFeed) {
  h().tap("fbBoardButton");
  run(100);
  social_->answerSession("login");
  ASSERT_TRUE(box());
  EXPECT_EQ(box()->textBox->text(), i18n("managemessage"));
  h().tap("postSend");
  run();
  ASSERT_EQ(calls("request").size(), 1u);
  const auto p = calls("request")[0].params;
  EXPECT_EQ(p.at("link"), config::keys().FACEBOOK.PAGE);
  EXPECT_EQ(p.at("name"), i18n("brindosa"));
  EXPECT_EQ(p.at("caption"), i18n("fbcaption"));
  // The lookup throws on a missing key, so this also requires the empty description to be present.
  EXPECT_EQ(p.at("description"), "");
}

TEST_F(Board, TheBoardsTweetCarriesTheStoreLinkAndTheStudiosAccount) {
  // Expected text is built from the same translations and keys, so the test fixes the order and
  // spacing of the parts, not their wording.
  EXPECT_EQ(socialhelper::boardTweet(),
            i18n("managemessage") + " " + config::keys().STORELINK + " @" + config::keys().TWITTER.ACCOUNT);
}

// Derives from the posting fixture and not from the board's, since the tweet text needs no board
// on screen. The edition goes through the constructor because the game fixture takes it when it is
// built.
class KindleBoard : public Posting {
 protected:
  KindleBoard() : Posting("kindle") {}
};

TEST_F(KindleBoard, TheKindleTweetCarriesTheDeviceInPlaceOfTheStoreLink) {
  // Stops the test if the edition did not set the flag, since the text below would then be
  // compared for the wrong device.
  ASSERT_TRUE(isKindle);
  EXPECT_EQ(socialhelper::boardTweet(),
            i18n("managemessage") + " @ Kindle Fire @" + config::keys().TWITTER.ACCOUNT);
}

}  // namespace
