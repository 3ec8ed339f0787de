#pragma once
// Pictures made from what the display tree draws: a capture of the whole screen as it stands, as a
// display object, and a group saved as a PNG file.
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Group.h"
#include "platform/render/Raster.h"

namespace platform {

// A display object that shows a raster image fitted to its size, centred on its origin.
class Snapshot : public DisplayObject {
 public:
  Snapshot(std::shared_ptr<const RasterImage> image, double w, double h);
  const std::shared_ptr<const RasterImage>& image() const { return image_; }
  Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
  void setWidth(double w) override { w_ = w; }
  void setHeight(double h) override { h_ = h; }

 protected:
  void drawSelf(Canvas& canvas, const Affine& m, double alpha) override;

 private:
  std::shared_ptr<const RasterImage> image_;
  double w_, h_;
};

using SnapshotPtr = std::shared_ptr<Snapshot>;

namespace display {

// The whole screen as it stands now (every layer of the stage drawn at the output's pixel size),
// as a picture the size of the whole screen in content units, placed over the screen. Nothing is
// inserted anywhere. nullptr when no picture could be made.
SnapshotPtr captureScreen();
// Draws `group` (the box it covers on screen, at the screen's pixels per content unit) and writes
// it as a PNG file at `path`. False when there is nothing to draw or the file cannot be written.
bool save(const GroupPtr& group, const std::string& path);

}  // namespace display
}  // namespace platform
