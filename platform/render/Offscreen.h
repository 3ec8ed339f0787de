#pragma once
// Drawing away from the screen: a fresh software canvas of a given pixel size, whose result is kept
// as a raster image (the screen capture, a group saved as a picture file).
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Canvas.h"
#include "platform/render/Pictures.h"
#include "platform/render/Raster.h"

namespace platform {

// Runs `draw` on a transparent canvas of w x h pixels and returns what it drew; nullptr when no
// canvas could be made (a size of 0, or no memory).
std::shared_ptr<const RasterImage> renderOffscreen(int w, int h, const std::function<void(Canvas&)>& draw);
// The image's pixels (as drawn: colours multiplied by their alpha), and the image written as a PNG
// file with straight alpha, as picture readers expect.
PixelImage rasterPixels(const RasterImage& image);
bool saveRasterPng(const RasterImage& image, const std::string& path);

}  // namespace platform
