#include "platform/display/Image.h"

#include "platform/render/Pictures.h"

namespace platform {

std::shared_ptr<Image> Image::create(const std::string& path, double w, double h) {
  return std::make_shared<Image>(path, w, h);
}

Image::Image(const std::string& path, double w, double h) : path_(path), w_(w), h_(h) {
  auto size = pictureSize(path);
  found_ = size.found;
  if (w_ <= 0 || h_ <= 0) {
    // A missing picture still takes up room, so the layout around it holds.
    w_ = size.found ? size.width : 64;
    h_ = size.found ? size.height : 64;
  }
}

void Image::drawSelf(Canvas& canvas, const Affine& m, double alpha) {
  canvas.drawPicture(path_, w_, h_, m, fill_, alpha, &slot_);
}

}  // namespace platform
