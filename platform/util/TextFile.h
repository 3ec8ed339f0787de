#pragma once
// Whole text files by name in one of the folders (the documents folder unless told otherwise).
#include <optional>
#include <string>

#include "platform/folders/Folders.h"

namespace platform {

// Writes the whole text under `name`. The text goes to a temporary file first and is renamed
// over the old one, so a crash leaves the old text or the new one, never half of either.
// False when the name is not a plain file name or the write failed.
bool saveTextFile(const std::string& name, const std::string& text, Folder folder = Folder::Documents);
// The whole text, or nothing when there is no such file (or the name is not a plain file name).
std::optional<std::string> loadTextFile(const std::string& name, Folder folder = Folder::Documents);
// Whether a file of that name can be opened for reading.
bool textFileExists(const std::string& name, Folder folder = Folder::Documents);

// The same for a full path; the temporary file sits beside the target.
bool writeFileAtomically(const std::string& path, const std::string& text);
// The whole content of a file by full path, or nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::string& path);
// Moves a file whose content cannot be used to "<path>.unreadable" (replacing an older one), so
// that the next save does not destroy what a person may still recover. `who` starts the log line.
void setAsideUnreadable(const std::string& path, const char* who);

}  // namespace platform
