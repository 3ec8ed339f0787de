// The local leaderboard file.
#include <cstdint>
#include <string>

#include "platform/services/gamenetwork/LocalGameNetwork.h"

// Hands the raw input to the score parser and drops the result, so only a crash fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)platform::LocalGameNetwork::parseScores(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
