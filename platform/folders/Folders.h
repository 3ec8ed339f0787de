#pragma once
// Where the game keeps its files: documents (the database, schedules, logs), caches (downloaded
// pictures), temporary files, and the read-only resource folder the build writes.
#include <optional>
#include <string>

namespace platform {

enum class Folder { Documents, Caches, Temporary, Resource };

class Folders {
 public:
  // $XDG_DATA_HOME/brindosa, else ~/.local/share/brindosa; created on first use.
  static std::string documents();
  // $XDG_CACHE_HOME/brindosa, else ~/.cache/brindosa; created on first use.
  static std::string caches();
  // A brindosa folder under the system's temporary folder; created on first use.
  static std::string temporary();
  // $BRINDOSA_RESOURCE_DIR, else "resources" beside the executable, else the build's resource
  // folder, else the installed data folder. Never created.
  static std::string resource();
  static std::string get(Folder folder);

  // `name` inside `folder`. Empty when the name is not one plain file name (it holds a slash, is
  // empty, "." or ".."), so that a name that came from outside cannot reach another folder.
  static std::string pathFor(Folder folder, const std::string& name);
  static bool isPlainFileName(const std::string& name);

  // Points documents, caches and temporary at <root>/documents, <root>/caches and <root>/tmp
  // (tests and tools). An empty root goes back to the environment's folders.
  static void setRoot(const std::string& root);
  // Points the resource folder elsewhere; empty goes back to discovery.
  static void setResource(const std::string& dir);
};

}  // namespace platform
