#pragma once
// The resource folder: where the game's pictures, sounds and fonts are, under the paths the game uses.
#include <string>

namespace platform {

// BRINDOSA_RESOURCE_DIR when set, else "resources" beside the executable, else the installed data
// folder, else the build's own resource folder. Looked up once; setResourceDir overrides it.
const std::string& resourceDir();
void setResourceDir(const std::string& dir);
// Forgets the folder found or set, so the next resourceDir() looks again (tests).
void resetResourceDir();
// resourceDir() joined with a path of the game ("media/game/ui/bank.png").
std::string resourcePath(const std::string& relative);

}  // namespace platform
