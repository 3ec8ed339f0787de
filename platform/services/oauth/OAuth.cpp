/*
 * Turns an HTTP request and a set of consumer and token secrets into an OAuth 1.0a signature and
 * Authorization header, and reads such a header back. sign gathers the protocol pairs, has
 * signatureBaseString merge them with the request pairs and the url's own query, signs that text
 * and then writes the header. The signed text is built from the address as requestUrl gives it, so
 * the sender must use that form. The functions share no state; nonce and timestamp come in from
 * the caller.
 */
#include "platform/services/oauth/OAuth.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

#include "platform/util/Digest.h"

namespace platform::oauth {
namespace {

bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// RFC 3986, 5.2.4.
std::string removeDotSegments(std::string_view in) {
  // Each pass takes a piece off the front of in, so the loop ends. For "/a/b/../c" the output
  // grows to "/a/b", ".." cuts it to "/a", and "/c" makes it "/a/c".
  std::string out;
  while (!in.empty()) {
    if (in.starts_with("../")) {
      in.remove_prefix(3);
    } else if (in.starts_with("./")) {
      in.remove_prefix(2);
    } else if (in.starts_with("/./")) {
      in.remove_prefix(2);
    } else if (in == "/.") {
      in = "/";
    } else if (in.starts_with("/../") || in == "/..") {
      in = in.size() == 3 ? std::string_view("/") : in.substr(3);
      // Drops the last segment and its slash. With no slash left the output becomes empty, so
      // extra ".." segments stop at the root.
      size_t last = out.rfind('/');
      out.resize(last == std::string::npos ? 0 : last);
    } else if (in == "." || in == "..") {
      in = {};
    } else {
      // The search starts at 1 so that a leading slash stays with its segment and at least one
      // character is consumed.
      size_t next = in.find('/', 1);
      if (next == std::string_view::npos) next = in.size();
      out.append(in.substr(0, next));
      in.remove_prefix(next);
    }
  }
  return out;
}

// Leaves ASCII alone, '%' included, so escapes already in the address are not escaped twice.
void appendEscapingNonAscii(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
}

}  // namespace

// Works on bytes: a UTF-8 "é" (C3 A9) becomes "%C3%A9", and a blank becomes "%20", not '+'. The
// header, the form body and the base string all use this one form, so what is sent matches what is
// signed.
std::string percentEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // An escape needs two more characters. "%41" gives 4 * 16 + 1 = 65, 'A'; for "%4" or "%zz" the
    // '%' is copied and the scan goes on with the next character.
    if (c == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]);
      int lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

// Empty pieces are skipped: "a=1&&b" gives ("a", "1") and ("b", ""). Splitting comes before
// decoding, so an escaped "%26" or "%3D" stays part of its name or value.
Params parseForm(std::string_view text) {
  Params out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view pair = text.substr(start, end - start);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      if (eq == std::string_view::npos) {
        out.emplace_back(percentDecode(pair, true), "");
      } else {
        out.emplace_back(percentDecode(pair.substr(0, eq), true), percentDecode(pair.substr(eq + 1), true));
      }
    }
    start = end + 1;
  }
  return out;
}

std::string encodeForm(const Params& params) {
  std::string out;
  for (const auto& [name, value] : params) {
    if (!out.empty()) out.push_back('&');
    out += percentEncode(name);
    out.push_back('=');
    out += percentEncode(value);
  }
  return out;
}

std::string_view queryOf(std::string_view url) {
  size_t hash = url.find('#');
  if (hash != std::string_view::npos) url = url.substr(0, hash);
  size_t q = url.find('?');
  return q == std::string_view::npos ? std::string_view{} : url.substr(q + 1);
}

std::string requestUrl(std::string_view url) {
  // The fragment goes first, or a '?' inside it would be taken for the start of the query.
  size_t hash = url.find('#');
  if (hash != std::string_view::npos) url = url.substr(0, hash);
  size_t schemeEnd = url.find("://");
  size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
  // A query may follow the host directly. The path is then empty and becomes "/" below.
  size_t pathStart = url.find_first_of("/?", authorityStart);
  if (pathStart == std::string_view::npos) pathStart = url.size();
  size_t queryStart = url.find('?', pathStart);
  if (queryStart == std::string_view::npos) queryStart = url.size();

  std::string_view path = url.substr(pathStart, queryStart - pathStart);
  // "//x" as a request target reads as a host to some servers.
  while (path.starts_with("//")) path.remove_prefix(1);
  std::string cleanPath = removeDotSegments(path);
  if (cleanPath.empty()) cleanPath = "/";

  std::string out(url.substr(0, pathStart));
  appendEscapingNonAscii(out, cleanPath);
  appendEscapingNonAscii(out, url.substr(queryStart));
  return out;
}

std::string baseStringUri(std::string_view url) {
  size_t cut = url.find_first_of("?#");
  if (cut != std::string_view::npos) url = url.substr(0, cut);
  std::string scheme;
  size_t schemeEnd = url.find("://");
  if (schemeEnd != std::string_view::npos) {
    scheme = lower(url.substr(0, schemeEnd));
    url = url.substr(schemeEnd + 3);
  }
  size_t slash = url.find('/');
  std::string_view authority = url.substr(0, slash);
  std::string path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string host = lower(authority);
  // A colon inside the brackets of an IPv6 literal has a ']' after it and is no port separator.
  // With http, "Host:80" becomes "host", while "Host:8080" keeps its port.
  size_t colon = host.rfind(':');
  if (colon != std::string::npos && host.find(']', colon) == std::string::npos) {
    std::string port = host.substr(colon + 1);
    if ((scheme == "http" && port == "80") || (scheme == "https" && port == "443") || port.empty())
      host.resize(colon);
  }
  return (scheme.empty() ? std::string() : scheme + "://") + host + path;
}

std::string normalizedParameters(const Params& params) {
  std::vector<std::pair<std::string, std::string>> encoded;
  encoded.reserve(params.size());
  for (const auto& [name, value] : params) encoded.emplace_back(percentEncode(name), percentEncode(value));
  // Sorting must follow encoding, because escapes change the order: "a{" sorts after "aa" as it
  // stands, but its encoded form "a%7B" sorts before it.
  std::sort(encoded.begin(), encoded.end());
  std::string out;
  for (const auto& [name, value] : encoded) {
    if (!out.empty()) out.push_back('&');
    out += name;
    out.push_back('=');
    out += value;
  }
  return out;
}

std::string signatureBaseString(std::string_view method, std::string_view url, const Params& params) {
  const std::string sent = requestUrl(url);
  // The query is decoded here and encoded again later, so '+' and "%20" for a blank are signed
  // alike.
  Params all = parseForm(queryOf(sent));
  // A signature that came with the address is not part of what is signed (RFC 5849, 3.4.1.3.1).
  std::erase_if(all, [](const auto& pair) { return pair.first == "oauth_signature"; });
  all.insert(all.end(), params.begin(), params.end());
  std::string upper(method);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The parameters are escaped a second time, so their own '&' and '=' cannot be mistaken for the
  // separators here: a=1 and b=2 become "a%3D1%26b%3D2", and a blank in a value ends as "%2520".
  return upper + "&" + percentEncode(baseStringUri(sent)) + "&" + percentEncode(normalizedParameters(all));
}

std::string hmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret) {
  // The '&' stays even when the token secret is empty. Encoding each secret first keeps a '&'
  // inside one from looking like the separator.
  std::string key = percentEncode(consumerSecret) + "&" + percentEncode(tokenSecret);
  std::string signature = digest::base64(digest::hmacSha1(key, baseString));
  // Wipe the key copy: it holds both secrets in clear.
  std::fill(key.begin(), key.end(), '\0');
  return signature;
}

std::string makeNonce() {
  unsigned char bytes[16];
  if (!digest::randomBytes(bytes, sizeof bytes)) {
    std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

std::string makeTimestamp() {
  auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  return std::to_string(seconds.count());
}

// The request pairs are signed but appear in neither protocolParams nor the header; the caller
// must send them itself, unchanged, in the query or the body.
SignedRequest sign(std::string_view method, std::string_view url, const Params& requestParams,
                   const Credentials& credentials, const Params& extra, const std::string& nonce,
                   const std::string& timestamp) {
  SignedRequest out;
  Params& oauthParams = out.protocolParams;
  oauthParams.emplace_back("oauth_consumer_key", credentials.consumerKey);
  oauthParams.emplace_back("oauth_nonce", nonce);
  oauthParams.emplace_back("oauth_signature_method", "HMAC-SHA1");
  oauthParams.emplace_back("oauth_timestamp", timestamp);
  if (!credentials.token.empty()) oauthParams.emplace_back("oauth_token", credentials.token);
  oauthParams.insert(oauthParams.end(), extra.begin(), extra.end());

  Params all = oauthParams;
  all.insert(all.end(), requestParams.begin(), requestParams.end());
  out.baseString = signatureBaseString(method, url, all);
  out.signature = hmacSha1Signature(out.baseString, credentials.consumerSecret, credentials.tokenSecret);
  // Added only after the base string is built, since a signature cannot cover itself.
  oauthParams.emplace_back("oauth_signature", out.signature);

  std::vector<std::pair<std::string, std::string>> sorted(oauthParams.begin(), oauthParams.end());
  std::sort(sorted.begin(), sorted.end());
  out.authorization = "OAuth ";
  bool first = true;
  for (const auto& [name, value] : sorted) {
    if (!first) out.authorization += ", ";
    first = false;
    // Encoding removes quotes and commas from the values, so they cannot break the quoting; the
    // '+', '/' and '=' of base64 become "%2B", "%2F" and "%3D".
    out.authorization += percentEncode(name) + "=\"" + percentEncode(value) + "\"";
  }
  return out;
}

// Takes quoted and bare values: OAuth a="1", b=2 gives ("a", "1") and ("b", "2"). At a missing '='
// or closing quote it stops and returns the pairs read so far.
Params parseAuthorization(std::string_view header) {
  Params out;
  while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
  if (header.size() < 6 || lower(header.substr(0, 6)) != "oauth ") return out;
  header.remove_prefix(6);
  size_t i = 0;
  while (i < header.size()) {
    while (i < header.size() && (header[i] == ' ' || header[i] == ',')) ++i;
    size_t eq = header.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string name(header.substr(i, eq - i));
    i = eq + 1;
    std::string value;
    if (i < header.size() && header[i] == '"') {
      size_t close = header.find('"', i + 1);
      if (close == std::string_view::npos) break;
      value = std::string(header.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      size_t comma = header.find(',', i);
      if (comma == std::string_view::npos) comma = header.size();
      value = std::string(header.substr(i, comma - i));
      i = comma;
    }
    // A '+' stays a '+', since header values are percent-encoded, not form-encoded.
    out.emplace_back(percentDecode(name, false), percentDecode(value, false));
  }
  return out;
}

}  // namespace platform::oauth
