#pragma once
// Splits a simple polygon into triangles (ear clipping), as indices into its points.
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

std::vector<int> triangulate(const std::vector<Vec2>& points);

}  // namespace platform
