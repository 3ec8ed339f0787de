/*
 * Small stateless helpers for splitting text, checking for files, pausing and copying files.
 */
#include "core/utility.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/util/TextFile.h"

namespace utility {

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  // Only a separator that is the very first character drops its empty piece: "_a__b_" gives "a",
  // "", "b", while "__a" gives "", "a".
  bool atStart = true;
  for (char c : text) {
    if (c == separator) {
      if (!(atStart && piece.empty())) pieces.push_back(piece);
      piece.clear();
      atStart = false;
    } else {
      piece.push_back(c);
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

bool existsFile(const std::string& name) {
  return platform::textFileExists(name, platform::Folder::Documents);
}

void sleep(int ms) {
  // Zero and negative times return at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool copyFile(const std::string& sourceName, platform::Folder sourceFolder,
              const std::string& destinationName, platform::Folder destinationFolder) {
  const std::string from = platform::Folders::pathFor(sourceFolder, sourceName);
  const std::string to = platform::Folders::pathFor(destinationFolder, destinationName);
  if (from.empty() || to.empty()) return false;
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  // An empty source sets the fail state on content, not on in, so it passes the check below and is
  // copied as an empty file.
  content << in.rdbuf();
  if (in.bad()) return false;
  return platform::writeFileAtomically(to, content.str());
}

}  // namespace utility
