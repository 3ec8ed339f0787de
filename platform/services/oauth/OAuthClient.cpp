/*
 * Runs the OAuth steps by signing each request and handing it to the network layer, and offers a
 * scripted double that answers from a queue. The public calls of HttpOAuthClient arrange their
 * arguments for send, which checks them, signs, places the pairs in the query or body and turns
 * the network event into an Answer. Requests that fail the checks are answered through the main
 * queue with status -1. One client is shared through oauthClient and setOAuthClient.
 */
#include "platform/services/oauth/OAuthClient.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/net/Network.h"

namespace platform::oauth {
namespace {

std::shared_ptr<OAuthClient>& installed() {
  static std::shared_ptr<OAuthClient> client;
  return client;
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

void answerLater(Callback callback, Answer answer) {
  MainQueue::post([callback = std::move(callback), answer = std::move(answer)] {
    if (callback) callback(answer);
  });
}

}  // namespace

// Creates the default client on first use and again after a reset. The reference is good only
// until setOAuthClient replaces the client, unless another owner keeps it alive.
OAuthClient& oauthClient() {
  auto& client = installed();
  if (!client) client = std::make_shared<HttpOAuthClient>();
  return *client;
}

void setOAuthClient(std::shared_ptr<OAuthClient> client) {
  installed() = std::move(client);
}

// ---- HttpOAuthClient ----

void HttpOAuthClient::getRequestToken(const std::string& consumerKey, const std::string& callbackUrl,
                                      const std::string& requestTokenUrl, const std::string& consumerSecret,
                                      Callback callback) {
  // With no token, sign leaves out oauth_token and the signing key ends in '&'. The callback
  // address travels in the Authorization header, so the body is empty.
  send("POST", requestTokenUrl, {}, {consumerKey, consumerSecret, "", ""}, {{"oauth_callback", callbackUrl}},
       std::move(callback));
}

void HttpOAuthClient::getAccessToken(const std::string& token, const std::string& verifier,
                                     const std::string& tokenSecret, const std::string& consumerKey,
                                     const std::string& consumerSecret, const std::string& accessTokenUrl,
                                     Callback callback) {
  // Credentials takes key, secret, token, token secret, an order unlike this method's own. All are
  // strings, so the compiler would not catch a swap.
  send("POST", accessTokenUrl, {}, {consumerKey, consumerSecret, token, tokenSecret},
       {{"oauth_verifier", verifier}}, std::move(callback));
}

void HttpOAuthClient::makeRequest(const std::string& url, const Params& params,
                                  const std::string& consumerKey, const std::string& accessToken,
                                  const std::string& consumerSecret, const std::string& accessTokenSecret,
                                  const std::string& method, Callback callback) {
  // send compares the method with upper-case names, so "post" must be raised here or its pairs
  // would go into the query.
  send(upper(method.empty() ? "GET" : method), url, params,
       {consumerKey, consumerSecret, accessToken, accessTokenSecret}, {}, std::move(callback));
}

void HttpOAuthClient::send(const std::string& method, const std::string& url, const Params& params,
                           const Credentials& credentials, const Params& extra, Callback callback) {
  // For the log only: this form has no query and no user info, either of which could hold private
  // values.
  std::string where = baseStringUri(url);
  if (credentials.consumerKey.empty() || credentials.consumerSecret.empty()) {
    logMessage(LogCategory::Net, "oauth: %s %s not sent: no consumer key or secret configured",
               method.c_str(), where.c_str());
    answerLater(std::move(callback), {true, -1, ""});
    return;
  }
  if (url.empty()) {
    logMessage(LogCategory::Net, "oauth: %s not sent: no address configured", method.c_str());
    answerLater(std::move(callback), {true, -1, ""});
    return;
  }
  // Signed and sent in the one form, with any fragment gone before the pairs are added.
  const std::string sent = requestUrl(url);
  // The pairs are passed apart from the address and join it or the body below; signing the
  // finished target together with them would count them twice.
  SignedRequest signed_ = sign(method, sent, params, credentials, extra, makeNonce(), makeTimestamp());

  network::Params request;
  request.headers["Authorization"] = signed_.authorization;
  request.maxBytes = kMaxAnswerBytes;
  std::string target = sent;
  if (method == "POST" || method == "PUT") {
    // The content type matters to the signature: under OAuth 1.0a, body pairs are part of what is
    // signed only for a form body.
    request.headers["Content-Type"] = "application/x-www-form-urlencoded";
    request.body = encodeForm(params);
  } else if (!params.empty()) {
    target += (sent.find('?') == std::string::npos ? "?" : "&") + encodeForm(params);
  }
  logMessage(LogCategory::Net, "oauth: %s %s (%zu pairs, signed)", method.c_str(), where.c_str(),
             params.size());
  network::request(
      target, method,
      [callback = std::move(callback)](const network::Event& e) {
        Answer answer;
        answer.status = e.status;
        answer.response = e.response.text;
        // A redirect status such as 302 that reaches this point counts as an error too; status and
        // text are still passed on.
        answer.isError = e.isError || e.status < 200 || e.status >= 300;
        if (callback) callback(answer);
      },
      std::move(request));
}

// ---- ScriptedOAuthClient ----

void ScriptedOAuthClient::answer(Callback callback) {
  Answer next{true, -1, ""};
  if (!answers_.empty()) {
    // Copied out first, because erase destroys the front element.
    next = answers_.front();
    answers_.erase(answers_.begin());
  }
  answerLater(std::move(callback), next);
}

void ScriptedOAuthClient::getRequestToken(const std::string&, const std::string& callbackUrl,
                                          const std::string& requestTokenUrl, const std::string&,
                                          Callback callback) {
  calls.push_back({"requestToken", requestTokenUrl, "POST", {{"oauth_callback", callbackUrl}}});
  answer(std::move(callback));
}

void ScriptedOAuthClient::getAccessToken(const std::string& token, const std::string& verifier,
                                         const std::string&, const std::string&, const std::string&,
                                         const std::string& accessTokenUrl, Callback callback) {
  calls.push_back(
      {"accessToken", accessTokenUrl, "POST", {{"oauth_token", token}, {"oauth_verifier", verifier}}});
  answer(std::move(callback));
}

void ScriptedOAuthClient::makeRequest(const std::string& url, const Params& params, const std::string&,
                                      const std::string&, const std::string&, const std::string&,
                                      const std::string& method, Callback callback) {
  // Recorded in upper case, as the real client sends it, so a test sees "POST" for "post".
  calls.push_back({"request", url, upper(method), params});
  answer(std::move(callback));
}

}  // namespace platform::oauth
