#pragma once
// Stand-ins on 127.0.0.1 for the social network's graph endpoint and the microblog's API, for
// tests and the play bot: real HTTP servers in this process that check what they are sent.
//
// The graph endpoint takes the bearer token `token` and answers "me", "me/friends", "me/feed"
// (POST) and "me/photos" (a multipart POST with the picture as "source"). The microblog speaks
// OAuth 1.0a: "/oauth/request_token", "/oauth/authenticate" (redirects to the callback with the
// request token and a verifier, as a player who agrees would see), "/oauth/access_token" and
// "/1.1/statuses/update.json", and checks the HMAC-SHA1 signature of every signed request with the
// consumer secret and the token secret it handed out; a request that fails the check is answered
// 401 with an error.
//
// browser() stands in for the system browser of the web popup: it loads the sign-in page and
// follows its redirect back to the popup's loopback listener.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/webpopup/BrowserWebPopup.h"

namespace platform::testing {

class LocalSocial {
 public:
  LocalSocial();
  ~LocalSocial();
  LocalSocial(const LocalSocial&) = delete;
  LocalSocial& operator=(const LocalSocial&) = delete;

  std::string graphUrl() const;
  std::string microblogUrl() const;
  const std::string token = "local-graph-token";
  const std::string consumerKey = "lc0123456789abcdefghi";
  const std::string consumerSecret = "LOCALSECRETq8Zr2M4vL0pK9nA7sD3fG6hJ1kW5yT0";

  // The friend list "me/friends" answers (JSON array of friend objects).
  void setFriends(const std::string& jsonArray);

  // The next answer to a path (e.g. "/1.1/statuses/update.json"): this status and body, after
  // `delayMs` of real time; one per call, in order.
  void answerNext(const std::string& path, int status, const std::string& body, int delayMs = 0);

  struct Received {
    std::string method, path;
    std::map<std::string, std::string> fields;  // form, query or multipart fields (decoded)
    std::string fileName, fileType;             // a multipart file part
    size_t fileSize = 0;
    bool authorized = false;  // the bearer token, or an OAuth signature that checked out
  };
  std::vector<Received> received() const;
  // How many requests to `path` arrived.
  size_t count(const std::string& path) const;

  // The system browser of the web popup, played by a player who agrees to every sign-in.
  BrowserWebPopup::Opener browser();

 private:
  struct Servers;
  struct Scripted {
    int status;
    std::string body;
    int delayMs;
  };
  bool scripted(const std::string& path, Scripted& out);
  void note(Received r);

  std::unique_ptr<Servers> servers_;
  mutable std::mutex mutex_;
  std::vector<Received> received_;
  std::map<std::string, std::deque<Scripted>> scripted_;
  std::string friends_ = "[]";
  // OAuth state: request token -> (secret, callback); access token -> secret.
  std::map<std::string, std::pair<std::string, std::string>> requestTokens_;
  std::map<std::string, std::string> verifiers_;
  std::map<std::string, std::string> accessTokens_;
  int serial_ = 0;
  std::vector<std::thread> browsers_;
};

}  // namespace platform::testing
