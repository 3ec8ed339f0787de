// The local store's file of unfinished purchases.
#include <cstdint>
#include <string>

#include "platform/services/store/SandboxStore.h"

// Parses the input as saved store state and traps when an accepted list holds a transaction
// without its own or its product's identifier.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto kept = platform::SandboxStore::parseState(std::string_view(reinterpret_cast<const char*>(data), size));
  if (kept)
    for (const auto& t : *kept)
      if (t.identifier.empty() || t.productIdentifier.empty()) __builtin_trap();
  return 0;
}
