/*
 * Signs the player in to Twitter through the three OAuth steps and posts a status. A tweet call
 * fetches a request token, the web popup shows the sign-in page, and the callback address brings a
 * verifier that is exchanged for the access token. The steps run as callbacks that share one state
 * object, and outcomes reach the caller through the delegate stored there. Once the access token
 * is held, a tweet call goes straight to the tweet box, and sending the text is a separate call.
 */
#include "vendors/Twitter.h"

#include <memory>

#include "config/keys.h"
#include "platform/core/Log.h"
#include "platform/native/Alert.h"
#include "platform/native/Native.h"
#include "platform/services/oauth/OAuthClient.h"
#include "platform/services/webpopup/WebPopup.h"
#include "platform/util/Json.h"

namespace vendors::Twitter {
namespace {

// Request tokens live for one sign-in attempt, access tokens until reset() or the end of the
// process. Nothing here writes them to disk.
struct State {
  TweetDelegate delegate;
  bool alertShown = false;
  // The sign-in under way.
  std::string requestToken;
  std::string requestTokenSecret;
  // After a successful sign-in, for the rest of the run.
  std::string accessToken;
  std::string accessTokenSecret;
};

State& st() {
  static State s;
  return s;
}

const std::string& consumerKey() {
  return config::keys().TWITTER.CONSUMER_KEY;
}
const std::string& consumerSecret() {
  return config::keys().TWITTER.CONSUMER_SECRET;
}

// Trailing slashes go, so the appended path alone decides how the two join. A setting made of
// slashes alone becomes empty and counts as not configured.
std::string endpoint() {
  std::string api = config::services().twitterApi;
  while (!api.empty() && api.back() == '/') api.pop_back();
  return api;
}

// Each outcome goes to the delegate of the latest tweet, looked up when it happens.
void report(std::function<void()> TweetDelegate::*which) {
  // The handler is copied before the call, because it may itself call tweet() or reset() and so
  // replace the delegate it came from.
  auto fn = st().delegate.*which;
  if (fn) fn();
}

void failed(const char* why) {
  platform::logMessage(platform::LogCategory::Social, "microblog: %s", why);
  report(&TweetDelegate::twitterFailed);
}

// Tokens and verifiers are URL-safe words; anything else is not what the service sends, and is
// never pasted into an address.
bool isTokenForm(const std::string& s) {
  // An empty word is refused, which is how a missing key is caught: valueOf() returns an empty
  // string for it. A text such as "a%20b" fails on the percent sign.
  if (s.empty() || s.size() > 512) return false;
  for (unsigned char c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '~';
    if (!ok) return false;
  }
  return true;
}

// With a repeated key the first value counts.
std::string valueOf(const Pairs& pairs, const std::string& key) {
  for (const auto& [k, v] : pairs)
    if (k == key) return v;
  return {};
}

// The token and its secret of a token answer, when both come in the expected form.
bool tokenPair(const std::string& answer, std::string& token, std::string& secret) {
  // Both outputs are written even when the check fails, so callers pass local strings and copy
  // them into the state after a true result.
  const Pairs pairs = responseToTable(answer);
  token = valueOf(pairs, "oauth_token");
  secret = valueOf(pairs, "oauth_token_secret");
  return isTokenForm(token) && isTokenForm(secret);
}

void showConfigAlert() {
  // The alert shows once until reset(); later attempts still report their failure to the delegate.
  if (st().alertShown) return;
  st().alertShown = true;
  platform::showAlert(kConfigAlertTitle, kConfigAlertText, {"Learn More", "Cancel"},
                      [](const platform::AlertEvent& e) {
                        if (e.action == "clicked" && e.index == 1)
                          platform::native::openURL(config::keys().TWITTER.DEVELOPER_PAGE);
                      });
}

void accessTokenAnswer(const platform::oauth::Answer& answer) {
  if (answer.isError) {
    platform::logMessage(platform::LogCategory::Social,
                         "microblog: the access-token exchange failed (status %d)", answer.status);
    report(&TweetDelegate::twitterFailed);
    return;
  }
  std::string token, secret;
  if (!tokenPair(answer.response, token, secret)) {
    failed("the access-token answer holds no token");
    return;
  }
  st().accessToken = token;
  st().accessTokenSecret = secret;
  // With the request token gone, a repeated callback no longer matches this sign-in.
  st().requestToken.clear();
  st().requestTokenSecret.clear();
  report(&TweetDelegate::showTweetBox);
}

// Every address the sign-in page is about to load. Only an address at the popup's own loopback
// callback can end the sign-in, and any local program can send one there: only this sign-in's
// request token ends it, with a verifier in the service's form (go on to the access token) or as
// the player's decline ("denied"). Anything else at the callback is answered and waited past.
bool urlRequest(const platform::UrlRequestEvent& e, const std::string& webURL) {
  // Returning false ends the wait for the sign-in page; true lets it continue.
  if (e.errorCode != 0) {
    failed("the sign-in page could not be shown");
    return false;
  }
  // Searching backwards from position 0 makes this a pure prefix test. The service's own pages do
  // not start with the callback address and simply load on.
  if (e.url.rfind(webURL, 0) != 0) return true;
  const size_t q = e.url.find('?');
  // For "?oauth_token=abc&oauth_verifier=xyz" the table holds the pairs oauth_token/abc and
  // oauth_verifier/xyz.
  const Pairs query = responseToTable(q == std::string::npos ? "" : e.url.substr(q + 1));
  const std::string sent = st().requestToken;
  const std::string token = valueOf(query, "oauth_token");
  const std::string verifier = valueOf(query, "oauth_verifier");
  // The test for an empty stored token matters: a callback without oauth_token yields an empty
  // string, which would otherwise equal the empty token left when no sign-in is under way.
  if (!sent.empty() && token == sent && isTokenForm(verifier)) {
    platform::oauth::oauthClient().getAccessToken(token, verifier, st().requestTokenSecret, consumerKey(),
                                                  consumerSecret(), endpoint() + kAccessTokenPath,
                                                  accessTokenAnswer);
    return false;
  }
  if (!sent.empty() && valueOf(query, "denied") == sent) {
    // Cleared before the report, so the handler finds no sign-in under way and may start another.
    st().requestToken.clear();
    st().requestTokenSecret.clear();
    report(&TweetDelegate::twitterCancel);
    return false;
  }
  platform::logMessage(platform::LogCategory::Social,
                       "microblog: ignored a callback that is not this sign-in's; still waiting");
  return true;
}

void requestTokenAnswer(const platform::oauth::Answer& answer, const std::string& webURL) {
  if (answer.isError) {
    platform::logMessage(platform::LogCategory::Social, "microblog: no request token (status %d)",
                         answer.status);
    // The popup has not been shown on this path, so the callback address obtained in tweet() is
    // given back here.
    platform::webPopup().releaseRedirectAddress();
    report(&TweetDelegate::twitterFailed);
    return;
  }
  std::string token, secret;
  if (!tokenPair(answer.response, token, secret)) {
    platform::webPopup().releaseRedirectAddress();
    failed("the request-token answer holds no token");
    return;
  }
  // Stored before the page opens, since urlRequest() compares callbacks with this token.
  st().requestToken = token;
  st().requestTokenSecret = secret;
  platform::webPopup().show(endpoint() + kAuthenticatePath + "?oauth_token=" + token,
                            [webURL](const platform::UrlRequestEvent& e) { return urlRequest(e, webURL); });
}

}  // namespace

// Cuts at the first key separator, then at the next pair separator: "a=1&b=2" gives a/1, leaves
// "b=2", then gives b/2. A value may contain the key separator, so "a=b=c" gives a/"b=c". Text
// without a key separator gives no pair, order and duplicates are kept, and nothing is
// percent-decoded.
Pairs responseToTable(const std::string& text, const std::string& keySeparator,
                      const std::string& pairSeparator) {
  Pairs out;
  // An empty separator is found at position 0 without using up text; with both empty the loop
  // would never end.
  if (keySeparator.empty() || pairSeparator.empty()) return out;
  std::string rest = text;
  while (rest.find(keySeparator) != std::string::npos) {
    const size_t eq = rest.find(keySeparator);
    std::string key = rest.substr(0, eq);
    rest = rest.substr(eq + keySeparator.size());
    const size_t amp = rest.find(pairSeparator);
    if (amp == std::string::npos) {
      out.emplace_back(std::move(key), rest);
      break;
    }
    out.emplace_back(std::move(key), rest.substr(0, amp));
    rest = rest.substr(amp + pairSeparator.size());
  }
  return out;
}

bool isConfigured() {
  return !consumerKey().empty() && !consumerSecret().empty() && !endpoint().empty();
}

bool hasAccessToken() {
  return !st().accessToken.empty();
}

void reset() {
  st() = State{};
}

void tweet(const TweetDelegate& delegate, const std::string&) {
  // Stored first, so that even an immediate failure below reaches this caller. The text argument
  // is not used here; sendRequest() takes its own.
  st().delegate = delegate;
  if (hasAccessToken()) {
    report(&TweetDelegate::showTweetBox);
    return;
  }
  if (!isConfigured()) {
    showConfigAlert();
    failed(endpoint().empty() ? "no API endpoint configured" : "no consumer key or secret configured");
    return;
  }
  // The callbacks capture this address by value, as they run after this function has returned.
  const std::string webURL = platform::webPopup().redirectAddress();
  if (webURL.empty()) {
    failed("no callback address for the sign-in");
    return;
  }
  platform::oauth::oauthClient().getRequestToken(
      consumerKey(), webURL, endpoint() + kRequestTokenPath, consumerSecret(),
      [webURL](const platform::oauth::Answer& answer) { requestTokenAnswer(answer, webURL); });
}

// Needs an earlier successful sign-in and does not start one. The outcome goes to the delegate of
// the latest tweet() call.
void sendRequest(const std::string& text) {
  if (!hasAccessToken()) {
    failed("not signed in; the status was not sent");
    return;
  }
  platform::oauth::oauthClient().makeRequest(
      endpoint() + kStatusUpdatePath, {{"status", text}}, consumerKey(), st().accessToken, consumerSecret(),
      st().accessTokenSecret, "POST", [](const platform::oauth::Answer& answer) {
        if (answer.isError) {
          platform::logMessage(platform::LogCategory::Social,
                               "microblog: the status update failed (status %d)", answer.status);
          report(&TweetDelegate::twitterFailed);
          return;
        }
        auto decoded = platform::json::decode(answer.response);
        if (!decoded) {
          failed("the status update's answer is not JSON");
          return;
        }
        // A request that went through can still carry a refusal in its body, such as an object
        // with an "errors" member. The is_object() test comes first because other JSON values have
        // no members to look up.
        if (decoded->is_object() && (decoded->contains("errors") || decoded->contains("error"))) {
          failed("the status update was answered with an error");
          return;
        }
        report(&TweetDelegate::twitterSuccess);
      });
}

}  // namespace vendors::Twitter
