// The hosted backend's answer to a query; the first byte picks the status it came with.
#include <cstdint>
#include <string>

#include "platform/services/rest/RestClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const int kStatuses[] = {200, 400, 404, 500};
  int status = kStatuses[data[0] % 4];
  auto result = platform::rest::HttpBackend::decodeAnswer(
      status, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  if (!result.error && !result.results.is_array()) __builtin_trap();
  return 0;
}
