#pragma once
// A picture of the resource folder by the game's path, drawn fitted to the size it was given
// (its own size when none was given), centred on its origin and tinted by setFillColor.
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {

class Image : public DisplayObject {
 public:
  // w or h <= 0: the picture's own size (in content units, the plain file's pixels).
  static std::shared_ptr<Image> create(const std::string& path, double w = 0, double h = 0);
  Image(const std::string& path, double w, double h);

  const std::string& path() const { return path_; }
  // Shows another picture at the same size.
  void setPath(const std::string& path) {
    path_ = path;
    slot_ = {};
  }
  // Whether the picture's file was there.
  bool found() const { return found_; }

  Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
  void setWidth(double w) override { w_ = w; }
  void setHeight(double h) override { h_ = h; }

 protected:
  void drawSelf(Canvas& canvas, const Affine& m, double alpha) override;

 private:
  std::string path_;
  double w_ = 0;
  double h_ = 0;
  bool found_ = false;
  PictureSlot slot_;  // the canvas's hold on the loaded picture
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace platform
