#include "platform/system/ResourceDir.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {
std::optional<std::string>& chosen() {
  static std::optional<std::string> dir;
  return dir;
}

bool isDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::string find() {
  if (const char* env = std::getenv("BRINDOSA_RESOURCE_DIR"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "resources";
    if (isDir(beside)) return beside.string();
  }
  if (isDir(BRINDOSA_INSTALL_DATA_DIR)) return BRINDOSA_INSTALL_DATA_DIR;
  return BRINDOSA_BUILD_RESOURCE_DIR;
}
}  // namespace

const std::string& resourceDir() {
  if (!chosen()) chosen() = find();
  return *chosen();
}

void setResourceDir(const std::string& dir) { chosen() = dir; }
void resetResourceDir() { chosen().reset(); }

std::string resourcePath(const std::string& relative) {
  if (!relative.empty() && relative.front() == '/') return relative;
  return (fs::path(resourceDir()) / relative).string();
}

}  // namespace platform
