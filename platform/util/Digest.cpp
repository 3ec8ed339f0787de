/*
 * Hashes, authenticates and encodes byte strings through OpenSSL's EVP interface. The hex variants
 * pass raw digest bytes through toHex. A failing OpenSSL call shows up as an empty string, not as
 * an exception.
 */
#include "platform/util/Digest.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>

namespace platform::digest {

std::string toHex(std::string_view bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Must be unsigned char: where char is signed, a byte such as 0xAF would be negative and index
  // outside kDigits. Here it gives 10 and 15, so "af".
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 0xf]);
  }
  return out;
}

std::string md5Hex(std::string_view data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), md, &len, EVP_md5(), nullptr) != 1) return {};
  return toHex(std::string_view(reinterpret_cast<const char*>(md), len));
}

std::string hmacSha1(std::string_view key, std::string_view data) {
  std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                        EVP_MAC_free);
  if (!mac) return {};
  std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_new(mac.get()), EVP_MAC_CTX_free);
  if (!ctx) return {};
  char digestName[] = "SHA1";
  // A length of 0 makes OpenSSL measure the name itself. The parameter only points at digestName,
  // so that buffer has to stay alive until EVP_MAC_init has read it.
  OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                         OSSL_PARAM_construct_end()};
  // EVP_MAC_init refuses a null key pointer even for an empty key.
  static const unsigned char kEmpty = 0;
  const unsigned char* k = key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_MAC_init(ctx.get(), k, key.size(), params) != 1) return {};
  if (EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
    return {};
  unsigned char out[EVP_MAX_MD_SIZE];
  size_t len = 0;
  if (EVP_MAC_final(ctx.get(), out, &len, sizeof out) != 1) return {};
  return std::string(reinterpret_cast<const char*>(out), len);
}

std::string hmacSha1Hex(std::string_view key, std::string_view data) {
  return toHex(hmacSha1(key, data));
}

std::string base64(std::string_view bytes) {
  if (bytes.empty()) return {};
  // Each started group of 3 bytes becomes 4 characters, plus one for the NUL that EVP_EncodeBlock
  // writes: 5 bytes need 8 + 1. The count it returns leaves the NUL out, so the resize below cuts
  // it off.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

}  // namespace platform::digest
