// The social network's answer to "me/friends": the friend records the store imports.
#include <cstdint>
#include <string>

#include "dbManager.h"
#include "platform/util/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto doc = platform::json::decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc || !doc->is_object()) return 0;
  auto list = doc->find("data");
  if (list == doc->end()) return 0;
  for (const auto& f : dbManager::friendRecords(*list))
    if (!dbManager::isFriendId(f.id)) __builtin_trap();  // only usable ids reach the store
  return 0;
}
