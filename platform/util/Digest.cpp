/*
 * Computes digests, Base64 text and random bytes with functions looked up in libcrypto at run
 * time. Every use goes through one table, filled on the first call and only read after that.
 * Failures show as an empty string, or as false for random bytes, so callers must check for that
 * before they use a result.
 */
#include "platform/util/Digest.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <memory>

#include "platform/system/LateLibrary.h"

namespace platform::digest {

namespace {
// The system's libcrypto is loaded when a digest or random bytes are first asked for, not with
// the program: a start has no use for it before its first frame. Without it every digest is
// empty and randomBytes fails, which their callers already take as a failure.
struct Crypto {
  // The pointers below are null until they are bound, so each function here tests this flag before
  // it calls through one of them.
  bool loaded = false;
  // decltype takes the exact signature from the OpenSSL header without evaluating the name, so the
  // program needs no link to the library.
  decltype(&::EVP_Digest) Digest = nullptr;
  decltype(&::EVP_md5) md5 = nullptr;
  decltype(&::EVP_MAC_fetch) MAC_fetch = nullptr;
  decltype(&::EVP_MAC_free) MAC_free = nullptr;
  decltype(&::EVP_MAC_CTX_new) MAC_CTX_new = nullptr;
  decltype(&::EVP_MAC_CTX_free) MAC_CTX_free = nullptr;
  decltype(&::OSSL_PARAM_construct_utf8_string) PARAM_utf8 = nullptr;
  decltype(&::OSSL_PARAM_construct_end) PARAM_end = nullptr;
  decltype(&::EVP_MAC_init) MAC_init = nullptr;
  decltype(&::EVP_MAC_update) MAC_update = nullptr;
  decltype(&::EVP_MAC_final) MAC_final = nullptr;
  decltype(&::EVP_EncodeBlock) EncodeBlock = nullptr;
  decltype(&::RAND_bytes) RAND_bytes = nullptr;
};
const Crypto& crypto() {
  // The language runs this initialiser once, even when several threads make the first call
  // together.
  static const Crypto c = [] {
    Crypto t;
    LateLibrary lib("libcrypto.so.3");
    lib.bind(t.Digest, "EVP_Digest");
    lib.bind(t.md5, "EVP_md5");
    lib.bind(t.MAC_fetch, "EVP_MAC_fetch");
    lib.bind(t.MAC_free, "EVP_MAC_free");
    lib.bind(t.MAC_CTX_new, "EVP_MAC_CTX_new");
    lib.bind(t.MAC_CTX_free, "EVP_MAC_CTX_free");
    lib.bind(t.PARAM_utf8, "OSSL_PARAM_construct_utf8_string");
    lib.bind(t.PARAM_end, "OSSL_PARAM_construct_end");
    lib.bind(t.MAC_init, "EVP_MAC_init");
    lib.bind(t.MAC_update, "EVP_MAC_update");
    lib.bind(t.MAC_final, "EVP_MAC_final");
    lib.bind(t.EncodeBlock, "EVP_EncodeBlock");
    lib.bind(t.RAND_bytes, "RAND_bytes");
    t.loaded = lib.loaded();
    return t;
  }();
  return c;
}
}  // namespace

bool randomBytes(unsigned char* out, size_t n) {
  const Crypto& c = crypto();
  // RAND_bytes reports success with exactly 1. On false the contents of the buffer must not be
  // used.
  return c.loaded && c.RAND_bytes(out, static_cast<int>(n)) == 1;
}

std::string toHex(std::string_view bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The loop variable is unsigned so that the shift yields an index from 0 to 15. The byte 0xe9
  // gives "e9", and 0x0a keeps its leading zero as "0a".
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 0xf]);
  }
  return out;
}

std::string md5Hex(std::string_view data) {
  const Crypto& c = crypto();
  if (!c.loaded) return {};
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // The digest length comes back in len; MD5 gives 16 bytes and so 32 characters.
  if (c.Digest(data.data(), data.size(), md, &len, c.md5(), nullptr) != 1) return {};
  return toHex(std::string_view(reinterpret_cast<const char*>(md), len));
}

std::string hmacSha1(std::string_view key, std::string_view data) {
  const Crypto& c = crypto();
  if (!c.loaded) return {};
  std::unique_ptr<EVP_MAC, decltype(&::EVP_MAC_free)> mac(c.MAC_fetch(nullptr, "HMAC", nullptr), c.MAC_free);
  if (!mac) return {};
  // Declared after mac, so it is freed first, while the algorithm it was made from is still held.
  std::unique_ptr<EVP_MAC_CTX, decltype(&::EVP_MAC_CTX_free)> ctx(c.MAC_CTX_new(mac.get()), c.MAC_CTX_free);
  if (!ctx) return {};
  char digestName[] = "SHA1";
  // A length of 0 lets OpenSSL measure the name itself. The end entry is required, as the array is
  // passed without a count.
  OSSL_PARAM params[] = {c.PARAM_utf8(OSSL_MAC_PARAM_DIGEST, digestName, 0), c.PARAM_end()};
  // EVP_MAC_init refuses a null key pointer even for an empty key.
  static const unsigned char kEmpty = 0;
  const unsigned char* k = key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
  if (c.MAC_init(ctx.get(), k, key.size(), params) != 1) return {};
  if (c.MAC_update(ctx.get(), reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
    return {};
  unsigned char out[EVP_MAX_MD_SIZE];
  size_t len = 0;
  if (c.MAC_final(ctx.get(), out, &len, sizeof out) != 1) return {};
  // Built with an explicit length, because the raw bytes may contain zeros.
  return std::string(reinterpret_cast<const char*>(out), len);
}

std::string hmacSha1Hex(std::string_view key, std::string_view data) {
  // A failed HMAC is empty, and so is its hex form.
  return toHex(hmacSha1(key, data));
}

std::string base64(std::string_view bytes) {
  const Crypto& c = crypto();
  if (bytes.empty() || !c.loaded) return {};
  // Four characters for each started group of three bytes, plus one for the terminating zero that
  // EVP_EncodeBlock writes. Five bytes need 4 * 2 + 1 = 9; the call returns 8 and the resize below
  // drops the zero.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = c.EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

}  // namespace platform::digest
