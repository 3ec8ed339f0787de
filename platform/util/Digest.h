#pragma once
// Digests through OpenSSL's EVP interface: MD5 as lower-case hex, HMAC-SHA1 (raw and hex), and
// Base64, which request signatures are written in.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::digest {

// 32 lower-case hexadecimal characters.
std::string md5Hex(std::string_view data);
// The 20 raw bytes of HMAC-SHA1(key, data).
std::string hmacSha1(std::string_view key, std::string_view data);
// The same, as 40 lower-case hexadecimal characters.
std::string hmacSha1Hex(std::string_view key, std::string_view data);
std::string toHex(std::string_view bytes);
// Standard Base64 with padding, no line breaks.
std::string base64(std::string_view bytes);
// `n` bytes from the system's cryptographic random source; false when there are none.
bool randomBytes(unsigned char* out, size_t n);

}  // namespace platform::digest
