// The time service's answer: the date of this start.
#include <cstdint>
#include <string>

#include "commonFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)commonFunctions::parseServerDateTime(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
