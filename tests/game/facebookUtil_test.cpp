/*
 * Checks friend pictures, sign-in, friend lists, sign-out and posting in facebookUtil. The
 * SocialFlows tests talk to a local HTTP server that notes each request from its own threads,
 * while the test runs frames until the awaited effect shows. Real time passes for the server, but
 * the game's clock moves only through harness.advance(), so timeouts can be hit exactly. Gates
 * hold back chosen answers to fix the order of events. The scripted tests need no server: they
 * send the session, dialog and request answers by hand. Network, settings and layout flags are
 * process-wide and are put back afterwards.
 */
#include "facebookUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "config/content.h"
#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Frame.h"
#include "platform/display/Text.h"
#include "platform/folders/Folders.h"
#include "platform/net/Network.h"
#include "platform/services/social/GraphSocialNetwork.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "support/Gate.h"
#include "support/LocalServer.h"

namespace fs = std::filesystem;

namespace {

// useGraph() can be given an empty token instead, which makes every sign-in fail; the local server
// itself does not look at the token.
const std::string kToken = "test-graph-token";

using testsupport::Gate;

// Builds a friend list answer with ids counting up from 5000001, so friend 3 is "5000003" and
// named "Friend 3". A count of 0 gives an empty but valid list.
std::string friendsJson(int count, bool paging) {
  std::string out = R"({"data":[)";
  for (int i = 1; i <= count; ++i) {
    // The comma goes before every entry but the first, which keeps the JSON valid for any count.
    if (i > 1) out += ",";
    out += R"({"id":")" + std::to_string(5000000 + i) + R"(","name":"Friend )" + std::to_string(i) +
           R"(","first_name":"F","last_name":"L)" + std::to_string(i) + R"(","birthday":"01/02/1990"})";
  }
  out += "]";
  // Offers a further page, so that a test can show that nobody asks for it.
  if (paging) out += R"(,"paging":{"next":"https://graph.example/me/friends?after=XYZ"})";
  return out + "}";
}

// A phone with a fresh store and the social network on a local graph server.
class SocialFlows : public ::testing::Test {
 protected:
  explicit SocialFlows(const std::string& device = "iphone4")
      : harness(device, [](const platform::DeviceProfile& p) { return config::contentFor(p); }) {
    // Screen, settings and globals outlive a single test, so they are loaded anew for this device
    // before the database and the flows use them.
    platform::resetScreen();
    config::reloadSettings();
    loadGlobal();
    // Pins the language, since toasts are compared with texts from i18n().
    language = "en";
    db = std::make_unique<dbManager>(harness.documentsDir());
  }
  ~SocialFlows() override {
    // facebookUtil was given a reference to the database, so it goes first. Running transfers are
    // cancelled and the network is removed before the database is closed.
    fb.reset();
    platform::network::cancelAll();
    platform::setSocialNetwork(nullptr);
    db.reset();
  }

  // Sets up the routes, starts the server and only then builds the network and facebookUtil on top
  // of it. The handlers read friendsBody, permissionsStatus and meGate when a request arrives, so
  // a test must set these before causing that request.
  void useGraph(const std::string& token = kToken) {
    server.server.Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      // The request is noted before the wait, so a test can see that it has arrived while its
      // answer is still held back. Without a gate the answer goes out at once.
      if (meGate) meGate->wait();
      res.set_content(R"({"id":"1001","name":"Ada Cook","first_name":"Ada","last_name":"Cook"})",
                      "application/json");
    });
    server.server.Get("/me/friends", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      res.set_content(friendsBody, "application/json");
    });
    server.server.Delete("/me/permissions", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      res.status = permissionsStatus;
      res.set_content(permissionsStatus == 200 ? R"({"success":true})" : R"({"error":{"message":"expired"}})",
                      "application/json");
    });
    // Matches numeric ids only. Two of them are special here: "404" is answered with that status,
    // and "8888" waits until the test opens slowGate.
    server.server.Get(R"(/(\d+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      if (req.matches[1] == "404") {
        res.status = 404;
        return;
      }
      if (req.matches[1] == "8888") slowGate.wait();
      res.set_content("PNGDATA", "image/png");
    });
    server.start();
    platform::setSocialNetwork(std::make_shared<platform::GraphSocialNetwork>(server.url(""), token));
    fb = std::make_unique<facebookUtil>(*db, "123456789");
  }

  // Runs on the server's threads, hence the lock. A request becomes one line such as "GET
  // /7/picture?height=100&width=100"; httplib keeps the parameters sorted by name, so the order in
  // which the client sent them does not matter.
  void note(const httplib::Request& req) {
    std::lock_guard<std::mutex> lock(mutex);
    std::string query;
    for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
    arrived.push_back(req.method + " " + req.path + (query.empty() ? "" : "?" + query));
  }
  // Returns a copy taken under the lock, so the caller can walk through it while further requests
  // come in.
  std::vector<std::string> arrivedNow() {
    std::lock_guard<std::mutex> lock(mutex);
    return arrived;
  }

  // Runs frames at a standing virtual clock until `done` holds (real time passes for the server).
  bool pumpUntil(const std::function<bool()>& done, int limitMs = 5000) {
    // The limit is measured in real time, because the game's clock stands still in this loop and
    // would never reach it.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // Running a frame at the unchanged time lets finished transfers report back without bringing
      // any game timer closer to firing.
      platform::Frame::run(platform::Clock::now());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Gives about 100 ms of real time (20 frames, 5 ms apart) for something unwanted to turn up.
  // Tests call it before checking that nothing more has happened.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      platform::Frame::run(platform::Clock::now());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& t : harness.stage().top()->findAll("toastText"))
      out.push_back(std::static_pointer_cast<platform::Text>(t)->text());
    return out;
  }

  // Declared first because the constructor opens the database in the harness's documents folder;
  // members are built in the order of declaration.
  platform::testing::Harness harness;
  std::unique_ptr<dbManager> db;
  testsupport::LocalServer server;
  std::unique_ptr<facebookUtil> fb;
  // Guards `arrived`, which the server threads fill and the test thread reads.
  std::mutex mutex;
  std::vector<std::string> arrived;
  std::string friendsBody = friendsJson(3, true);
  int permissionsStatus = 200;
  Gate slowGate;
  // A pointer because most tests want no gate on the profile; null means that /me answers
  // immediately.
  std::unique_ptr<Gate> meGate;
};

TEST_F(SocialFlows, CachedPictureIsAnsweredAtOnceWithoutAnyDownload) {
  useGraph();
  { std::ofstream(platform::Folders::caches() + "/4242.png") << "PNG"; }
  int calls = 0;
  std::string file;
  fb->getFriendImage("4242", [&](const platform::network::Event& e) {
    ++calls;
    EXPECT_FALSE(e.isError);
    file = e.response.filename;
  });
  EXPECT_EQ(calls, 1);  // inside the call
  EXPECT_EQ(file, "4242.png");
  settle();
  // Counted again after some frames, so a late second answer would be noticed as well.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(arrivedNow().empty());
}

TEST_F(SocialFlows, PictureDownloadAnswersOnceAtTheSizeOfTheLayout) {
  useGraph();
  struct Case {
    bool hd;
    std::string id;
    std::string query;
  } cases[] = {{false, "7", "height=100&width=100"}, {true, "77", "height=200&width=200"}};
  // Each round uses its own id. With the same one the second round would find the first picture in
  // the cache and never ask for the larger size.
  for (const auto& c : cases) {
    // The flag is global and is read for the request, so it has to be set before the call: plain
    // layouts ask for 100 by 100, HD ones for 200 by 200.
    isHD = c.hd;
    std::vector<platform::network::Event> got;
    fb->getFriendImage(c.id, [&](const platform::network::Event& e) { got.push_back(e); });
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    harness.advance(4000);  // the timer was cancelled: no second answer
    settle();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].isError);
    EXPECT_EQ(got[0].response.filename, c.id + ".png");
    EXPECT_TRUE(fs::exists(platform::Folders::caches() + "/" + c.id + ".png"));
    EXPECT_EQ(arrivedNow().back(), "GET /" + c.id + "/picture?" + c.query);
  }
  // The flag is process-wide and would otherwise change the size asked for in later tests.
  isHD = false;

  // A failed download answers with its own completion, error set.
  std::vector<platform::network::Event> failed;
  fb->getFriendImage("404", [&](const platform::network::Event& e) { failed.push_back(e); });
  ASSERT_TRUE(pumpUntil([&] { return !failed.empty(); }));
  harness.advance(4000);
  settle();
  ASSERT_EQ(failed.size(), 1u);
  // Accepts either form of failure: the error flag of the event or the status of the answer.
  EXPECT_TRUE(failed[0].isError || failed[0].status == 404);
  // The body of a failed answer must not stay in the cache, where the next call would take it for
  // the picture.
  EXPECT_FALSE(fs::exists(platform::Folders::caches() + "/404.png"));
}

TEST_F(SocialFlows, PictureLaterThanTheWaitCountsAsFailedAndIsUsedNextTime) {
  useGraph();
  std::vector<platform::network::Event> got;
  fb->getFriendImage("8888", [&](const platform::network::Event& e) { got.push_back(e); });
  // Waits until the server holds the request before the clock is moved, so that the timeout meets
  // a download that is truly under way.
  ASSERT_TRUE(pumpUntil([&] { return arrivedNow().size() == 1; }));
  // The wait ends between 2990 ms and 3010 ms of game time: nothing has been answered after the
  // first step, and the next 20 ms bring the failure.
  harness.advance(2990);
  EXPECT_TRUE(got.empty());
  harness.advance(20);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].isError);
  EXPECT_TRUE(got[0].response.filename.empty());

  slowGate.open();  // the download ends after all
  ASSERT_TRUE(pumpUntil([&] { return fs::exists(platform::Folders::caches() + "/8888.png"); }));
  settle();
  EXPECT_EQ(got.size(), 1u);  // and reports nothing

  fb->getFriendImage("8888", [&](const platform::network::Event& e) { got.push_back(e); });
  // No frames are run between the call and this check, so the second answer must have come from
  // the cache inside the call itself.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[1].isError);
  EXPECT_EQ(got[1].response.filename, "8888.png");
  EXPECT_EQ(arrivedNow().size(), 1u);
}

TEST_F(SocialFlows, AnIdThatIsNoFileNameNeverReachesTheFileSystem) {
  useGraph();
  int errors = 0;
  // In turn: a way out of the folder, a subfolder, an empty id, one of 300 characters and one with
  // a line break.
  for (const std::string& id :
       std::vector<std::string>{"../x", "a/b", "", std::string(300, '7'), std::string("a\nb")})
    fb->getFriendImage(id, [&](const platform::network::Event& e) { errors += e.isError ? 1 : 0; });
  // Checked before any frame runs: all five are refused inside the call, each through its
  // callback.
  EXPECT_EQ(errors, 5);
  settle();
  EXPECT_TRUE(arrivedNow().empty());
}

TEST_F(SocialFlows, OnePictureIsDownloadedOnceForEveryoneWaitingForIt) {
  useGraph();
  std::vector<platform::network::Event> got;
  for (int i = 0; i < 10; ++i)
    fb->getFriendImage("8888", [&](const platform::network::Event& e) { got.push_back(e); });
  // Ten calls have been made but one request arrives; the gate keeps it open so that all ten are
  // waiting for the same download.
  ASSERT_TRUE(pumpUntil([&] { return arrivedNow().size() == 1; }));
  slowGate.open();
  // Sharing the download must not lose a listener: each of the ten callbacks gets its own answer.
  ASSERT_TRUE(pumpUntil([&] { return got.size() == 10; }));
  settle();
  EXPECT_EQ(arrivedNow().size(), 1u);
  for (const auto& e : got) EXPECT_EQ(e.response.filename, "8888.png");
}

TEST(SocialProfile, AnswersWithOddIdsAndNamesNeverFail) {
  // Nested 100,000 levels deep. A parser that recurses without a limit would run out of stack on
  // it, so the decoder has to refuse it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    std::string answer;
    bool decoded;
    std::string id, name;
  } cases[] = {
      {R"({"id":"1001","name":"Ada"})", true, "1001", "Ada"},
      {R"({"id":1001,"name":5})", true, "1001", ""},
      {R"({"id":")" + std::string(300, '1') + R"(","name":"Long"})", true, "", "Long"},
      {R"({"id":{"x":[1]},"name":"Object"})", true, "", "Object"},
      {R"({"id":)" + deep + "}", false, "", ""},
      {deep, false, "", ""},
      {"[1,2]", false, "", ""},
  };
  // A numeric id is turned into text, so 1001 gives "1001". An overlong id or an object as id is
  // dropped while the name survives, and a name that is no string becomes empty. Only an answer
  // that cannot be read, or whose root is no object, yields no profile.
  for (const auto& c : cases) {
    // Cut short, as the deep cases would put 200,000 characters into each failure message.
    SCOPED_TRACE(c.answer.substr(0, 60));
    auto p = facebookUtil::decodeProfile(c.answer);
    ASSERT_EQ(p.has_value(), c.decoded);
    if (!p) continue;
    EXPECT_EQ(p->id, c.id);
    EXPECT_EQ(p->name, c.name);
  }
}

TEST_F(SocialFlows, SignInStoresTheProfileAndFiveThousandFriendsThenCallsBackAtOnce) {
  friendsBody = friendsJson(5000, true);
  useGraph();
  EXPECT_FALSE(fb->isLogin());
  EXPECT_FALSE(fb->getRandomFriend());

  int profileDone = 0, friendsDone = 0;
  // The friends are asked for from inside the profile's callback. Started side by side, the later
  // sign-in would take over the answers and the profile flow would never call back.
  fb->fetchOwnInfo([&] {
    ++profileDone;
    fb->fetchAllFriendsJson([&] { ++friendsDone; });
  });
  // Allows 20 seconds instead of the usual five, for reading and storing 5000 rows.
  ASSERT_TRUE(pumpUntil([&] { return friendsDone == 1; }, 20000));
  settle();
  EXPECT_EQ(profileDone, 1);
  EXPECT_EQ(friendsDone, 1);

  EXPECT_EQ(fb->id, "1001");
  EXPECT_EQ(fb->name, "Ada Cook");
  // The answer holds no gender, and that must stay distinct from an empty one.
  EXPECT_FALSE(fb->gender.has_value());
  EXPECT_EQ(fb->getOwnId(), std::optional<std::string>("1001"));
  EXPECT_EQ(db->settings.value("ownName", ""), "Ada Cook");
  // The player's own picture is a separate download that may end after both callbacks, so it gets
  // a wait of its own.
  ASSERT_TRUE(pumpUntil([&] { return fs::exists(platform::Folders::caches() + "/1001.png"); }));

  EXPECT_TRUE(fb->isLogin());
  EXPECT_EQ(fb->friends.size(), 5000u);
  // The first, the middle and the last row: ids 5000001, 5002500 and 5005000.
  for (int i : {1, 2500, 5000}) {
    auto row = fb->getFriendData(std::to_string(5000000 + i));
    ASSERT_TRUE(row) << i;
    EXPECT_EQ(row->name, "Friend " + std::to_string(i));
  }
  auto someone = fb->getRandomFriend();
  ASSERT_TRUE(someone);
  // The choice is random, so only the leading digit that all generated ids share can be checked.
  EXPECT_EQ(someone->id.substr(0, 1), "5");
  EXPECT_EQ(toasts(), std::vector<std::string>{i18n("success")});  // one login toast at a time

  const auto requests = arrivedNow();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "GET /me?fields=id,name,first_name,last_name"),
            requests.end());
  EXPECT_NE(std::find(requests.begin(), requests.end(),
                      "GET /me/friends?fields=name,birthday,first_name,last_name&limit=5000"),
            requests.end());
  // The paging part is not followed.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const std::string& r) { return r.rfind("GET /me/friends", 0) == 0; }),
            1);

  // Signed in: both flows call back at once without talking to anyone.
  const size_t before = requests.size();
  int again = 0;
  fb->fetchOwnInfo([&] { ++again; });
  fb->fetchAllFriendsJson([&] { ++again; });
  // Compared before any frame is run, which shows that both callbacks came from inside the calls.
  EXPECT_EQ(again, 2);
  settle();
  EXPECT_EQ(arrivedNow().size(), before);
}

TEST_F(SocialFlows, FriendAnswerWithoutFriendsStillCountsAsSignedIn) {
  friendsBody = R"({"data":[]})";
  useGraph();
  int done = 0;
  fb->fetchAllFriendsJson([&] { ++done; });
  ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
  // Having received a list is what counts as signed in, not having a friend in it, so a player
  // without friends is not asked to sign in again.
  EXPECT_TRUE(fb->isLogin());
  EXPECT_FALSE(fb->getRandomFriend());
}

TEST_F(SocialFlows, SignOutWithdrawsPermissionsAndForgetsFriendsUnlessItFails) {
  // Both outcomes run against the same server; only the status of its answer to the withdrawal
  // changes.
  for (int status : {200, 400}) {
    SCOPED_TRACE(status);
    db = std::make_unique<dbManager>(harness.documentsDir());
    // Clears what the round before may have stored, so each one starts signed out.
    db->logout();
    // The routes and the server are set up once, in the first round only.
    if (!fb) useGraph();
    // Rebuilt in each round, because the old object was given the database that has just been
    // replaced.
    fb = std::make_unique<facebookUtil>(*db, "123456789");
    permissionsStatus = status;
    int done = 0;
    fb->fetchAllFriendsJson([&] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
    // Gives the player an id of their own, which must still be there after signing out.
    db->insertOwnInfo("1001", "Ada Cook", "");
    ASSERT_TRUE(fb->isLogin());

    const size_t before = arrivedNow().size();
    fb->logout();
    // The friends flow has already made requests, so the wait is for one more than the number
    // counted just before.
    ASSERT_TRUE(pumpUntil([&] { return arrivedNow().size() > before; }));
    settle();
    EXPECT_EQ(arrivedNow().back(), "DELETE /me/permissions");
    // Local data follows the server's answer: friends and session go only once the withdrawal is
    // confirmed, and a refusal with 400 leaves both untouched.
    if (status == 200) {
      EXPECT_FALSE(fb->isLogin());
      EXPECT_FALSE(fb->getFriendData("5000001"));
      EXPECT_FALSE(platform::socialNetwork().isSignedIn());
    } else {
      EXPECT_TRUE(fb->isLogin());  // nothing changes
      EXPECT_TRUE(fb->getFriendData("5000001"));
      EXPECT_TRUE(platform::socialNetwork().isSignedIn());
    }
    EXPECT_EQ(fb->getOwnId(), std::optional<std::string>("1001"));  // survives either way
  }
}

TEST_F(SocialFlows, WithoutSignInThereAreNoFriendsAndOneFailureToast) {
  useGraph("");  // no access token: every sign-in fails
  { std::ofstream(platform::Folders::caches() + "/5000001.png") << "PNG"; }
  // A friend's picture already lies in the cache, yet that alone must not produce a friend or
  // count as signed in.
  int profile = 0, friendsDone = 0;
  fb->fetchOwnInfo([&] { ++profile; });
  settle();
  EXPECT_EQ(toasts(), std::vector<std::string>{i18n("loginfailed")});
  fb->fetchAllFriendsJson([&] { ++friendsDone; });
  settle();
  // The second failure must not stack another toast on the one still showing.
  EXPECT_EQ(toasts(), std::vector<std::string>{i18n("loginfailed")});
  // Neither callback has run: both stand for success only, and a failure is told by the toast
  // alone.
  EXPECT_EQ(profile + friendsDone, 0);
  EXPECT_FALSE(fb->isLogin());
  EXPECT_FALSE(fb->getRandomFriend());
  EXPECT_TRUE(arrivedNow().empty());
}

TEST_F(SocialFlows, TheAnswerGoesToTheFlowThatSignedInLast) {
  // The gate has to exist before the first profile request, since the handler looks for it on
  // arrival.
  meGate = std::make_unique<Gate>();
  useGraph();
  int profileDone = 0, friendsDone = 0;
  fb->fetchOwnInfo([&] { ++profileDone; });
  ASSERT_TRUE(pumpUntil([&] { return arrivedNow().size() == 1; }));  // the profile request waits
  fb->fetchAllFriendsJson([&] { ++friendsDone; });
  ASSERT_TRUE(pumpUntil([&] { return arrivedNow().size() == 2; }));
  meGate->open();
  // Two calls of the same callback are expected, one for each answer that comes in.
  ASSERT_TRUE(pumpUntil([&] { return friendsDone >= 2; }));
  settle();
  // Both answers reached the friend flow's listener: the profile flow never heard back.
  EXPECT_EQ(profileDone, 0);
  // The profile was answered, but not to the flow that would have stored it, so no own id is
  // known.
  EXPECT_FALSE(fb->getOwnId());
  EXPECT_TRUE(fb->isLogin());
  EXPECT_TRUE(fb->getFriendData("5000003"));
}

// The scripted SDK lets the test send the sign-out's own "logout" event back.
TEST(SocialProfileFlow, FailedSignInSignsTheSdkOutOnceExceptOnAndroid) {
  struct Case {
    const char* device;
    const char* phase;
    // How many sign-out calls the SDK should receive: one on the iPhone, none on Android.
    size_t signOuts;
  } cases[] = {
      {"iphone4", "loginCancelled", 1}, {"iphone4", "logout", 1}, {"android-480x320", "loginFailed", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + c.phase);
    platform::testing::Harness harness(
        c.device, [](const platform::DeviceProfile& p) { return config::contentFor(p); });
    platform::resetScreen();
    config::reloadSettings();
    loadGlobal();
    language = "en";
    // Answers come only when the test sends them and are handled inside that call, so this test
    // runs no frames.
    auto sdk = std::make_shared<platform::ScriptedSocialNetwork>();
    platform::setSocialNetwork(sdk);
    {
      // The inner block destroys facebookUtil and then the database before the network is removed.
      dbManager db(harness.documentsDir());
      facebookUtil fb(db, "123456789");
      int done = 0;
      fb.fetchOwnInfo([&] { ++done; });
      ASSERT_EQ(sdk->calls.size(), 1u);
      EXPECT_EQ(sdk->calls[0].operation, "login");
      EXPECT_EQ(sdk->calls[0].name, "123456789");
      EXPECT_EQ(sdk->calls[0].permissions, facebookUtil::readPermissions);
      sdk->answerSession(c.phase);
      // If every "logout" event led to another sign-out, the two sides would keep each other
      // going. In the second case the failure itself arrives as "logout", so that one asks for a
      // sign-out and this one must not.
      sdk->answerSession("logout");  // the SDK telling of the sign-out just asked for
      auto signOuts = std::count_if(sdk->calls.begin(), sdk->calls.end(),
                                    [](const auto& call) { return call.operation == "logout"; });
      EXPECT_EQ(static_cast<size_t>(signOuts), c.signOuts);
      // Two events have come in, but the player is told of the failure once.
      EXPECT_EQ(harness.stage().top()->findAll("toastText").size(), 1u);
      EXPECT_EQ(done, 0);
    }
    platform::setSocialNetwork(nullptr);
  }
  config::reloadSettings();
}

}  // namespace

namespace {

// Paths no screen reaches yet, each through its own sign-in: invitations, photo upload, and the
// desktop simulator's sign-out.
TEST(SocialSideFlows, InvitePhotoAndSimulatorSignOut) {
  platform::DeviceProfile simulator = *platform::findDeviceProfile("iphone4");
  // Works on a copy of the iphone4 profile; the changed environment is what leads to the immediate
  // sign-out at the end.
  simulator.environment = "simulator";
  platform::testing::Harness harness(simulator, config::contentFor(simulator));
  config::reloadSettings();
  loadGlobal();
  language = "en";
  auto sdk = std::make_shared<platform::ScriptedSocialNetwork>();
  // Keeps the fake from answering a login by itself once a session exists, so each flow below
  // waits for answerSession().
  sdk->answerLoginWhileSignedIn = false;
  platform::setSocialNetwork(sdk);
  {
    dbManager db(harness.documentsDir());
    facebookUtil fb(db, "123456789");

    int invited = 0;
    fb.inviteFriends([&] { ++invited; });
    EXPECT_EQ(sdk->calls.back().permissions, facebookUtil::readPermissions);
    sdk->answerSession("login");
    // The dialog is opened by the login event, not by the call to inviteFriends().
    ASSERT_EQ(sdk->calls.back().operation, "dialog");
    EXPECT_EQ(sdk->calls.back().name, "apprequests");
    EXPECT_FALSE(sdk->calls.back().params.at("message").empty());
    // Even a dialog that reports false ends the flow, so the callback runs whether or not anyone
    // was invited.
    sdk->answerDialog(false);  // whatever the player did
    EXPECT_EQ(invited, 1);

    int uploaded = 0;
    fb.uploadPhoto("tagged.png", "[{\"tag_uid\":\"7\"}]", [&] { ++uploaded; });
    // Posting needs its own permissions, so a new login is asked for although the player signed in
    // a moment ago.
    EXPECT_EQ(sdk->calls.back().permissions, facebookUtil::publishPermissions);
    sdk->answerSession("login");
    const auto& post = sdk->calls.back();
    EXPECT_EQ(post.name, "me/photos");
    EXPECT_EQ(post.method, "POST");
    // The caller passes a bare file name, which is resolved inside the temporary folder.
    EXPECT_EQ(post.params.at("source"),
              platform::Folders::pathFor(platform::Folder::Temporary, "tagged.png"));
    EXPECT_EQ(post.params.at("tags"), "[{\"tag_uid\":\"7\"}]");
    EXPECT_EQ(post.params.at("name"), i18n("servefriendsat") + " " + config::keys().STORELINK);
    // A failed post stays silent: the callback is kept for success, as the next answer shows.
    sdk->answerRequest(true, R"({"error":{}})");
    EXPECT_EQ(uploaded, 0);
    sdk->answerRequest(false, R"({"id":"9"})");
    EXPECT_EQ(uploaded, 1);
    const size_t calls = sdk->calls.size();
    fb.uploadPhoto("../outside.png", "", [&] { ++uploaded; });  // no file outside the folder
    // The count is unchanged, so the name was refused before even a login was asked for.
    EXPECT_EQ(sdk->calls.size(), calls);

    // On the simulator the friends are forgotten at once, before the network answers.
    db.insertFriends(std::vector<FriendRecord>{{"7", "Bo", std::nullopt, std::nullopt, std::nullopt}});
    ASSERT_TRUE(fb.isLogin());
    // No answer to the withdrawal is sent here. The two checks below therefore hold without one,
    // unlike on a device, where the friends stay until the server agrees.
    fb.logout();
    EXPECT_FALSE(fb.isLogin());
    EXPECT_FALSE(fb.getFriendData("7"));
  }
  platform::setSocialNetwork(nullptr);
  // Loads the settings again, so that later tests do not run on those read for the simulator
  // profile.
  config::reloadSettings();
}

}  // namespace
