#pragma once
// The resource folder as the drawing code sees it: looked up once through Folders::resource()
// ($BRINDOSA_RESOURCE_DIR, else "resources" beside the executable, else the build's or the installed
// data folder) and kept, since pictures and fonts ask for it on every load.
#include <string>

namespace platform {

const std::string& resourceDir();
// Points the resource folder elsewhere (Folders is told too).
void setResourceDir(const std::string& dir);
// Forgets the folder set, so the next resourceDir() looks again.
void resetResourceDir();
// resourceDir() joined with a path of the game ("media/game/ui/bank.png").
std::string resourcePath(const std::string& relative);

}  // namespace platform
