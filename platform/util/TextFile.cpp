/*
 * Reads and writes whole files, by full path or by a name inside a folder. The calls that take a
 * name resolve it through Folders first and treat an empty path as a refusal. Saving passes
 * through writeFileAtomically, which completes a temporary file before it takes the target's
 * place.
 */
#include "platform/util/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {

bool writeFileAtomically(const std::string& path, const std::string& text) {
  static std::atomic<unsigned> counter{0};
  // The process id and the counter keep simultaneous writers apart. The file sits beside the
  // target because rename cannot cross file systems.
  std::string tmp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    // A signal may interrupt the call before anything is written; that is no failure and the same
    // bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    // write may take only part of the text, so the loop goes on with the rest.
    p += n;
    left -= size_t(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty string, which differs from no value.
  return ss.str();
}

void setAsideUnreadable(const std::string& path, const char* who) {
  const std::string target = path + ".unreadable";
  if (std::rename(path.c_str(), target.c_str()) == 0)
    logMessage(LogCategory::System, "%s: %s is unreadable; set aside as %s", who, path.c_str(),
               target.c_str());
  else
    logMessage(LogCategory::System, "%s: %s is unreadable and could not be set aside", who, path.c_str());
}

bool saveTextFile(const std::string& name, const std::string& text, Folder folder) {
  std::string path = Folders::pathFor(folder, name);
  return !path.empty() && writeFileAtomically(path, text);
}

std::optional<std::string> loadTextFile(const std::string& name, Folder folder) {
  std::string path = Folders::pathFor(folder, name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool textFileExists(const std::string& name, Folder folder) {
  std::string path = Folders::pathFor(folder, name);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  return bool(in);
}

}  // namespace platform
