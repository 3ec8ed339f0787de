#pragma once
// OAuth 1.0a request signing with HMAC-SHA1 (RFC 5849): percent-encoding, the signature base
// string, the signature and the Authorization header. Pure functions; the network client that
// uses them is OAuthClient.h.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::oauth {

// Name and value pairs, decoded. Order is kept; duplicates are allowed.
using Params = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 unreserved characters stay; every other byte becomes %XX (upper-case hex).
std::string percentEncode(std::string_view text);
// Undoes %XX; with plusIsSpace (form encoding) '+' becomes a blank. Broken escapes stay as they are.
std::string percentDecode(std::string_view text, bool plusIsSpace);
// "a=1&b=2" into pairs, decoded the form way. A pair without '=' has an empty value.
Params parseForm(std::string_view text);
// Pairs into "a=1&b=2", percent-encoded (for a query or a form body).
std::string encodeForm(const Params& params);

// The address as it goes on the wire: no fragment, the path's "." and ".." segments removed
// (RFC 3986, 5.2.4), a leading run of slashes made one, bytes outside ASCII percent-encoded.
// libcurl makes the same changes to what it is given, so an address passed through this first
// is sent exactly as it was signed.
std::string requestUrl(std::string_view url);
// The base string URI: scheme and host in lower case, default port dropped, no query or fragment.
std::string baseStringUri(std::string_view url);
// The query part of a url ("" when it has none).
std::string_view queryOf(std::string_view url);
// Encoded, sorted by name then value, joined by '&' (RFC 5849 3.4.1.3.2).
std::string normalizedParameters(const Params& params);
// METHOD&uri&params of the address as it goes on the wire (requestUrl). `params` holds the oauth_*
// protocol parameters and the form-body pairs (never oauth_signature or realm); the url's own
// query is added here, leaving out any oauth_signature pair in it.
std::string signatureBaseString(std::string_view method, std::string_view url, const Params& params);
// base64(HMAC-SHA1(consumerSecret&tokenSecret, baseString)).
std::string hmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret);

// A fresh nonce: 32 hex digits from the system's cryptographic random source.
std::string makeNonce();
// Seconds since 1970 in decimal.
std::string makeTimestamp();

struct Credentials {
  std::string consumerKey;
  std::string consumerSecret;
  std::string token;        // empty while asking for a request token
  std::string tokenSecret;  // empty while asking for a request token
};

struct SignedRequest {
  Params protocolParams;   // oauth_* including oauth_signature
  std::string baseString;  // holds no secret
  std::string signature;
  std::string authorization;  // the Authorization header value: OAuth k="v", ...
};

// Signs method + url + request pairs; the url is to be sent as requestUrl gives it. `extra` adds
// protocol pairs such as oauth_callback or oauth_verifier. Nonce and timestamp are passed in so
// that callers (and tests) choose them.
SignedRequest sign(std::string_view method, std::string_view url, const Params& requestParams,
                   const Credentials& credentials, const Params& extra, const std::string& nonce,
                   const std::string& timestamp);

// Parses an Authorization header of the OAuth scheme into its pairs (decoded). Empty when the
// header is not of that scheme.
Params parseAuthorization(std::string_view header);

}  // namespace platform::oauth
