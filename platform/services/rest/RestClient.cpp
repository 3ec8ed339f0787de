/*
 * Queries objects of a named class from a REST service and turns each answer into a QueryResult.
 * HttpBackend::query() refuses bad input through later(), or sends a GET whose answer passes
 * through decodeAnswer() to the callback; init() must have supplied both keys first.
 * ScriptedBackend gives prepared answers through the same later() path, and backend() returns
 * whichever client is installed.
 */
#include "platform/services/rest/RestClient.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/net/Network.h"

#ifndef BRINDOSA_REST_ENDPOINT
#define BRINDOSA_REST_ENDPOINT ""
#endif

namespace platform::rest {
namespace {
// The name goes into the URL path unescaped, so a slash, question mark or space must not pass.
bool isClassName(const std::string& name) {
  if (name.empty()) return false;
  // unsigned char, because isalnum() is undefined for negative char values.
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_')) return false;
  return true;
}

// Posting keeps the callback from running inside query(), before the caller has finished its own
// set-up.
void later(Callback callback, QueryResult result) {
  MainQueue::post([callback = std::move(callback), result = std::move(result)] {
    if (callback) callback(result);
  });
}

std::shared_ptr<Backend>& installed() {
  static std::shared_ptr<Backend> s;
  return s;
}
}  // namespace

std::string defaultEndpoint() {
  return BRINDOSA_REST_ENDPOINT;
}

// Trailing slashes go because query() adds its own before "classes".
HttpBackend::HttpBackend(std::string endpoint) : endpoint_(std::move(endpoint)) {
  while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

void HttpBackend::init(const std::string& appId, const std::string& restKey) {
  appId_ = appId;
  restKey_ = restKey;
}

bool HttpBackend::isConfigured() const {
  return !endpoint_.empty() && !appId_.empty() && !restKey_.empty();
}

// A 404 with {"error":"no such class"} gives "status 404: no such class"; without a readable
// message it gives just "status 404". On each failure results stays an empty array, so callers can
// iterate it regardless.
QueryResult HttpBackend::decodeAnswer(int status, const std::string& text) {
  QueryResult result;
  auto answer = json::decode(text);
  if (status != 200) {
    result.error = "status " + std::to_string(status);
    if (auto message = answer ? json::stringMember(*answer, "error") : std::nullopt)
      *result.error += ": " + *message;
  } else if (!answer || !answer->is_object() || !answer->contains("results") ||
             !(*answer)["results"].is_array()) {
    result.error = "the answer holds no results";
  } else {
    result.results = std::move((*answer)["results"]);
  }
  return result;
}

void HttpBackend::query(const std::string& className, const json::Value& where, Callback callback) {
  if (!isConfigured()) {
    if (debug_.showAlert) logMessage(LogCategory::Net, "backend: not configured");
    return later(std::move(callback), QueryResult{"not configured", json::Value::array()});
  }
  if (!isClassName(className))
    return later(std::move(callback), QueryResult{"bad class name", json::Value::array()});

  std::string url = endpoint_ + "/classes/" + className + "?where=" + network::urlEncode(json::encode(where));
  network::Params params;
  params.headers = {{"X-Parse-Application-Id", appId_}, {"X-Parse-REST-API-Key", restKey_}};
  params.timeoutMs = timeoutMs_;
  params.maxBytes = kMaxAnswerBytes;
  // The answer handler captures copies and not this client, so it still works if the client is
  // replaced while the request is under way. A later setDebug() does not affect it.
  DebugOutput debug = debug_;
  network::request(
      url, "GET",
      [callback = std::move(callback), debug, className](const network::Event& e) {
        QueryResult result;
        if (e.isError) {
          result.error = "network error: " + e.errorMessage;
        } else {
          if (debug.showStatus)
            logMessage(LogCategory::Net, "backend: query %s: status %d", className.c_str(), e.status);
          if (debug.showJSON) logMessage(LogCategory::Net, "backend: %s", e.response.text.c_str());
          result = decodeAnswer(e.status, e.response.text);
        }
        if (result.error && debug.showAlert)
          logMessage(LogCategory::Net, "backend: %s", result.error->c_str());
        if (callback) callback(result);
      },
      params);
}

void ScriptedBackend::query(const std::string& className, const json::Value& where, Callback callback) {
  // Recorded even when no answer is left. Answers are used in the order they were added.
  queries_.push_back({className, where});
  QueryResult result{"no scripted answer", json::Value::array()};
  if (!answers_.empty()) {
    result = std::move(answers_.front());
    answers_.pop_front();
  }
  later(std::move(callback), std::move(result));
}

Backend& backend() {
  auto& s = installed();
  // Created on first use, and again after installBackend(nullptr); a new client has no keys until
  // init().
  if (!s) s = std::make_shared<HttpBackend>();
  return *s;
}

void installBackend(std::shared_ptr<Backend> client) {
  installed() = std::move(client);
}

}  // namespace platform::rest
