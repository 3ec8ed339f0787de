#pragma once
// vendors.Twitter: the microblog client. Signs the player in with OAuth 1.0a (request token, the
// sign-in page in the web popup, the verifier caught at the popup's loopback address, the access
// token) and posts one status text. The access token is held in memory for the rest of the run, so
// only the first post of a run signs in; nothing is ever stored.
//
// Settings: the API endpoint (config::services().twitterApi), the consumer key and secret
// (config::keys().TWITTER). Without them the client reports itself unconfigured: an alert the first
// time it is used, and every post fails.
//
// Tokens, secrets and verifiers never reach a log. Each answer of the service that does not come
// back in the expected form ends the flow with twitterFailed; an address at the callback that does
// not carry this sign-in's request token (with a verifier, or as "denied") is ignored.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vendors::Twitter {

// What a post's owner hears; exactly one of them per tweet (and one more, success or failure, per
// sendRequest after showTweetBox).
struct TweetDelegate {
  std::function<void()> twitterCancel;   // the player turned the sign-in down
  std::function<void()> twitterSuccess;  // the status was posted
  std::function<void()> twitterFailed;   // not configured, or an answer was an error or not understood
  std::function<void()> showTweetBox;    // signed in: ready for the text
};

// The API's fixed paths.
inline constexpr const char* kRequestTokenPath = "/oauth/request_token";
inline constexpr const char* kAuthenticatePath = "/oauth/authenticate";
inline constexpr const char* kAccessTokenPath = "/oauth/access_token";
inline constexpr const char* kStatusUpdatePath = "/1.1/statuses/update.json";

// The alert shown when the client is first used without its settings.
inline constexpr const char* kConfigAlertTitle = "Error";
inline constexpr const char* kConfigAlertText =
    "To develop for Twitter, you need to get an API key and application secret. This is available from "
    "Twitter's website.";

// Starts a post: showTweetBox at once while a token is held, else the sign-in. `message` is not
// used here (the post box shows it). The latest tweet owns the delegate.
void tweet(const TweetDelegate& delegate, const std::string& message);
// Posts `text` as the player's status (a signed POST with the single pair status = text); the
// latest delegate hears twitterSuccess, or twitterFailed for an error status, an answer that is not
// JSON or one that carries an error.
void sendRequest(const std::string& text);

// Splits "k=v&k2=v2" (separators "=" and "&") into pairs, in order; values are not decoded.
using Pairs = std::vector<std::pair<std::string, std::string>>;
Pairs responseToTable(const std::string& text, const std::string& keySeparator = "=",
                      const std::string& pairSeparator = "&");

// Whether the consumer key and secret and the endpoint are set.
bool isConfigured();
// Whether an access token is held.
bool hasAccessToken();
// Forgets the token, the sign-in under way, the delegate and the alert shown: a fresh run.
void reset();

}  // namespace vendors::Twitter
