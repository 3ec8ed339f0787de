#include "platform/services/oauth/OAuth.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform::oauth;

namespace {
// Returns the first match, since names may repeat. The marker text keeps a missing parameter
// distinct from one present with an empty value.
std::string valueOf(const Params& params, const std::string& name) {
  for (const auto& [n, v] : params)
    if (n == name) return v;
  return "<absent>";
}
}  // namespace

TEST(OAuthEncoding, PercentEncodingKeepsOnlyUnreservedCharacters) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~"}, {"a b", "a%20b"},       {"=%3D", "%3D%253D"}, {"c@", "c%40"},
      {"*+!/&", "%2A%2B%21%2F%26"},       {"\xC3\xA9", "%C3%A9"},  // UTF-8 bytes, upper-case hex
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
    EXPECT_EQ(percentDecode(c.out, false), c.in) << c.out;
  }
  EXPECT_EQ(percentDecode("2+q%2", true), "2 q%2");  // form '+' and a broken escape
}

TEST(OAuthEncoding, BaseStringUriIsNormalised) {
  // Scheme and host are lowered and the default port and query dropped, while the path keeps its
  // case and its escapes.
  EXPECT_EQ(baseStringUri("HTTP://EXAMPLE.COM:80/r%20v/X?id=123"), "http://example.com/r%20v/X");
  // 8080 is not the default port for https, so it stays part of the signed URI.
  EXPECT_EQ(baseStringUri("https://www.example.net:8080/?q=1"), "https://www.example.net:8080/");
  // An empty path becomes "/".
  EXPECT_EQ(baseStringUri("https://Api.Example.com:443"), "https://api.example.com/");
  EXPECT_EQ(baseStringUri("http://127.0.0.1:8123/a#frag"), "http://127.0.0.1:8123/a");
}

// The worked example of RFC 5849, section 3.4.1.1: query and form-body pairs with repeated and
// empty names, encoded twice where the RFC says so.
TEST(OAuthSignature, BaseStringEqualsTheRfcWorkedExample) {
  Params params = {
      {"oauth_consumer_key", "9djdj82h48djs9d2"},
      {"oauth_token", "kkk9d7dh3k39sjv7"},
      {"oauth_signature_method", "HMAC-SHA1"},
      {"oauth_timestamp", "137131201"},
      {"oauth_nonce", "7d8f3e4a"},
  };
  Params body = parseForm("c2&a3=2+q");
  params.insert(params.end(), body.begin(), body.end());
  EXPECT_EQ(signatureBaseString("POST", "http://example.com/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b", params),
            "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%"
            "253D%25253D%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_"
            "nonce%3D7d8f3e4a%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%"
            "26oauth_token%3Dkkk9d7dh3k39sjv7");
}

// RFC 5849 gives no secrets for the section 3.4.1.1 request, so its signature cannot be
// recomputed; section 1.2 signs a request with published secrets, and that one must match.
TEST(OAuthSignature, SignedRequestEqualsTheRfcExampleWithKnownSecrets) {
  Credentials credentials{"dpf43f3p2l4k3l03", "kd94hf93k423kf44", "nnch734d00sl2jdk", "pfkkdhi9sl3r4s00"};
  SignedRequest signed_ = sign("GET", "http://photos.example.net/photos?file=vacation.jpg&size=original", {},
                               credentials, {}, "chapoH", "137131202");
  EXPECT_EQ(signed_.baseString,
            "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%"
            "3Ddpf43f3p2l4k3l03%26oauth_nonce%3DchapoH%26oauth_signature_method%3DHMAC-SHA1%26oauth_"
            "timestamp%3D137131202%26oauth_token%3Dnnch734d00sl2jdk%26size%3Doriginal");
  EXPECT_EQ(signed_.signature, "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
  EXPECT_NE(signed_.authorization.find("oauth_signature=\"MdpQcU8iPSUjWoN%2FUDMsK2sui9I%3D\""),
            std::string::npos);

  // The header parses back into the very pairs that were signed.
  Params parsed = parseAuthorization(signed_.authorization);
  EXPECT_EQ(valueOf(parsed, "oauth_signature"), "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
  EXPECT_EQ(valueOf(parsed, "oauth_token"), "nnch734d00sl2jdk");
  EXPECT_EQ(valueOf(parsed, "oauth_nonce"), "chapoH");
  EXPECT_EQ(parsed.size(), signed_.protocolParams.size());
  for (const auto& [name, value] : parsed) EXPECT_EQ(name.rfind("oauth_", 0), 0u) << name;
  EXPECT_TRUE(parseAuthorization("Basic abc").empty());
}

TEST(OAuthSignature, RequestTokenStepHasNoTokenAndSignsTheCallback) {
  SignedRequest s = sign("POST", "https://api.example.com/oauth/request_token", {}, {"key", "secret", "", ""},
                         {{"oauth_callback", "http://127.0.0.1:9/cb"}}, "n", "1");
  EXPECT_EQ(valueOf(s.protocolParams, "oauth_token"), "<absent>");
  EXPECT_NE(s.baseString.find("oauth_callback%3Dhttp%253A%252F%252F127.0.0.1%253A9%252Fcb"),
            std::string::npos);
  // Key is "secret&": an empty token secret still leaves the '&'.
  EXPECT_EQ(s.signature, hmacSha1Signature(s.baseString, "secret", ""));
  EXPECT_NE(s.signature, hmacSha1Signature(s.baseString, "secret", "x"));
}

TEST(OAuthSignature, NoncesAreFreshAndTimestampsAreSeconds) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string n = makeNonce();
    EXPECT_EQ(n.size(), 32u);
    EXPECT_EQ(n.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 50u);
  long long ts = std::stoll(makeTimestamp());
  EXPECT_GT(ts, 1500000000LL);  // seconds, not milliseconds
  // A millisecond count would be above 1500000000000 and break this upper bound.
  EXPECT_LT(ts, 100000000000LL);
}

// Addresses that libcurl would rewrite before sending: each is signed in the form that goes on
// the wire, which is what a provider rebuilds from the request line. The base strings are worked
// out by hand from RFC 5849, 3.4.1 and RFC 3986, 5.2.4.
TEST(OAuthWireForm, AddressesAreSignedAsTheyAreSent) {
  const Params protocol = {{"oauth_consumer_key", "k"}, {"oauth_nonce", "n"}};
  struct Case {
    const char* method;
    std::string url, wire, base;
  } cases[] = {
      {"GET", "http://Example.COM:80/caf\xC3\xA9/men\xC3\xBC?q=\xC3\xA9",
       "http://Example.COM:80/caf%C3%A9/men%C3%BC?q=%C3%A9",
       "GET&http%3A%2F%2Fexample.com%2Fcaf%25C3%25A9%2Fmen%25C3%25BC&oauth_consumer_key%3Dk%26oauth_nonce%"
       "3Dn%"
       "26q%3D%25C3%25A9"},
      {"GET", "http://example.com/a/./b/../c/d/..", "http://example.com/a/c/",
       "GET&http%3A%2F%2Fexample.com%2Fa%2Fc%2F&oauth_consumer_key%3Dk%26oauth_nonce%3Dn"},
      {"POST", "http://example.com//x//y", "http://example.com/x//y",
       "POST&http%3A%2F%2Fexample.com%2Fx%2F%2Fy&oauth_consumer_key%3Dk%26oauth_nonce%3Dn"},
      {"GET", "http://example.com/a?b=1#frag&c=2", "http://example.com/a?b=1",
       "GET&http%3A%2F%2Fexample.com%2Fa&b%3D1%26oauth_consumer_key%3Dk%26oauth_nonce%3Dn"},
      // A signature pair in the address's own query is not signed.
      {"GET", "http://example.com/a?oauth_signature=abc%3D&x=1",
       "http://example.com/a?oauth_signature=abc%3D&x=1",
       "GET&http%3A%2F%2Fexample.com%2Fa&oauth_consumer_key%3Dk%26oauth_nonce%3Dn%26x%3D1"},
      // Escaped dots are no dot segments; ".." above the root stays at the root.
      {"GET", "https://example.com:443/../../x/%2e%2E/y", "https://example.com:443/x/%2e%2E/y",
       "GET&https%3A%2F%2Fexample.com%2Fx%2F%252e%252E%2Fy&oauth_consumer_key%3Dk%26oauth_nonce%3Dn"},
      {"GET", "http://example.com", "http://example.com/",
       "GET&http%3A%2F%2Fexample.com%2F&oauth_consumer_key%3Dk%26oauth_nonce%3Dn"},
      {"GET", "http://example.com/.b/..c/a/.", "http://example.com/.b/..c/a/",
       "GET&http%3A%2F%2Fexample.com%2F.b%2F..c%2Fa%2F&oauth_consumer_key%3Dk%26oauth_nonce%3Dn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(requestUrl(c.url), c.wire);
    EXPECT_EQ(requestUrl(c.wire), c.wire);  // what is sent is not rewritten again
    EXPECT_EQ(signatureBaseString(c.method, c.url, protocol), c.base);
    EXPECT_EQ(signatureBaseString(c.method, c.wire, protocol), c.base);
  }
}
