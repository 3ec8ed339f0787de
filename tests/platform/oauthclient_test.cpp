/*
 * Runs HttpOAuthClient against a local HTTP server that recomputes signatures from what arrived,
 * so signing and sending are tested together. The fixture's handlers judge a request with verify
 * and store the result under a mutex, because they run off the test's thread. A test starts a call
 * through run, which pumps frames until the answer is back, and only then reads what the server
 * stored. The wire test sets up its own server to compare raw request targets, and the last test
 * drives ScriptedOAuthClient with no server at all.
 */
#include "platform/services/oauth/OAuthClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/core/MainQueue.h"
#include "support/LocalServer.h"
#include "support/StderrCapture.h"

using namespace platform;
using namespace platform::oauth;
using testsupport::LocalServer;
using testsupport::pumpFramesUntil;
using testsupport::StderrCapture;

namespace {
// Client calls and server checks share these values, so a signature matches only if both sides use
// the same pair of secrets. The log test searches for the two secrets as literal text, so they
// must stay long and unlike anything else that could be logged.
const std::string kConsumerKey = "ck0123456789abcdefghi";
const std::string kConsumerSecret = "COJHMBPXXWDFTCtq8Ly2V3gN4dX3kD4rT9nK3hF2hH4dS";
const std::string kToken = "at-9999-Qm3kXc";
const std::string kTokenSecret = "TOKRKTVUFKMc5Eo5Ad5Pk7Au5Ha6Jt2Oy1Ag9Jk1";

// Returns the first match when a name is repeated. The marker for a missing name lets a test tell
// "not sent" from "sent empty".
std::string valueOf(const Params& params, const std::string& name) {
  for (const auto& [n, v] : params)
    if (n == name) return v;
  return "<absent>";
}

// What the server saw and whether the signature held, for each request.
struct Seen {
  std::string method, path, authorization, body;
  bool verified = false;
  Params oauthParams, requestParams;
};

// Checks a request the way a provider would: rebuild the base string from what arrived (Host
// header, path, query and form pairs as httplib decoded them, the header's oauth_* pairs) and
// recompute the HMAC with the secrets the provider knows.
Seen verify(const httplib::Request& req, const std::string& tokenSecret) {
  Seen seen;
  seen.method = req.method;
  seen.path = req.path;
  seen.body = req.body;
  seen.authorization = req.get_header_value("Authorization");
  seen.oauthParams = parseAuthorization(seen.authorization);
  // Collects the pairs that go into the base string. The signature is held back because it cannot
  // cover itself, and realm because OAuth leaves it out of the signed parameters.
  Params all;
  std::string signature;
  for (const auto& [n, v] : seen.oauthParams) {
    if (n == "oauth_signature")
      signature = v;
    else if (n != "realm")
      all.emplace_back(n, v);
  }
  // httplib puts query pairs and urlencoded form pairs into the same params, so this one loop
  // serves both GET and POST.
  for (const auto& [n, v] : req.params) {
    seen.requestParams.emplace_back(n, v);
    all.emplace_back(n, v);
  }
  // req.path carries no query. Its pairs are already in the list from the loop above, and using
  // the full target here would count them twice and break the match.
  std::string url = "http://" + req.get_header_value("Host") + req.path;
  std::string base = signatureBaseString(req.method, url, all);
  // A request without an Authorization header leaves the signature empty and counts as unverified.
  seen.verified = !signature.empty() && signature == hmacSha1Signature(base, kConsumerSecret, tokenSecret);
  return seen;
}

class OAuthClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No token exists at this step, so the signing key ends with an empty token secret.
    server.server.Post("/oauth/request_token", [this](const httplib::Request& req, httplib::Response& res) {
      record(verify(req, ""));
      res.set_content("oauth_token=rt-1&oauth_token_secret=rts-1&oauth_callback_confirmed=true",
                      "text/plain");
    });
    // The request must be signed with rts-1, the secret handed out by the request token answer
    // above.
    server.server.Post("/oauth/access_token", [this](const httplib::Request& req, httplib::Response& res) {
      record(verify(req, "rts-1"));
      res.set_content("oauth_token=" + kToken + "&oauth_token_secret=" + kTokenSecret, "text/plain");
    });
    server.server.Post("/1.1/statuses/update.json",
                       [this](const httplib::Request& req, httplib::Response& res) {
                         Seen s = verify(req, kTokenSecret);
                         // The status is read from s before s is moved into record. This is the
                         // one fixture route that turns a bad signature into a 401; the others
                         // answer normally and leave the judgement to the test.
                         res.status = s.verified ? 200 : 401;
                         record(std::move(s));
                         res.set_content("{\"id\":1}", "application/json");
                       });
    server.server.Get("/1.1/account/verify_credentials.json",
                      [this](const httplib::Request& req, httplib::Response& res) {
                        record(verify(req, kTokenSecret));
                        res.set_content("{}", "application/json");
                      });
    server.start();
  }
  void record(Seen s) {
    std::lock_guard<std::mutex> lock(mutex);
    seen.push_back(std::move(s));
  }
  std::vector<Seen> seenNow() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }
  // Makes an asynchronous call look synchronous. The callback fills the optional while frames are
  // pumped; if no answer comes in time, the expectation fails and a default Answer is returned, so
  // the caller's own checks still run.
  Answer run(const std::function<void(Callback)>& call) {
    std::optional<Answer> answer;
    call([&](const Answer& a) { answer = a; });
    EXPECT_TRUE(pumpFramesUntil([&] { return answer.has_value(); }));
    return answer.value_or(Answer{});
  }

  LocalServer server;
  std::mutex mutex;
  std::vector<Seen> seen;
  HttpOAuthClient client;
};
}  // namespace

TEST_F(OAuthClientTest, ThreeStepsReachTheServerWithHeadersItVerifies) {
  Answer requestToken = run([&](Callback cb) {
    client.getRequestToken(kConsumerKey, "http://127.0.0.1:9/back", server.url("/oauth/request_token"),
                           kConsumerSecret, cb);
  });
  EXPECT_FALSE(requestToken.isError);
  // rfind with position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(requestToken.response.rfind("oauth_token=rt-1&", 0), 0u);

  Answer access = run([&](Callback cb) {
    client.getAccessToken("rt-1", "verifier-7", "rts-1", kConsumerKey, kConsumerSecret,
                          server.url("/oauth/access_token"), cb);
  });
  EXPECT_FALSE(access.isError);

  Answer posted = run([&](Callback cb) {
    // The status text holds characters that need escaping both in the form body and again in the
    // base string: "&" travels as %26 and is signed as %2526. A missed or extra round of encoding
    // would fail verification.
    client.makeRequest(server.url("/1.1/statuses/update.json"), {{"status", "Pizza & more: 100% €!"}},
                       kConsumerKey, kToken, kConsumerSecret, kTokenSecret, "POST", cb);
  });
  EXPECT_FALSE(posted.isError);
  EXPECT_EQ(posted.status, 200);

  Answer got = run([&](Callback cb) {
    client.makeRequest(server.url("/1.1/account/verify_credentials.json"), {{"skip_status", "true"}},
                       kConsumerKey, kToken, kConsumerSecret, kTokenSecret, "GET", cb);
  });
  EXPECT_FALSE(got.isError);

  // Each run waits for its answer before the next begins, so the indexes below follow the order of
  // the calls.
  auto all = seenNow();
  ASSERT_EQ(all.size(), 4u);
  for (const auto& s : all) EXPECT_TRUE(s.verified) << s.method << " " << s.path << ": " << s.authorization;
  EXPECT_EQ(valueOf(all[0].oauthParams, "oauth_callback"), "http://127.0.0.1:9/back");
  EXPECT_EQ(valueOf(all[0].oauthParams, "oauth_token"), "<absent>");
  EXPECT_EQ(valueOf(all[1].oauthParams, "oauth_token"), "rt-1");
  EXPECT_EQ(valueOf(all[1].oauthParams, "oauth_verifier"), "verifier-7");
  EXPECT_EQ(valueOf(all[2].requestParams, "status"), "Pizza & more: 100% €!");
  EXPECT_EQ(all[2].body.find("status="), 0u);  // a form body, not a query
  EXPECT_EQ(valueOf(all[3].requestParams, "skip_status"), "true");
  EXPECT_NE(valueOf(all[2].oauthParams, "oauth_nonce"), valueOf(all[3].oauthParams, "oauth_nonce"));
}

TEST_F(OAuthClientTest, AWrongSecretIsRefusedAndReportedAsAnError) {
  Answer posted = run([&](Callback cb) {
    client.makeRequest(server.url("/1.1/statuses/update.json"), {{"status", "x"}}, kConsumerKey, kToken,
                       kConsumerSecret, "not-the-token-secret", "POST", cb);
  });
  EXPECT_TRUE(posted.isError);
  EXPECT_EQ(posted.status, 401);
  // The server did receive the request; at(0) throws if nothing was recorded.
  EXPECT_FALSE(seenNow().at(0).verified);
}

TEST_F(OAuthClientTest, MissingConsumerCredentialsSendNothing) {
  Answer a = run([&](Callback cb) {
    client.getRequestToken("", "http://127.0.0.1:9/back", server.url("/oauth/request_token"), "", cb);
  });
  // The error still arrives through the callback, otherwise run would time out. The empty list
  // then shows that no request reached the server.
  EXPECT_TRUE(a.isError);
  EXPECT_TRUE(seenNow().empty());
}

// Every line written to the log while signing and sending, answered or failed, is searched for
// both secrets.
TEST_F(OAuthClientTest, NoLogLineOfASignedRequestHoldsASecret) {
  std::vector<std::string> lines;
  {
    // The requests all finish inside this block because run waits for them, so their log lines are
    // written before read collects them.
    StderrCapture capture;
    run([&](Callback cb) {
      client.makeRequest(server.url("/1.1/statuses/update.json"), {{"status", "hello"}}, kConsumerKey, kToken,
                         kConsumerSecret, kTokenSecret, "POST", cb);
    });
    run([&](Callback cb) {  // refused: the failure path logs too
      client.makeRequest("http://127.0.0.1:1/1.1/statuses/update.json?x=1", {{"status", "hello"}},
                         kConsumerKey, kToken, kConsumerSecret, kTokenSecret, "POST", cb);
    });
    run([&](Callback cb) {
      // The token secret stands in the request token secret's place here, so the same search also
      // covers this step.
      client.getAccessToken("rt-1", "v", kTokenSecret, kConsumerKey, kConsumerSecret,
                            "http://127.0.0.1:1/oauth/access_token", cb);
    });
    lines = capture.read();
  }
  // With nothing captured, the loop below would pass without having checked anything.
  ASSERT_FALSE(lines.empty()) << "the requests were expected to be logged";
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(kConsumerSecret), std::string::npos) << line;
    EXPECT_EQ(line.find(kTokenSecret), std::string::npos) << line;
    EXPECT_EQ(line.find(percentEncode(kTokenSecret)), std::string::npos) << line;
  }
}

// A provider that rebuilds the base string from the request line exactly as it arrived (raw
// target, query included, and the form body), so every rewrite between signing and sending shows.
TEST(OAuthClientOnTheWire, AddressesThatCurlWouldRewriteStillVerifyAndKeepTheirPairs) {
  struct Arrived {
    std::string target;
    bool verified = false;
    Params requestParams;
  };
  std::mutex m;
  std::vector<Arrived> arrived;
  LocalServer server;
  // Unlike verify, this passes the raw target with its query to signatureBaseString, which
  // extracts the query pairs itself. Only the form body of a POST has to be added by hand; adding
  // req.params would count the query twice.
  auto check = [&](const httplib::Request& req, httplib::Response& res) {
    Params oauthParams = parseAuthorization(req.get_header_value("Authorization"));
    Params all;
    std::string signature;
    for (const auto& [n, v] : oauthParams) {
      // Drops only the signature from the header. A pair of the same name in the address's query,
      // as in the third case, is left for signatureBaseString to skip.
      if (n == "oauth_signature")
        signature = v;
      else
        all.emplace_back(n, v);
    }
    if (req.method == "POST") {
      Params body = parseForm(req.body);
      all.insert(all.end(), body.begin(), body.end());
    }
    const std::string base =
        signatureBaseString(req.method, "http://" + req.get_header_value("Host") + req.target, all);
    Arrived a;
    a.target = req.target;
    a.verified = !signature.empty() && signature == hmacSha1Signature(base, kConsumerSecret, kTokenSecret);
    for (const auto& [n, v] : req.params) a.requestParams.emplace_back(n, v);
    {
      std::lock_guard<std::mutex> lock(m);
      arrived.push_back(std::move(a));
    }
    res.set_content("{}", "application/json");
  };
  // Matches any path, so a wrongly rewritten address still reaches the check and shows up as a
  // differing target.
  server.server.Get(".*", check);
  server.server.Post(".*", check);
  server.start();

  // In the second case "./" and "a/../" vanish, "#f&y=2" is cut off as a fragment, and count joins
  // the existing query with "&", giving /1.1/b.json?x=1&count=2. In the POST case the leading
  // double slash becomes one and status travels in the body, so the target has no query.
  struct Case {
    const char* method;
    std::string path;  // as the caller gives it
    Params params;
    std::string target;  // as it must arrive
  } cases[] = {
      {"GET", "/1.1/caf\xC3\xA9/list.json#top", {{"count", "2"}}, "/1.1/caf%C3%A9/list.json?count=2"},
      {"GET", "/1.1/./a/../b.json?x=1#f&y=2", {{"count", "2"}}, "/1.1/b.json?x=1&count=2"},
      {"GET", "/1.1/a.json?oauth_signature=forged&x=1", {}, "/1.1/a.json?oauth_signature=forged&x=1"},
      {"POST", "//1.1/men\xC3\xBC/../update.json#x", {{"status", "hi"}}, "/1.1/update.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    {
      // Emptied for each case, so that the count of one below refers to this request alone.
      std::lock_guard<std::mutex> lock(m);
      arrived.clear();
    }
    HttpOAuthClient client;
    std::optional<Answer> answer;
    client.makeRequest(server.url(c.path), c.params, kConsumerKey, kToken, kConsumerSecret, kTokenSecret,
                       c.method, [&](const Answer& a) { answer = a; });
    ASSERT_TRUE(pumpFramesUntil([&] { return answer.has_value(); }));
    // Held for the remaining checks, since the server's handler writes to the same vector.
    std::lock_guard<std::mutex> lock(m);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].target, c.target);
    EXPECT_TRUE(arrived[0].verified);
    for (const auto& [name, value] : c.params)
      EXPECT_EQ(valueOf(arrived[0].requestParams, name), value) << name;
  }
}

TEST(ScriptedOAuthClient, AnswersQueuedTextsInOrderThenErrors) {
  ScriptedOAuthClient scripted;
  // One answer is queued for two calls, so the second finds the queue empty and gets an error.
  scripted.queueAnswer("oauth_token=a&oauth_token_secret=b");
  std::vector<Answer> answers;
  scripted.getRequestToken("k", "cb", "https://x/oauth/request_token", "s",
                           [&](const Answer& a) { answers.push_back(a); });
  scripted.makeRequest("https://x/1.1/statuses/update.json", {{"status", "hi"}}, "k", "t", "s", "ts", "post",
                       [&](const Answer& a) { answers.push_back(a); });
  // Answers are delivered through the main queue, not from inside the call, so nothing may have
  // arrived before drain.
  EXPECT_TRUE(answers.empty());
  MainQueue::drain();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].response, "oauth_token=a&oauth_token_secret=b");
  EXPECT_TRUE(answers[1].isError);
  // The method was passed as "post" and is recorded in upper case.
  EXPECT_EQ(scripted.calls.at(1).method, "POST");
  EXPECT_EQ(valueOf(scripted.calls.at(1).params, "status"), "hi");
}
