/*
 * Draws the stage or one group into an offscreen raster through a content-to-pixel transform, then
 * wraps the result in a display object or writes it as a PNG.
 */
#include "platform/display/Capture.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/render/Offscreen.h"
#include "platform/system/Screen.h"

namespace platform {

Snapshot::Snapshot(std::shared_ptr<const RasterImage> image, double w, double h)
    : image_(std::move(image)), w_(w), h_(h) {
  name = "snapshot";
}

void Snapshot::drawSelf(Canvas& canvas, const Affine& m, double alpha) {
  if (image_) canvas.drawRaster(image_, w_, h_, m, fill_, alpha);
}

namespace display {

SnapshotPtr captureScreen() {
  const Screen& s = screen();
  // The right-hand factor applies first: content units are scaled to pixels, then shifted by the
  // offset.
  const Affine toPixels =
      Affine::translate(s.offsetX, s.offsetY) * Affine::scale(s.contentScale, s.contentScale);
  auto image = renderOffscreen(s.pixelWidth, s.pixelHeight,
                               [&](Canvas& canvas) { Stage::instance()->draw(canvas, toPixels); });
  if (!image) return nullptr;
  auto shot = std::make_shared<Snapshot>(image, s.actualContentWidth, s.actualContentHeight);
  // A snapshot is drawn around its centre, hence the half size added to the screen's origin.
  shot->x = s.screenOriginX + s.actualContentWidth / 2;
  shot->y = s.screenOriginY + s.actualContentHeight / 2;
  return shot;
}

bool save(const GroupPtr& group, const std::string& path) {
  if (!group) return false;
  const Bounds b = group->contentBounds();
  const double scale = screen().contentScale;
  // Partial pixels round up, but the subtraction absorbs floating-point noise: 100.0000001 gives
  // 100, not 101.
  const int w = static_cast<int>(std::ceil(b.width() * scale - 1e-6));
  const int h = static_cast<int>(std::ceil(b.height() * scale - 1e-6));
  if (b.empty() || w <= 0 || h <= 0) {
    logMessage(LogCategory::Render, "save: the group draws nothing");
    return false;
  }
  auto parent = group->parent();
  // Puts the box's top-left corner at pixel 0, 0: with xMin 10 and scale 2, content x 15 lands on
  // 10. render takes the parent's state, so the group's own transform stays out.
  const Affine toPixels = Affine::scale(scale, scale) * Affine::translate(-b.xMin, -b.yMin) *
                          (parent ? parent->contentTransform() : Affine{});
  auto image = renderOffscreen(w, h, [&](Canvas& canvas) { group->render(canvas, DrawState{toPixels, 1}); });
  return image && saveRasterPng(*image, path);
}

}  // namespace display
}  // namespace platform
