#pragma once
// The OAuth 1.0a client: the three steps an installed application needs, each signed with
// HMAC-SHA1 and sent over the platform's web requests. Answers arrive on the main thread.
// Secrets go into signatures only: never into a log, a query or a stored file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/oauth/OAuth.h"

namespace platform::oauth {

struct Answer {
  bool isError = false;  // no answer, or a status outside 2xx
  int status = -1;
  std::string response;  // the answer's text, e.g. "oauth_token=...&oauth_token_secret=..."
};

using Callback = std::function<void(const Answer&)>;

class OAuthClient {
 public:
  virtual ~OAuthClient() = default;
  // POST to the request-token address with oauth_callback.
  virtual void getRequestToken(const std::string& consumerKey, const std::string& callbackUrl,
                               const std::string& requestTokenUrl, const std::string& consumerSecret,
                               Callback callback) = 0;
  // POST to the access-token address with the request token and oauth_verifier.
  virtual void getAccessToken(const std::string& token, const std::string& verifier,
                              const std::string& tokenSecret, const std::string& consumerKey,
                              const std::string& consumerSecret, const std::string& accessTokenUrl,
                              Callback callback) = 0;
  // A signed request: GET and DELETE carry the pairs in the query, POST as a form body.
  virtual void makeRequest(const std::string& url, const Params& params, const std::string& consumerKey,
                           const std::string& accessToken, const std::string& consumerSecret,
                           const std::string& accessTokenSecret, const std::string& method,
                           Callback callback) = 0;
};

// Signs and sends through platform::network.
class HttpOAuthClient : public OAuthClient {
 public:
  // The most an answer may bring: tokens and a posted status are a few kB.
  static constexpr uint64_t kMaxAnswerBytes = 256 * 1024;
  void getRequestToken(const std::string& consumerKey, const std::string& callbackUrl,
                       const std::string& requestTokenUrl, const std::string& consumerSecret,
                       Callback callback) override;
  void getAccessToken(const std::string& token, const std::string& verifier, const std::string& tokenSecret,
                      const std::string& consumerKey, const std::string& consumerSecret,
                      const std::string& accessTokenUrl, Callback callback) override;
  void makeRequest(const std::string& url, const Params& params, const std::string& consumerKey,
                   const std::string& accessToken, const std::string& consumerSecret,
                   const std::string& accessTokenSecret, const std::string& method,
                   Callback callback) override;

 private:
  void send(const std::string& method, const std::string& url, const Params& params,
            const Credentials& credentials, const Params& extra, Callback callback);
};

// A double: records each call and answers with the texts a test queued (in order); with none
// queued it answers an error. Answers come on the main queue, like the real ones.
class ScriptedOAuthClient : public OAuthClient {
 public:
  struct Call {
    std::string operation;  // "requestToken", "accessToken", "request"
    std::string url;
    std::string method;
    Params params;  // request pairs; for the token steps oauth_callback / oauth_token + oauth_verifier
  };
  void queueAnswer(Answer answer) { answers_.push_back(std::move(answer)); }
  void queueAnswer(const std::string& text) { answers_.push_back({false, 200, text}); }

  void getRequestToken(const std::string& consumerKey, const std::string& callbackUrl,
                       const std::string& requestTokenUrl, const std::string& consumerSecret,
                       Callback callback) override;
  void getAccessToken(const std::string& token, const std::string& verifier, const std::string& tokenSecret,
                      const std::string& consumerKey, const std::string& consumerSecret,
                      const std::string& accessTokenUrl, Callback callback) override;
  void makeRequest(const std::string& url, const Params& params, const std::string& consumerKey,
                   const std::string& accessToken, const std::string& consumerSecret,
                   const std::string& accessTokenSecret, const std::string& method,
                   Callback callback) override;

  std::vector<Call> calls;

 private:
  void answer(Callback callback);
  std::vector<Answer> answers_;
};

// The client of this run: HttpOAuthClient unless a test installed another (nullptr resets).
OAuthClient& oauthClient();
void setOAuthClient(std::shared_ptr<OAuthClient> client);

}  // namespace platform::oauth
