// The social network's answer to "me": the player's own profile.
#include <cstdint>
#include <string>

#include "facebookUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto profile = facebookUtil::decodeProfile(std::string(reinterpret_cast<const char*>(data), size));
  if (profile && !profile->id.empty() && profile->id.size() > 64) __builtin_trap();  // ids name files
  return 0;
}
