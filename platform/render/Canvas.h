#pragma once
// What display objects draw on. One implementation draws through SDL's renderer (window or software
// surface); nothing here names an SDL type. Coordinates handed to a canvas are output pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class RasterImage;  // an image made in memory (a rendered text); see render/Raster.h

// The state a draw call inherits from its parents: content units to pixels, and the alpha so far.
struct DrawState {
  Affine toPixels;
  double alpha = 1;
};

// A mask in the masked group's own coordinates: a disc of `radius` about (0, 0), or a picture
// centred on (0, 0) whose light parts show and dark parts hide (outside the picture hides).
struct MaskShape {
  enum Kind { Circle, Picture } kind = Circle;
  double radius = 0;
  std::string path;
  double width = 0;  // the picture's size in local units
  double height = 0;
  Affine toPixels;  // local coordinates of the mask to output pixels
};

// What a canvas keeps in a picture object between frames, so that drawing the same picture again
// needs no look-up by its path. Owned by the object; only canvases read or write it.
struct PictureSlot {
  const void* picture = nullptr;
  uint64_t generation = 0;
};

// The smallest box holding what of `r` the `covers` leave bare, cutting off whole bands only (a
// cover spanning `r` across one way); empty when the covers hide all of it. Boxes in whole pixels.
inline Bounds uncoveredPart(Bounds r, const std::vector<Bounds>& covers) {
  bool cut = true;
  while (cut) {
    if (!(r.xMin < r.xMax && r.yMin < r.yMax)) return Bounds{};
    cut = false;
    for (const Bounds& c : covers) {
      const bool across = c.xMin <= r.xMin && c.xMax >= r.xMax, down = c.yMin <= r.yMin && c.yMax >= r.yMax;
      if (across && down) return Bounds{};
      if (across && c.yMin <= r.yMin && c.yMax > r.yMin) {
        r.yMin = c.yMax;
      } else if (across && c.yMax >= r.yMax && c.yMin < r.yMax) {
        r.yMax = c.yMin;
      } else if (down && c.xMin <= r.xMin && c.xMax > r.xMin) {
        r.xMin = c.xMax;
      } else if (down && c.xMax >= r.xMax && c.xMin < r.xMax) {
        r.xMax = c.xMin;
      } else {
        continue;
      }
      cut = true;
      if (!(r.xMin < r.xMax && r.yMin < r.yMax)) return Bounds{};
    }
  }
  return r;
}

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual double contentScale() const = 0;
  // A simple polygon (convex or not) in pixels, filled with one colour.
  virtual void fillPolygon(const std::vector<Vec2>& points, Color color, bool convex) = 0;
  // A picture of the resource folder, drawn to fill the local box (-w/2, -h/2)-(w/2, h/2) under m.
  // `slot` (may be null) belongs to the object drawing and lives at least until the frame is drawn.
  virtual void drawPicture(const std::string& path, double w, double h, const Affine& m, Color tint,
                           double alpha, PictureSlot* slot = nullptr) = 0;
  // A raster image to fill the local box (-w/2, -h/2)-(w/2, h/2) under m.
  virtual void drawRaster(const std::shared_ptr<const RasterImage>& image, double w, double h,
                          const Affine& m, Color tint, double alpha) = 0;
  // Nested clip rectangles in pixels; each push intersects with the one before.
  virtual void pushClip(const Bounds& pixels) = 0;
  virtual void popClip() = 0;
  // Draws what `content` draws into a separate layer covering `pixels`, keeps only what the mask
  // shows, and composites the layer. Masking is done on the CPU, so it suits small areas.
  virtual void drawMasked(const Bounds& pixels, const MaskShape& mask,
                          const std::function<void(Canvas&)>& content) = 0;

  // What a frame drawn in one go (a recorded frame) asks of the canvas that draws it, so it can leave
  // out pixels later opaque pictures paint over. Both may be left as they are.
  //
  // The whole-pixel box a picture call outside any clip or mask would paint entirely, whatever lies
  // below (an opaque picture, unturned, unfaded); empty when the canvas cannot promise that.
  virtual Bounds opaqueCover(const std::string& /*path*/, double /*w*/, double /*h*/, const Affine& /*m*/,
                             Color /*tint*/, double /*alpha*/, PictureSlot* /*slot*/) {
    return {};
  }
  // The pixels of the output, where a recorded frame leaves out what falls wholly outside; empty
  // when not known.
  virtual Bounds outputBounds() const { return {}; }
  // Called before the frame's first draw: these boxes (output pixels) will be painted over by
  // opaque pictures, so the frame's clear can leave them out.
  virtual void clearOnlyOutside(const std::vector<Bounds>& /*covers*/) {}

  // From now on, draws only within `area` (whole output pixels), over what the output holds, and
  // starts that area afresh as a frame would; nullptr draws everywhere again.
  virtual void setArea(const Bounds* /*area*/) {}

  // Copies of pictures this canvas keeps that were not drawn in the last frame, for `keepMs` of the
  // clock, may be let go (see Pictures.h).
  virtual void releaseIdle(uint64_t /*nowMs*/, uint64_t /*keepMs*/) {}
};

}  // namespace platform
