/*
 * Runs two HTTP servers on loopback ports for tests: a graph endpoint that wants a bearer token,
 * and a microblog that takes a client through request token, authentication, access token and
 * signed post. Each route records the request, then gives the next scripted answer queued for its
 * path, and only without one applies its own checks and reply. Handlers run on server threads, so
 * the records, the queues and the issued tokens are guarded by mutex_. browser() stands in for the
 * user's browser and follows redirects on a thread of its own.
 */
#include "platform/testing/LocalSocial.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/services/oauth/OAuth.h"

namespace platform::testing {

namespace {

// The serving thread's lambda holds this, so a Server has to stay at one address from start()
// until its destructor has joined the thread.
struct Server {
  httplib::Server http;
  std::thread thread;
  int port = 0;

  void start() {
    // Each connection closes after one request, so an idle client does not keep a server thread
    // occupied.
    http.set_keep_alive_max_count(1);
    // Binding happens on the caller's thread, before listening, so port is set by the time start()
    // returns.
    port = http.bind_to_any_port("127.0.0.1");
    // The wait that follows holds start() back until the server reports that it runs, so clients
    // can connect at once and a stop() finds a running server.
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    // Stopping makes listen_after_bind return; without it the join would not end.
    http.stop();
    if (thread.joinable()) thread.join();
  }
};

std::string valueOf(const oauth::Params& params, const std::string& name) {
  // The first match wins. An absent name gives an empty string, which callers treat like an empty
  // value.
  for (const auto& [n, v] : params)
    if (n == name) return v;
  return {};
}

// What a provider does with a signed request: rebuild the base string from what arrived and
// recompute the signature with the secrets it knows.
bool signatureHolds(const httplib::Request& req, const std::string& consumerSecret,
                    const std::string& tokenSecret, oauth::Params& oauthParams) {
  // Filled in even when the signature turns out wrong. The caller's list is replaced, not added
  // to.
  oauthParams = oauth::parseAuthorization(req.get_header_value("Authorization"));
  oauth::Params all;
  std::string signature;
  // A signature cannot cover itself, and OAuth leaves realm out of the base string; the other
  // header parameters are signed.
  for (const auto& [n, v] : oauthParams) {
    if (n == "oauth_signature")
      signature = v;
    else if (n != "realm")
      all.emplace_back(n, v);
  }
  // httplib puts query parameters and URL-encoded form fields in params, and OAuth signs both
  // kinds.
  for (const auto& [n, v] : req.params) all.emplace_back(n, v);
  // The address is rebuilt from the Host header, so the client must have signed the same host and
  // port that it sent there. The query is not part of it, as its parameters are already in the
  // list.
  const std::string base =
      oauth::signatureBaseString(req.method, "http://" + req.get_header_value("Host") + req.path, all);
  return !signature.empty() && signature == oauth::hmacSha1Signature(base, consumerSecret, tokenSecret);
}

void json(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, "application/json");
}

constexpr const char* kNotAuthenticated =
    R"({"errors":[{"code":32,"message":"Could not authenticate you."}]})";

}  // namespace

struct LocalSocial::Servers {
  Server graph;
  Server microblog;
};

LocalSocial::LocalSocial() : servers_(std::make_unique<Servers>()) {
  auto& g = servers_->graph.http;
  auto& m = servers_->microblog.http;

  // Every route first takes a scripted answer for its path when one is queued.
  auto scriptedAnswer = [this](const httplib::Request& req, httplib::Response& res) {
    Scripted s;
    if (!scripted(req.path, s)) return false;
    // scripted() has released mutex_ by now, so a slow answer does not block other requests or the
    // test's own calls.
    if (s.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(s.delayMs));
    res.status = s.status;
    res.set_content(s.body, "application/json");
    return true;
  };
  auto bearer = [this](const httplib::Request& req) {
    return req.get_header_value("Authorization") == "Bearer " + token;
  };
  auto fieldsOf = [](const httplib::Request& req) {
    // When a name is repeated, the last value is the one recorded.
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : req.params) out[k] = v;
    return out;
  };

  // ---- the graph endpoint ----
  g.Get("/me", [=, this](const httplib::Request& req, httplib::Response& res) {
    // Noted before an answer is chosen, so received() also shows requests that were refused or got
    // a scripted answer.
    note({req.method, req.path, fieldsOf(req), "", "", 0, bearer(req)});
    if (scriptedAnswer(req, res)) return;
    if (!bearer(req)) return json(res, 401, R"({"error":{"message":"bad token"}})");
    json(res, 200, R"({"id":"1001","name":"Ada Cook","first_name":"Ada","last_name":"Cook"})");
  });
  g.Get("/me/friends", [=, this](const httplib::Request& req, httplib::Response& res) {
    note({req.method, req.path, fieldsOf(req), "", "", 0, bearer(req)});
    if (scriptedAnswer(req, res)) return;
    if (!bearer(req)) return json(res, 401, R"({"error":{"message":"bad token"}})");
    // Locked only at this point because note() and scripted() take the same non-recursive mutex;
    // locking earlier would deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    json(res, 200, R"({"data":)" + friends_ + "}");
  });
  g.Post("/me/feed", [=, this](const httplib::Request& req, httplib::Response& res) {
    note({req.method, req.path, fieldsOf(req), "", "", 0, bearer(req)});
    if (scriptedAnswer(req, res)) return;
    if (!bearer(req)) return json(res, 401, R"({"error":{"message":"bad token"}})");
    std::lock_guard<std::mutex> lock(mutex_);
    // The counter is shared with photos and the sign-in steps, so ids are not consecutive within
    // one route.
    json(res, 200, R"({"id":"1001_)" + std::to_string(++serial_) + "\"}");
  });
  g.Post("/me/photos", [=, this](const httplib::Request& req, httplib::Response& res) {
    Received r{req.method, req.path, {}, "", "", 0, bearer(req)};
    for (const auto& [name, part] : req.files) {
      // A part with a file name counts as the picture: its type and size are kept, and a marker
      // replaces its bytes in the record. Other parts are stored as plain fields.
      if (!part.filename.empty()) {
        r.fileName = part.filename;
        r.fileType = part.content_type;
        r.fileSize = part.content.size();
        r.fields[name] = "<file>";
      } else {
        r.fields[name] = part.content;
      }
    }
    // The rfind from position 0 is a prefix test, so "image/png" passes and "text/image/" does
    // not.
    const bool hasPicture = !r.fileName.empty() && r.fileType.rfind("image/", 0) == 0;
    note(r);
    if (scriptedAnswer(req, res)) return;
    if (!r.authorized) return json(res, 401, R"({"error":{"message":"bad token"}})");
    if (!hasPicture) return json(res, 400, R"({"error":{"message":"no picture in source"}})");
    std::lock_guard<std::mutex> lock(mutex_);
    json(res, 200, R"({"id":"photo_)" + std::to_string(++serial_) + "\"}");
  });

  // ---- the microblog ----
  m.Post("/oauth/request_token", [=, this](const httplib::Request& req, httplib::Response& res) {
    oauth::Params o;
    // No token has been issued at this step, so the signing key uses an empty token secret.
    const bool ok =
        signatureHolds(req, consumerSecret, "", o) && valueOf(o, "oauth_consumer_key") == consumerKey;
    note({req.method, req.path, fieldsOf(req), "", "", 0, ok});
    if (scriptedAnswer(req, res)) return;
    const std::string callback = valueOf(o, "oauth_callback");
    if (!ok || callback.empty()) return json(res, 401, kNotAuthenticated);
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string n = std::to_string(++serial_);
    // On a fresh instance n is "1", which makes token rt-1 with secret rts-1. The callback is kept
    // because the authenticate step receives only the token.
    requestTokens_["rt-" + n] = {"rts-" + n, callback};
    res.set_content("oauth_token=rt-" + n + "&oauth_token_secret=rts-" + n + "&oauth_callback_confirmed=true",
                    "text/plain");
  });
  m.Get("/oauth/authenticate", [=, this](const httplib::Request& req, httplib::Response& res) {
    note({req.method, req.path, fieldsOf(req), "", "", 0, true});
    if (scriptedAnswer(req, res)) return;
    const std::string rt = req.get_param_value("oauth_token");
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = requestTokens_.find(rt);
    if (it == requestTokens_.end()) {
      res.status = 400;
      res.set_content("unknown request token", "text/plain");
      return;
    }
    const std::string verifier = "v-" + std::to_string(++serial_);
    // Loading the page again replaces the verifier, and just the latest one is accepted.
    verifiers_[rt] = verifier;
    const std::string& callback = it->second.second;
    // With rt-1 and verifier v-2, a callback ending in "/cb" becomes
    // "/cb?oauth_token=rt-1&oauth_verifier=v-2"; one that already has a query is continued with
    // "&".
    res.set_redirect(callback + (callback.find('?') == std::string::npos ? "?" : "&") + "oauth_token=" + rt +
                     "&oauth_verifier=" + verifier);
  });
  m.Post("/oauth/access_token", [=, this](const httplib::Request& req, httplib::Response& res) {
    oauth::Params o = oauth::parseAuthorization(req.get_header_value("Authorization"));
    const std::string rt = valueOf(o, "oauth_token");
    std::string secret, verifier;
    {
      // The values are copied out in a short block so that the mutex is free again when note()
      // needs it.
      std::lock_guard<std::mutex> lock(mutex_);
      if (auto it = requestTokens_.find(rt); it != requestTokens_.end()) secret = it->second.first;
      if (auto it = verifiers_.find(rt); it != verifiers_.end()) verifier = it->second;
    }
    // The token must be known and the authenticate page must have been visited. An empty stored
    // verifier fails even if the client sends none.
    const bool ok = !secret.empty() && signatureHolds(req, consumerSecret, secret, o) && !verifier.empty() &&
                    valueOf(o, "oauth_verifier") == verifier;
    note({req.method, req.path, fieldsOf(req), "", "", 0, ok});
    if (scriptedAnswer(req, res)) return;
    if (!ok) return json(res, 401, kNotAuthenticated);
    std::lock_guard<std::mutex> lock(mutex_);
    // A request token works once: repeating the exchange finds no secret and gets the 401.
    requestTokens_.erase(rt);
    verifiers_.erase(rt);
    const std::string n = std::to_string(++serial_);
    // If the earlier steps used numbers 1 and 2, this stores 1001-at3 with secret ats-3.
    accessTokens_["1001-at" + n] = "ats-" + n;
    res.set_content(
        "oauth_token=1001-at" + n + "&oauth_token_secret=ats-" + n + "&user_id=1001&screen_name=adacook",
        "text/plain");
  });
  m.Post("/1.1/statuses/update.json", [=, this](const httplib::Request& req, httplib::Response& res) {
    oauth::Params o = oauth::parseAuthorization(req.get_header_value("Authorization"));
    std::string secret;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (auto it = accessTokens_.find(valueOf(o, "oauth_token")); it != accessTokens_.end())
        secret = it->second;
    }
    // Access tokens are not erased after use, so one sign-in can sign any number of posts.
    const bool ok = !secret.empty() && signatureHolds(req, consumerSecret, secret, o);
    note({req.method, req.path, fieldsOf(req), "", "", 0, ok});
    if (scriptedAnswer(req, res)) return;
    if (!ok) return json(res, 401, kNotAuthenticated);
    if (req.get_param_value("status").empty())
      return json(res, 403, R"({"errors":[{"code":170,"message":"Missing required parameter: status."}]})");
    nlohmann::json answer = {{"id", 5000 + serial_}, {"text", req.get_param_value("status")}};
    json(res, 200, answer.dump());
  });

  // The servers start after the last route is registered, because their threads read the route
  // tables.
  servers_->graph.start();
  servers_->microblog.start();
}

LocalSocial::~LocalSocial() {
  // A browser thread may still be waiting on one of these servers, so they are joined while the
  // servers can answer.
  for (auto& t : browsers_)
    if (t.joinable()) t.join();
  // Reset here, before member destruction begins: handlers use mutex_ and the records through this
  // until the server threads are joined.
  servers_.reset();
}

std::string LocalSocial::graphUrl() const {
  return "http://127.0.0.1:" + std::to_string(servers_->graph.port);
}
std::string LocalSocial::microblogUrl() const {
  return "http://127.0.0.1:" + std::to_string(servers_->microblog.port);
}

void LocalSocial::setFriends(const std::string& jsonArray) {
  std::lock_guard<std::mutex> lock(mutex_);
  friends_ = jsonArray;
}

void LocalSocial::answerNext(const std::string& path, int status, const std::string& body, int delayMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Answers queue in order per path, and each serves one request. The path alone is the key, so it
  // applies to both servers.
  scripted_[path].push_back({status, body, delayMs});
}

bool LocalSocial::scripted(const std::string& path, Scripted& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = scripted_.find(path);
  if (it == scripted_.end() || it->second.empty()) return false;
  out = it->second.front();
  it->second.pop_front();
  return true;
}

void LocalSocial::note(Received r) {
  std::lock_guard<std::mutex> lock(mutex_);
  received_.push_back(std::move(r));
}

std::vector<LocalSocial::Received> LocalSocial::received() const {
  // The caller gets a copy, a snapshot that later requests do not change.
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

size_t LocalSocial::count(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const auto& r : received_) n += r.path == path;
  return n;
}

BrowserWebPopup::Opener LocalSocial::browser() {
  return [this](const std::string& url, std::function<void(int)> failed) {
    // The address and the callback are captured by value because the thread outlives this call.
    browsers_.emplace_back([url, failed] {
      // Loads the page, then follows each redirect itself (the loopback listener is one of them).
      std::string next = url;
      // At most four loads, which ends a redirect loop. A sign-in needs two: the provider's page,
      // then the callback, whose 200 leaves next empty.
      for (int hop = 0; hop < 4 && !next.empty(); ++hop) {
        const size_t slash = next.find('/', std::string("http://").size());
        if (next.rfind("http://", 0) != 0 || slash == std::string::npos) break;
        httplib::Client client(next.substr(0, slash));
        client.set_connection_timeout(5);
        auto res = client.Get(next.substr(slash).c_str());
        // Only a transport failure is reported; an HTTP error status such as 400 simply ends the
        // walk.
        if (!res) {
          if (failed) failed(-1);
          return;
        }
        next = res->status >= 300 && res->status < 400 ? res->get_header_value("Location") : "";
      }
    });
    return true;
  };
}

}  // namespace platform::testing
