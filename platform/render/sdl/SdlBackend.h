#pragma once
// How a real window draws on this machine. A software OpenGL stack (llvmpipe, softpipe, swrast)
// costs tens of megabytes and a start-up's worth of time once loaded, and it is never unloaded:
// so the question is asked once, in a short child process, and its answer kept in the cache
// folder under a key of everything it depends on. Only a machine whose GPU is a real one loads
// OpenGL into the game.
#include <string>

namespace platform::sdlrenderer {

enum class Draw { Gpu, Surface };

struct Choice {
  Draw draw = Draw::Surface;
  // "forced" (BRINDOSA_RENDERER), "cache", "probe" (a child asked just now), "here" (no child could
  // be started: the renderer was tried in this process), "failed" (the child gave no answer).
  std::string source;
};

// What the answer depends on, one "name=value" a line: the video driver, the display and the
// variables that steer SDL and Mesa, the GPUs the kernel lists, the installed libraries (through
// the linker cache) and the SDL version.
std::string cacheKey(const std::string& videoDriver);

// Starts a child of this program that creates a hidden window with the GPU renderer and answers
// "gpu", "software" or "none" (no renderer at all); "" when it gave no answer within `timeoutMs`,
// "unstarted" when no child could be started.
std::string askChild(int timeoutMs = 5000);

// The choice for a window of `videoDriver`, SDL's video subsystem being up: forced by
// BRINDOSA_RENDERER=gpu|surface, else the cached answer under this machine's key, else a child's
// answer (then cached).
Choice choose(const std::string& videoDriver);

// Where the answer is kept.
std::string cacheFile();

}  // namespace platform::sdlrenderer
