#pragma once
// A canvas that keeps a frame's draw calls instead of drawing them. Each frame is compared, call by
// call, with the one kept before it, so the loop knows exactly whether anything on screen moved,
// appeared, went or changed; a call put in or taken out is a change of its own, the calls after it
// still meet their earlier selves. The kept calls then play onto the real canvas. Pictures and texts are
// named as they are drawn (a path, a rendered text), so a new picture or text is a change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Canvas.h"

namespace platform {

class FrameRecord : public Canvas {
 public:
  // Starts recording a frame over the calls kept from the last one.
  void begin(double contentScale);
  // Ends it: whether any call differs from the frame before (or there are more or fewer calls).
  bool end();
  // Draws the kept calls onto `canvas`. Calls that later opaque pictures paint over (as the canvas
  // tells) are left out or drawn only where they show.
  void replay(Canvas& canvas) const;
  size_t size() const { return ops_.size(); }
  // Forgets the kept frame: the next one counts as changed.
  void clear() {
    ops_.clear();
    changedAll_ = true;
  }
  // Where the frame just recorded differs from the one before, as at most `most` disjoint boxes of
  // whole pixels within `output`; empty when it is better drawn whole (nothing is known of the
  // frame before, or most of the output changed). Every pixel a changed call paints, painted or
  // leaves bare lies within them, and so does each call that would be drawn differently when only
  // part of it is (a text drawn scaled, a mask): drawn within them only, over the frame before,
  // the output is what drawing it whole gives.
  std::vector<Bounds> changedParts(const Bounds& output, size_t most) const;

  double contentScale() const override { return scale_; }
  void fillPolygon(const std::vector<Vec2>& points, Color color, bool convex) override;
  void drawPicture(const std::string& path, double w, double h, const Affine& m, Color tint, double alpha,
                   PictureSlot* slot = nullptr) override;
  void drawRaster(const std::shared_ptr<const RasterImage>& image, double w, double h, const Affine& m,
                  Color tint, double alpha) override;
  void pushClip(const Bounds& pixels) override;
  void popClip() override;
  void drawMasked(const Bounds& pixels, const MaskShape& mask,
                  const std::function<void(Canvas&)>& content) override;

 private:
  enum class Kind : uint8_t { Polygon, Picture, Raster, PushClip, PopClip, MaskBegin, MaskEnd };
  struct Op {
    Kind kind = Kind::Polygon;
    bool convex = false;
    Color color;
    double w = 0, h = 0, alpha = 0;
    Affine m;
    Bounds bounds;
    std::string path;                           // picture
    PictureSlot* slot = nullptr;                // the picture object's, for this frame only
    std::shared_ptr<const RasterImage> raster;  // text
    std::vector<Vec2> points;                   // polygon
    MaskShape mask;                             // mask
    size_t end = 0;                             // mask: index of its MaskEnd
    uint16_t clipDepth = 0;                     // clips around the call
    bool masked = false;                        // drawn into a mask's layer

    // A picture's or a text's size, place, tint and alpha: the same as given, and set to them.
    bool placed(double pw, double ph, const Affine& pm, Color tint, double a) const;
    void setPlaced(double pw, double ph, const Affine& pm, Color tint, double a);
  };
  // How the replay draws one call: whole, within `box` only, or not at all.
  struct Plan {
    bool skip = false;
    bool trim = false;
    Bounds box;
  };
  // Works out the plan of every call from the opaque covers the canvas names.
  void plan(Canvas& canvas) const;
  // The kept call the next call is compared with and recorded into. `same` tells whether a kept
  // call of this kind draws what this one draws; `object` names the picture object drawing it, if
  // any. Kept calls this one moved past (a call removed, or the next calls of an object redrawn
  // further on) are dropped as changed; a call with no earlier self is put in.
  // `unchanged`: the kept call is this one as it was, drawn under the same clips and mask.
  template <class Same>
  Op& place(Kind kind, const Same& same, const PictureSlot* object, bool& unchanged);
  // Drops the kept calls [from, to): what they painted counts as changed.
  void drop(size_t from, size_t to);
  // How far ahead of its place a call is looked for among the kept calls.
  static constexpr size_t kLookAhead = 32;
  // The whole pixels a call may paint (clips aside); empty for calls that paint nothing.
  static Bounds paintBox(const Op& op);
  void changedAt(const Op& op) { changedBoxes_.push_back(paintBox(op)); }
  size_t replayRange(size_t from, size_t to, Canvas& canvas) const;

  std::vector<Op> ops_;
  size_t n_ = 0;
  uint16_t clipDepth_ = 0;
  int maskDepth_ = 0;
  bool changed_ = false;
  bool changedAll_ = true;
  std::vector<Bounds> changedBoxes_;
  mutable std::vector<Plan> plan_;
  mutable std::vector<Bounds> covers_;
  double scale_ = 1;
};

}  // namespace platform
