// A picture from outside, as the header check sees it: whatever it lets through decodes within the
// size it allows (a picture bomb would break the memory limit of the run instead).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t w = 0, h = 0;
  const bool known = platform::announcedPictureSize(data, size, w, h);
  static const std::string file = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/brindosa-fuzz-picture-" + std::to_string(getpid()) +
           ".png";
  }();
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::string why;
  const bool accepted = platform::acceptableOutsidePicture(file, &why);
  if (accepted && (!known || w > uint32_t(platform::kMaxOutsidePictureSide) ||
                   h > uint32_t(platform::kMaxOutsidePictureSide)))
    __builtin_trap();
  if (accepted) {
    platform::PixelImage pixels;
    if (platform::readOutsidePicture(file, pixels) &&
        (pixels.width > platform::kMaxOutsidePictureSide || pixels.height > platform::kMaxOutsidePictureSide))
      __builtin_trap();
  }
  std::remove(file.c_str());
  return 0;
}
