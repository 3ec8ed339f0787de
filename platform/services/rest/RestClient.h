#pragma once
// The hosted backend's REST client: initialise with an application id and a REST key, then query
// the objects of a class with a `where` filter. Answers come back on the main thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/util/Json.h"

namespace platform::rest {

struct QueryResult {
  std::optional<std::string> error;            // set when the query failed
  json::Value results = json::Value::array();  // the matching objects
};

using Callback = std::function<void(const QueryResult&)>;

// What a debug build prints about the backend's answers. Alerts go to the log as well: the
// platform's dialogs are the game's to show.
struct DebugOutput {
  bool showStatus = false;
  bool showAlert = false;
  bool showJSON = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void init(const std::string& appId, const std::string& restKey) = 0;
  virtual void setDebug(const DebugOutput& output) = 0;
  // Objects of `className` matching `where` (a JSON object of field constraints). The callback
  // runs exactly once, always later, on the main thread.
  virtual void query(const std::string& className, const json::Value& where, Callback callback) = 0;
};

// The address the build was configured with (BRINDOSA_REST_ENDPOINT); empty when none.
std::string defaultEndpoint();

// Over the platform's web requests: GET <endpoint>/classes/<class>?where=<url-encoded JSON>
// with the application id and REST key headers. Without an endpoint, id or key it reports itself
// unconfigured: every query answers with an error.
class HttpBackend : public Backend {
 public:
  // The most a query's answer may bring: the game asks for a handful of small rows.
  static constexpr uint64_t kMaxAnswerBytes = 1024 * 1024;
  // A query's answer that came with `status`: its results, or the error it reports.
  static QueryResult decodeAnswer(int status, const std::string& text);
  explicit HttpBackend(std::string endpoint = defaultEndpoint());
  void init(const std::string& appId, const std::string& restKey) override;
  void setDebug(const DebugOutput& output) override { debug_ = output; }
  void query(const std::string& className, const json::Value& where, Callback callback) override;
  bool isConfigured() const;
  void setTimeoutMs(int ms) { timeoutMs_ = ms; }

 private:
  std::string endpoint_;
  std::string appId_;
  std::string restKey_;
  DebugOutput debug_;
  int timeoutMs_ = 15000;
};

// For tests: records the queries and answers each with the next scripted result (an error
// "no scripted answer" when none is left), through the main queue like the real one.
class ScriptedBackend : public Backend {
 public:
  struct Query {
    std::string className;
    json::Value where;
  };
  void init(const std::string& appId, const std::string& restKey) override {
    initialised_ = true;
    hadKeys_ = !appId.empty() && !restKey.empty();
  }
  void setDebug(const DebugOutput& output) override { debug_ = output; }
  void query(const std::string& className, const json::Value& where, Callback callback) override;

  void answer(QueryResult result) { answers_.push_back(std::move(result)); }
  void answerError(const std::string& error) { answers_.push_back(QueryResult{error, json::Value::array()}); }
  void answerResults(json::Value results) {
    answers_.push_back(QueryResult{std::nullopt, std::move(results)});
  }

  const std::vector<Query>& queries() const { return queries_; }
  bool initialised() const { return initialised_; }
  bool hadKeys() const { return hadKeys_; }
  const DebugOutput& debug() const { return debug_; }

 private:
  std::deque<QueryResult> answers_;
  std::vector<Query> queries_;
  bool initialised_ = false;
  bool hadKeys_ = false;
  DebugOutput debug_;
};

// The client of the run: an HttpBackend on the configured endpoint unless a test installed another.
Backend& backend();
// nullptr goes back to the default client.
void installBackend(std::shared_ptr<Backend> client);

}  // namespace platform::rest
