/*
 * The folder is kept in one function-local optional: resourceDir() fills it from
 * Folders::resource() when it is empty, the setter overwrites it and the reset empties it.
 */
#include "platform/system/ResourceDir.h"

#include <filesystem>
#include <optional>

#include "platform/folders/Folders.h"

namespace platform {

namespace {
std::optional<std::string>& chosen() {
  static std::optional<std::string> dir;
  return dir;
}
}  // namespace

const std::string& resourceDir() {
  if (!chosen()) chosen() = Folders::resource();
  return *chosen();
}

void setResourceDir(const std::string& dir) {
  Folders::setResource(dir);
  chosen() = dir;
}

void resetResourceDir() {
  Folders::setResource("");
  chosen().reset();
}

std::string resourcePath(const std::string& relative) {
  // An absolute path skips both the lookup and the join.
  if (!relative.empty() && relative.front() == '/') return relative;
  return (std::filesystem::path(resourceDir()) / relative).string();
}

}  // namespace platform
