#pragma once
// A resource folder of the test's own, "<name>-<pid>" under the temporary folder with an empty
// "media" folder in it. It is the resource folder, with the picture cache cleared, from
// construction to destruction; then the build's folder is back and the test's folder is gone.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/render/Pictures.h"
#include "platform/system/ResourceDir.h"

namespace testsupport {

class ResourceFolder {
 public:
  explicit ResourceFolder(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir / "media");
    platform::setResourceDir(dir.string());
    platform::clearPictureCache();
  }
  ~ResourceFolder() {
    platform::resetResourceDir();
    platform::clearPictureCache();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  ResourceFolder(const ResourceFolder&) = delete;
  ResourceFolder& operator=(const ResourceFolder&) = delete;

  const std::filesystem::path dir;
};

}  // namespace testsupport
