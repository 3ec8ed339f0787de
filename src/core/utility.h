#pragma once
// core.utility: small general helpers. Only `split` has callers; the others serve tools and
// future screens.
#include <string>
#include <vector>

#include "platform/folders/Folders.h"

namespace utility {

// The pieces of `text` between separators, in order. An empty piece at the very start is
// skipped, so is an empty rest after the last separator; two separators in a row give an empty
// piece between them. "ingredient_5" split at '_' gives "ingredient", "5".
std::vector<std::string> split(const std::string& text, char separator);

// Whether a file of that name in the documents folder can be opened for reading.
bool existsFile(const std::string& name);

// Holds the calling thread for that many milliseconds.
void sleep(int ms);

// Copies the whole content of one file over another. The names are plain file names inside
// their folders. False when either cannot be opened, or the read or write fails; the
// destination is replaced whole or left as it was.
bool copyFile(const std::string& sourceName, platform::Folder sourceFolder,
              const std::string& destinationName, platform::Folder destinationFolder);

}  // namespace utility
