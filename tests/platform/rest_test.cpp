/*
 * Tests the REST query client against a local HTTP server, and the scripted backend that answers
 * without one. Both are driven through rest::Backend by runQuery(), which starts a query and pumps
 * frames until the callback has delivered a result. Handlers are registered before the server
 * starts and run on its threads, so what they record is guarded by a mutex or held in an atomic.
 * Failures arrive through the same callback as results, as an error text in QueryResult.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>

#include "platform/core/Frame.h"
#include "platform/core/MainQueue.h"
#include "platform/net/Network.h"
#include "platform/services/rest/RestClient.h"
#include "support/LocalServer.h"

using namespace platform;
using testsupport::LocalServer;
using testsupport::pumpFramesUntil;

namespace {
const std::string kAppId = "AppId0123456789012345678901234567890123";
const std::string kRestKey = "RestKey012345678901234567890123456789012";

// Turns the asynchronous query into a plain call for the tests. The result must still be empty
// right after query() returns; only the pumped frames may fill it. If no answer comes, the
// optional stays empty, so callers check has_value() before using it.
std::optional<rest::QueryResult> runQuery(rest::Backend& client, const std::string& className,
                                          const json::Value& where) {
  std::optional<rest::QueryResult> got;
  client.query(className, where, [&](const rest::QueryResult& r) { got = r; });
  EXPECT_FALSE(got.has_value()) << "the callback must not run inside query()";
  pumpFramesUntil([&] { return got.has_value(); });
  return got;
}
}  // namespace

TEST(RestClient, QueryReachesTheServerWithTheWhereFilterEncoded) {
  LocalServer local;
  std::mutex m;
  httplib::Request seen;
  // The request is copied out here and checked later on the test's own thread.
  local.server.Get("/1/classes/adnetwork", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(m);
    seen = req;
    res.set_content(R"({"results":[{"objectId":"x1","version":"1.0.1","enabled":false}]})",
                    "application/json");
  });
  local.start();

  rest::HttpBackend client(local.url("/1/"));
  client.init(kAppId, kRestKey);
  auto result = runQuery(client, "adnetwork", {{"version", "1.0.1"}});
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->error.has_value()) << *result->error;
  ASSERT_EQ(result->results.size(), 1u);
  EXPECT_EQ(result->results[0]["enabled"], false);

  std::lock_guard<std::mutex> lock(m);
  EXPECT_EQ(seen.method, "GET");
  // The raw target is compared as well as the decoded parameter: it shows that braces, quotes and
  // the colon of {"version":"1.0.1"} go out percent-encoded.
  EXPECT_EQ(seen.target, "/1/classes/adnetwork?where=%7B%22version%22%3A%221.0.1%22%7D");
  EXPECT_EQ(json::decode(seen.get_param_value("where")), (json::Value{{"version", "1.0.1"}}));
  EXPECT_EQ(seen.get_header_value("X-Parse-Application-Id"), kAppId);
  EXPECT_EQ(seen.get_header_value("X-Parse-REST-API-Key"), kRestKey);
}

TEST(RestClient, EveryFailureAnswersWithAnError) {
  LocalServer local;
  std::atomic<int> hits{0};
  local.server.Get("/unauthorized/classes/adnetwork", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.status = 401;
    res.set_content(R"({"error":"unauthorized"})", "application/json");
  });
  local.server.Get("/garbled/classes/adnetwork", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("<html>maintenance</html>", "text/html");
  });
  local.start();

  // errorHolds is only a part of the expected message, enough to tell which check or stage turned
  // the query down. An empty appId also leaves the REST key empty, see the init call below.
  struct Case {
    const char* name;
    std::string endpoint, appId, className;
    const char* errorHolds;
  } cases[] = {
      {"no endpoint configured", "", kAppId, "adnetwork", "not configured"},
      {"no keys configured", local.url("/unauthorized"), "", "adnetwork", "not configured"},
      {"refused", "http://127.0.0.1:1", kAppId, "adnetwork", "network error"},
      {"status with the backend's message", local.url("/unauthorized"), kAppId, "adnetwork",
       "401: unauthorized"},
      {"answer that is no JSON", local.url("/garbled"), kAppId, "adnetwork", "no results"},
      {"class name that would change the path", local.url("/unauthorized"), kAppId, "../users",
       "bad class name"},
  };
  for (const auto& c : cases) {
    rest::HttpBackend client(c.endpoint);
    client.init(c.appId, c.appId.empty() ? "" : kRestKey);
    // Keeps a case that gets no answer from holding up the run for long.
    client.setTimeoutMs(2000);
    auto result = runQuery(client, c.className, {{"version", "1.0.1"}});
    ASSERT_TRUE(result.has_value()) << c.name;
    ASSERT_TRUE(result->error.has_value()) << c.name;
    EXPECT_NE(result->error->find(c.errorHolds), std::string::npos) << c.name << ": " << *result->error;
    // An error comes with no results, so a caller can't mistake a failure for data.
    EXPECT_TRUE(result->results.empty()) << c.name;
  }
  EXPECT_EQ(hits, 2);  // the unconfigured and refused-name cases sent nothing
  // Ends requests still under way before the server and the counter they use go out of scope.
  network::cancelAll();
}

TEST(ScriptedBackend, AnswersInOrderAndLater) {
  rest::ScriptedBackend client;
  client.init(kAppId, kRestKey);
  // Answers are queued up front and handed out first in, first out: one list with a single object,
  // then an error.
  client.answerResults(json::Value::array({{{"enabled", true}}}));
  client.answerError("offline");
  auto first = runQuery(client, "adnetwork", {{"version", "1.0.1"}});
  auto second = runQuery(client, "adnetwork", {{"version", "1.0.1"}});
  // Nothing is queued for the third query. It still gets its callback, with an error, and is
  // recorded in queries() like the other two.
  auto third = runQuery(client, "adnetwork", {});
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->results[0]["enabled"], true);
  EXPECT_EQ(second->error, "offline");
  EXPECT_TRUE(third->error.has_value());
  ASSERT_EQ(client.queries().size(), 3u);
  EXPECT_EQ(client.queries()[0].where["version"], "1.0.1");
}
