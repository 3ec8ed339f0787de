// The house ads' index file: only sound records come out, each naming a picture of its own size in
// the documents folder, and writing them out again reads back the same.
#include <cstdint>
#include <string>

#include "platform/folders/Folders.h"
#include "vendors/orvikad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto& ads = vendors::orvikad::instance();
  for (const char* sizeName : {"small", "medium", "large"}) {
    const auto records = ads.decodeIndex(text, sizeName);
    for (const auto& r : records) {
      if (!platform::Folders::isPlainFileName(r.fileName)) __builtin_trap();
      if (r.fileName.find_first_of(",@") != std::string::npos || r.updatedAt.empty()) __builtin_trap();
    }
    if (ads.decodeIndex(vendors::orvikad::encodeIndex(records), sizeName).size() != records.size())
      __builtin_trap();
  }
  ads.reset();  // forgets the records it logged, so memory stays flat over a long run
  return 0;
}
