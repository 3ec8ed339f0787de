#pragma once
// The toast: a short message in the middle of the screen, above every scene.
#include <string>

#include "platform/display/Group.h"

namespace commonFunctions {

// A message in the middle of the screen, above every scene (a scene change leaves it). Animated,
// it stays 2600 ms, fades out over 300 ms and removes itself; otherwise the caller removes it.
// Removing it early, or twice, is harmless.
platform::GroupPtr showToast(const std::string& text, bool animate);

}  // namespace commonFunctions
