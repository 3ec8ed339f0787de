/*
 * Works out where files live and makes the writable folders on demand. Each lookup starts anew: an
 * override set by setRoot or setResource wins, then the environment, then a default. Nothing is
 * cached, so a change of override takes effect at the next call. The two override strings are
 * shared state and are touched only under one mutex.
 */
#include "platform/folders/Folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {
std::mutex& foldersMutex() {
  static std::mutex m;
  return m;
}
std::string& rootOverride() {
  static std::string r;
  return r;
}
std::string& resourceOverride() {
  static std::string r;
  return r;
}

// An unset variable and an empty one count the same.
std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

std::string home() {
  std::string h = envOr("HOME");
  return h.empty() ? fs::temp_directory_path().string() : h;
}

// A failure to create the folder is ignored: the path comes back all the same, and the caller
// finds out when it opens a file there.
std::string ensured(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  return p.string();
}

fs::path baseFor(Folder folder) {
  std::string root;
  {
    // Copied under the lock, which is then released before the environment and file system are
    // consulted.
    std::lock_guard<std::mutex> lock(foldersMutex());
    root = rootOverride();
  }
  switch (folder) {
    case Folder::Documents: {
      if (!root.empty()) return fs::path(root) / "documents";
      std::string xdg = envOr("XDG_DATA_HOME");
      return xdg.empty() ? fs::path(home()) / ".local" / "share" / "brindosa" : fs::path(xdg) / "brindosa";
    }
    case Folder::Caches: {
      if (!root.empty()) return fs::path(root) / "caches";
      std::string xdg = envOr("XDG_CACHE_HOME");
      return xdg.empty() ? fs::path(home()) / ".cache" / "brindosa" : fs::path(xdg) / "brindosa";
    }
    case Folder::Temporary: {
      if (!root.empty()) return fs::path(root) / "tmp";
      std::error_code ec;
      fs::path t = fs::temp_directory_path(ec);
      if (ec) t = "/tmp";
      // The user id keeps users of a shared temporary folder apart: user 1000 gets
      // /tmp/brindosa-1000 when that folder is /tmp.
      return t / ("brindosa-" + std::to_string(getuid()));
    }
    case Folder::Resource:
      break;
  }
  return {};
}

std::string executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

std::string Folders::documents() {
  return ensured(baseFor(Folder::Documents));
}
std::string Folders::caches() {
  return ensured(baseFor(Folder::Caches));
}
std::string Folders::temporary() {
  return ensured(baseFor(Folder::Temporary));
}

// The first match wins. The override and the environment variable are taken as given; the folders
// beside the executable and from the build must exist to be chosen.
std::string Folders::resource() {
  {
    std::lock_guard<std::mutex> lock(foldersMutex());
    if (!resourceOverride().empty()) return resourceOverride();
  }
  std::string env = envOr("BRINDOSA_RESOURCE_DIR");
  if (!env.empty()) return env;
  std::error_code ec;
  std::string exeDir = executableDir();
  if (!exeDir.empty() && fs::is_directory(fs::path(exeDir) / "resources", ec))
    return (fs::path(exeDir) / "resources").string();
#ifdef BRINDOSA_DATA_FROM_BIN
  // Installed: PREFIX/bin/brindosa beside PREFIX/share/brindosa, wherever PREFIX now is.
  if (!exeDir.empty()) {
    // Works on the text of the path alone: /opt/bin joined with ../share/brindosa becomes
    // /opt/share/brindosa.
    const fs::path installed = (fs::path(exeDir) / BRINDOSA_DATA_FROM_BIN).lexically_normal();
    if (fs::is_directory(installed / "media", ec)) return installed.string();
  }
#endif
#ifdef BRINDOSA_BUILD_RESOURCE_DIR
  if (fs::is_directory(BRINDOSA_BUILD_RESOURCE_DIR, ec)) return BRINDOSA_BUILD_RESOURCE_DIR;
#endif
#ifdef BRINDOSA_INSTALL_DATA_DIR
  return BRINDOSA_INSTALL_DATA_DIR;
#else
  return exeDir;
#endif
}

std::string Folders::get(Folder folder) {
  switch (folder) {
    case Folder::Documents:
      return documents();
    case Folder::Caches:
      return caches();
    case Folder::Temporary:
      return temporary();
    case Folder::Resource:
      return resource();
  }
  return documents();
}

bool Folders::isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// The name is checked before get() runs, so a refused name creates no folder.
std::string Folders::pathFor(Folder folder, const std::string& name) {
  if (!isPlainFileName(name)) return {};
  return (fs::path(get(folder)) / name).string();
}

void Folders::setRoot(const std::string& root) {
  std::lock_guard<std::mutex> lock(foldersMutex());
  rootOverride() = root;
}

void Folders::setResource(const std::string& dir) {
  std::lock_guard<std::mutex> lock(foldersMutex());
  resourceOverride() = dir;
}

}  // namespace platform
