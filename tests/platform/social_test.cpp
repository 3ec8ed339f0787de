/*
 * Runs the graph client against a local HTTP server and checks what is sent, which listener hears
 * the answer and how failures are reported; one test drives a scripted client by hand instead. The
 * fixture's handlers copy the requests they receive into a list guarded by a mutex, because they
 * run on the server's side while the test reads the list. Events reach listeners through the main
 * queue, so a test pumps frames until a server answer is in, or just drains the queue when no
 * server is involved. A request succeeds only after login.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/core/MainQueue.h"
#include "platform/folders/Folders.h"
#include "platform/net/Network.h"
#include "platform/services/social/GraphSocialNetwork.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "support/LocalServer.h"

using namespace platform;
using testsupport::LocalServer;
using testsupport::pumpFramesUntil;

namespace {
const std::string kToken = "EAAB-desktop-token-123";

// Holds copies of the request's fields, because the httplib request does not outlive its handler.
struct Arrived {
  std::string method, path, query, body, authorization;
};

// GoogleTest builds a new fixture for each test, so arrived starts empty and the counts below
// cover one test only.
class SocialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // keep is a local of SetUp, but the handlers capture it by copy with [=], so it is still valid
    // when requests come in after SetUp has returned.
    auto keep = [this](const httplib::Request& req) {
      std::lock_guard<std::mutex> lock(mutex);
      std::string query;
      // httplib stores the parameters sorted by name and already decoded, so this text is in name
      // order, not in the order sent: width=200&height=200 is recorded as height=200&width=200.
      for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
      arrived.push_back({req.method, req.path, query, req.body, req.get_header_value("Authorization")});
    };
    server.server.Get("/me", [=](const httplib::Request& req, httplib::Response& res) {
      keep(req);
      res.set_content(R"({"id":"1001","name":"Ada Cook","first_name":"Ada","last_name":"Cook"})",
                      "application/json");
    });
    server.server.Get("/me/friends", [=](const httplib::Request& req, httplib::Response& res) {
      keep(req);
      res.set_content(R"({"data":[{"id":"7","name":"Bo"}]})", "application/json");
    });
    server.server.Post("/me/feed", [=](const httplib::Request& req, httplib::Response& res) {
      keep(req);
      res.set_content(R"({"id":"1001_5"})", "application/json");
    });
    server.server.Delete("/me/permissions", [=](const httplib::Request& req, httplib::Response& res) {
      keep(req);
      res.status = 400;
      res.set_content(R"({"error":{"message":"expired"}})", "application/json");
    });
    server.server.Get("/broken", [=](const httplib::Request& req, httplib::Response& res) {
      keep(req);
      res.set_content(R"({"error":{"message":"bad path"}})", "application/json");  // 200, but an error
    });
    // The pattern takes only ids made of digits, such as /4242/picture.
    server.server.Get(R"(/(\d+)/picture)", [=](const httplib::Request& req, httplib::Response& res) {
      keep(req);
      res.set_content("PNGDATA", "image/png");
    });
    server.start();
  }
  // Returns a copy made under the lock, so the caller can look through it while a handler appends
  // to the original.
  std::vector<Arrived> arrivedNow() {
    std::lock_guard<std::mutex> lock(mutex);
    return arrived;
  }

  LocalServer server;
  std::mutex mutex;
  std::vector<Arrived> arrived;
};

// Flattens an event to one string so that whole sequences can be compared at once. A session event
// gives its phase, as in "session:login"; other events give type, outcome and response, as in
// request:ok:{"id":"77"}.
std::string describe(const SocialEvent& e) {
  if (e.type == "session") return "session:" + e.phase;
  return e.type + (e.isError ? ":error:" : ":ok:") + e.response;
}
}  // namespace

// Two flows, each with its own sign-in: the first asks for the profile, the second signs in
// before that answer is back, so the answer goes to the second flow's listener.
TEST_F(SocialTest, EveryEventGoesToTheListenerOfTheLatestSignIn) {
  GraphSocialNetwork sdk(server.url(""), kToken);
  std::vector<std::string> first, second;
  sdk.login("123456",
            [&](const SocialEvent& e) {
              first.push_back(describe(e));
              // The answer to this request comes back with type "request", so it does not set off
              // another one here.
              if (e.type == "session" && e.phase == "login")
                sdk.request("me", "GET", {{"fields", "id,name,first_name,last_name"}});
            },
            {"public_profile", "user_friends", "email"});
  EXPECT_TRUE(first.empty());  // never inside login
  ASSERT_TRUE(pumpFramesUntil([&] { return !first.empty(); }));

  // The request above was made from inside the first login event, so this sign-in replaces the
  // listener while the answer is still on its way.
  sdk.login("123456", [&](const SocialEvent& e) { second.push_back(describe(e)); });
  ASSERT_TRUE(pumpFramesUntil([&] { return second.size() >= 2; }));
  // One more drain after the two expected events, so that a repeated or misdirected one would also
  // land in the vectors before they are compared.
  MainQueue::drain();

  EXPECT_EQ(first, std::vector<std::string>{"session:login"});
  // Already signed in: "login" without asking anyone, and the first flow's answer, in whichever
  // order the two reach the main queue.
  std::sort(second.begin(), second.end());
  // After sorting, "request:" stands before "session:", whatever the order of arrival.
  EXPECT_EQ(second, (std::vector<std::string>{
                        R"(request:ok:{"id":"1001","name":"Ada Cook","first_name":"Ada","last_name":"Cook"})",
                        "session:login"}));
  auto got = arrivedNow();
  // One record in all: neither sign-in contacted the server, only the profile request did.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, "/me");
  EXPECT_EQ(got[0].query, "fields=id,name,first_name,last_name");
  EXPECT_EQ(got[0].authorization, "Bearer " + kToken);  // in a header, never the address
}

TEST_F(SocialTest, RequestsCarryMethodAndParametersAndReportErrors) {
  // The base address ends in a slash here and has none in the other tests; the recorded path must
  // still come out as /me/permissions with a single slash.
  GraphSocialNetwork sdk(server.url("/"), kToken);
  std::vector<std::string> events;
  sdk.login("123456", [&](const SocialEvent& e) { events.push_back(describe(e)); });
  ASSERT_TRUE(pumpFramesUntil([&] { return events.size() == 1; }));

  struct Case {
    std::string path, method;
    SocialNetwork::Params params;
    bool isError;
  } cases[] = {
      {"me/friends", "GET", {{"fields", "name,birthday,first_name,last_name"}, {"limit", "5000"}}, false},
      {"me/feed", "POST", {{"message", "Pizza & tips: 100%"}, {"link", "https://example.net/app"}}, false},
      {"me/permissions", "DELETE", {}, true},  // status 400
      {"broken", "GET", {}, true},             // an error object in a 200 answer
      {"missing", "GET", {}, true},            // 404
  };
  for (const auto& c : cases) {
    // The count is taken before the request, so the pump waits for this case's own answer and
    // events.back() belongs to it. Waiting case by case also keeps the server's records in table
    // order.
    size_t before = events.size();
    sdk.request(c.path, c.method, c.params);
    ASSERT_TRUE(pumpFramesUntil([&] { return events.size() > before; })) << c.path;
    EXPECT_EQ(events.back().rfind(c.isError ? "request:error:" : "request:ok:", 0), 0u)
        << c.path << " " << events.back();
  }
  auto got = arrivedNow();
  // Five cases leave four records: /missing has no route, so the server answers 404 without
  // reaching keep.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].query, "fields=name,birthday,first_name,last_name&limit=5000");
  EXPECT_EQ(got[1].method, "POST");
  // The body is form-encoded, with link before message although the table gives message first. A
  // space becomes %20, "&" becomes %26 and "%" becomes %25, so the text cannot be split into extra
  // parameters.
  EXPECT_EQ(got[1].body, "link=https%3A%2F%2Fexample.net%2Fapp&message=Pizza%20%26%20tips%3A%20100%25");
  EXPECT_EQ(got[2].method, "DELETE");
  EXPECT_EQ(got[2].path, "/me/permissions");
}

TEST_F(SocialTest, WithoutTokenOrEndpointSignInFailsAndNothingIsSent) {
  // "<server>" is replaced in the loop, because the server's address is known only once the
  // fixture has started it.
  struct Case {
    std::string graph, token;
  } cases[] = {{"", kToken}, {"<server>", ""}};
  for (const auto& c : cases) {
    GraphSocialNetwork sdk(c.graph == "<server>" ? server.url("") : c.graph, c.token);
    std::vector<std::string> events;
    sdk.login("123456", [&](const SocialEvent& e) { events.push_back(describe(e)); });
    // Asked before the failed sign-in has been delivered, so a single drain brings both events, in
    // the order of the calls.
    sdk.request("me");
    MainQueue::drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "session:loginFailed");
    EXPECT_EQ(events[1].rfind("request:error:", 0), 0u);
    EXPECT_FALSE(sdk.isSignedIn());
    sdk.logout();  // not signed in: no "logout" event to answer with another sign-out
    MainQueue::drain();
    EXPECT_EQ(events.size(), 2u);
  }
  // Checked after the loop, so it covers both cases: neither the sign-in nor the request reached
  // the server.
  EXPECT_TRUE(arrivedNow().empty());
}

TEST_F(SocialTest, SignOutAnswersLogoutAndASignInStartsAgain) {
  GraphSocialNetwork sdk(server.url(""), kToken);
  std::vector<std::string> events;
  sdk.login("1", [&](const SocialEvent& e) { events.push_back(describe(e)); });
  // A drain is enough, without pumping frames, because signing in with a token at hand waits for
  // no server.
  MainQueue::drain();
  sdk.logout();
  // A request made after signing out is still answered, as an error to the same listener and after
  // the "logout" event.
  sdk.request("me");
  MainQueue::drain();
  EXPECT_EQ(events, (std::vector<std::string>{"session:login", "session:logout",
                                              R"(request:error:{"error":{"message":"not signed in"}})"}));
  sdk.login("1", [&](const SocialEvent& e) { events.push_back(describe(e)); });
  MainQueue::drain();
  EXPECT_EQ(events.back(), "session:login");
  sdk.showDialog("apprequests", {{"message", "Come eat"}});
  MainQueue::drain();
  // The dialog event carries an empty response, so the text ends at the colon.
  EXPECT_EQ(events.back(), "dialog:ok:");
}

TEST_F(SocialTest, PicturesComeFromTheGraphPictureAddress) {
  // mkdtemp replaces the XXXXXX in place, so this must be a writable array and not a pointer to a
  // literal.
  char tmpl[] = "/tmp/brindosa-social-XXXXXX";
  std::string root = mkdtemp(tmpl);
  // Sends the download below into the temporary directory, since Folders::caches() then lies under
  // this root.
  Folders::setRoot(root);
  GraphSocialNetwork sdk(server.url(""), kToken);
  EXPECT_EQ(sdk.pictureUrl("4242", 100), server.url("/4242/picture?width=100&height=100"));
  // The id is escaped to stay one path segment: in "../x?y" the slash becomes %2F and the question
  // mark %3F, while the dots are kept.
  EXPECT_EQ(sdk.pictureUrl("../x?y", 200), server.url("/..%2Fx%3Fy/picture?width=200&height=200"));
  EXPECT_EQ(GraphSocialNetwork("", kToken).pictureUrl("1", 100), "");

  // Empty until the callback has run, which is what the pump below waits for.
  std::optional<network::Event> done;
  network::download(
      sdk.pictureUrl("4242", 200), "GET", [&](const network::Event& e) { done = e; }, {}, "4242.png",
      Folder::Caches);
  ASSERT_TRUE(pumpFramesUntil([&] { return done.has_value(); }));
  EXPECT_FALSE(done->isError);
  EXPECT_EQ(done->response.filename, "4242.png");
  EXPECT_TRUE(std::filesystem::exists(Folders::caches() + "/4242.png"));
  EXPECT_EQ(arrivedNow().back().query, "height=200&width=200");
  // The root is moved off the directory before that is deleted, so later tests do not work in a
  // folder that is gone.
  Folders::setRoot("");
  std::filesystem::remove_all(root);
}

TEST(ScriptedSocialNetwork, AnswersGoToTheLatestListener) {
  ScriptedSocialNetwork sdk;
  std::vector<std::string> a, b;
  sdk.login("1", [&](const SocialEvent& e) { a.push_back(describe(e)); }, {"publish_actions"});
  sdk.answerSession("login");
  sdk.request("me/feed", "POST", {{"message", "hi"}});
  sdk.login("1", [&](const SocialEvent& e) { b.push_back(describe(e)); });
  // The request was made under the first listener, but the second login has replaced it, so b
  // hears the answer. It is delivered at once, while the automatic "login" waits for the drain,
  // hence the order in b.
  sdk.answerRequest(false, "{}");
  MainQueue::drain();  // the automatic "login" of a sign-in while signed in
  EXPECT_EQ(a, std::vector<std::string>{"session:login"});
  EXPECT_EQ(b, (std::vector<std::string>{"request:ok:{}", "session:login"}));
  EXPECT_EQ(sdk.calls.at(0).permissions, std::vector<std::string>{"publish_actions"});
  EXPECT_EQ(sdk.calls.at(1).params.at("message"), "hi");
}

// A photo goes as a multipart request: the file as a picture part under its own name, every other
// parameter as a form field; an unreadable file is a request error and sends nothing.
TEST_F(SocialTest, UploadsSendTheFileAsAPictureAndTheParametersAsFields) {
  struct Part {
    std::string name, filename, type, content;
  };
  std::vector<Part> parts;
  std::string contentType;
  server.server.Post("/me/photos", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex);
    contentType = req.get_header_value("Content-Type");
    // Form fields are found in req.files next to the picture, so the three parts expected below
    // are two parameters and one file.
    for (const auto& [name, f] : req.files) parts.push_back({name, f.filename, f.content_type, f.content});
    res.set_content(R"({"id":"77"})", "application/json");
  });
  const std::string file = (std::filesystem::temp_directory_path() / "brindosa-upload-test.png").string();
  // The explicit length is needed because the plain constructor would stop at the first NUL. The
  // line break followed by dashes resembles a multipart delimiter, so a body split at the wrong
  // place would not compare equal.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR--\r\n--brindosa", 27);
  {
    // The block closes the stream, so the bytes are on disk before upload reads the file.
    std::ofstream out(file, std::ios::binary);
    out << bytes;
  }
  GraphSocialNetwork sdk(server.url(""), kToken);
  std::vector<std::string> events;
  sdk.login("123456", [&](const SocialEvent& e) { events.push_back(describe(e)); });
  ASSERT_TRUE(pumpFramesUntil([&] { return events.size() == 1; }));
  sdk.upload("me/photos",
             {{"tags", R"([{"tag_uid":"7","x":"25","y":"35.9"}])"}, {"name", "Serve \"friends\" at"}},
             {"source", file, "image"});
  ASSERT_TRUE(pumpFramesUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events[1], R"(request:ok:{"id":"77"})");
  {
    // The block releases the mutex before the test locks it again at the end; a std::mutex must
    // not be locked twice by one thread.
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    ASSERT_EQ(parts.size(), 3u);
    // Sorting by name fixes the indexes used below: name, source, tags.
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.name < b.name; });
    EXPECT_EQ(parts[0].name, "name");
    EXPECT_EQ(parts[0].content, "Serve \"friends\" at");
    EXPECT_EQ(parts[1].name, "source");
    EXPECT_EQ(parts[1].filename, "brindosa-upload-test.png");
    EXPECT_EQ(parts[1].type, "image/png");
    EXPECT_EQ(parts[1].content, bytes);  // byte for byte, NULs and line breaks included
    EXPECT_EQ(parts[2].content, R"([{"tag_uid":"7","x":"25","y":"35.9"}])");
  }

  // With the file gone, the next upload cannot read it. The count of parts must then still be 3,
  // which shows that the handler did not run again.
  std::filesystem::remove(file);
  sdk.upload("me/photos", {}, {"source", file, "image"});
  ASSERT_TRUE(pumpFramesUntil([&] { return events.size() == 3; }));
  EXPECT_EQ(events[2].rfind("request:error:", 0), 0u);
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(parts.size(), 3u);
}
