#include "platform/render/FrameRecord.h"

namespace platform {

namespace {
bool same(const Affine& x, const Affine& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
bool same(const Bounds& x, const Bounds& y) {
  return x.xMin == y.xMin && x.yMin == y.yMin && x.xMax == y.xMax && x.yMax == y.yMax;
}
bool same(const std::vector<Vec2>& x, const std::vector<Vec2>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i].x != y[i].x || x[i].y != y[i].y) return false;
  return true;
}
bool same(const MaskShape& x, const MaskShape& y) {
  return x.kind == y.kind && x.radius == y.radius && x.path == y.path && x.width == y.width &&
         x.height == y.height && same(x.toPixels, y.toPixels);
}
}  // namespace

void FrameRecord::begin(double contentScale) {
  if (contentScale != scale_) ops_.clear();
  scale_ = contentScale;
  n_ = 0;
  changed_ = false;
}

bool FrameRecord::end() {
  if (n_ != ops_.size()) {
    ops_.resize(n_);
    changed_ = true;
  }
  return changed_;
}

FrameRecord::Op& FrameRecord::slot(Kind kind, bool& fresh) {
  fresh = n_ >= ops_.size() || ops_[n_].kind != kind;
  if (n_ >= ops_.size()) ops_.emplace_back();
  Op& op = ops_[n_++];
  if (fresh) {
    op = Op{};
    op.kind = kind;
  }
  return op;
}

void FrameRecord::fillPolygon(const std::vector<Vec2>& points, Color color, bool convex) {
  bool fresh;
  Op& op = slot(Kind::Polygon, fresh);
  if (fresh || !(op.color == color) || op.convex != convex || !same(op.points, points)) {
    op.color = color;
    op.convex = convex;
    op.points = points;
    changed_ = true;
  }
}

void FrameRecord::drawPicture(const std::string& path, double w, double h, const Affine& m, Color tint,
                              double alpha, PictureSlot* pictureSlot) {
  bool fresh;
  Op& op = slot(Kind::Picture, fresh);
  op.slot = pictureSlot;  // always this frame's: the object of the frame before may be gone
  if (fresh || op.w != w || op.h != h || op.alpha != alpha || !(op.color == tint) || !same(op.m, m) ||
      op.path != path) {
    op.w = w;
    op.h = h;
    op.alpha = alpha;
    op.color = tint;
    op.m = m;
    if (op.path != path) op.path = path;
    changed_ = true;
  }
}

void FrameRecord::drawRaster(const std::shared_ptr<const RasterImage>& image, double w, double h,
                             const Affine& m, Color tint, double alpha) {
  bool fresh;
  Op& op = slot(Kind::Raster, fresh);
  // The kept pointer holds the old image alive, so a new image is never mistaken for it.
  if (fresh || op.raster != image || op.w != w || op.h != h || op.alpha != alpha || !(op.color == tint) ||
      !same(op.m, m)) {
    op.raster = image;
    op.w = w;
    op.h = h;
    op.alpha = alpha;
    op.color = tint;
    op.m = m;
    changed_ = true;
  }
}

void FrameRecord::pushClip(const Bounds& pixels) {
  bool fresh;
  Op& op = slot(Kind::PushClip, fresh);
  if (fresh || !same(op.bounds, pixels)) {
    op.bounds = pixels;
    changed_ = true;
  }
}

void FrameRecord::popClip() {
  bool fresh;
  slot(Kind::PopClip, fresh);
  changed_ = changed_ || fresh;
}

void FrameRecord::drawMasked(const Bounds& pixels, const MaskShape& mask,
                             const std::function<void(Canvas&)>& content) {
  bool fresh;
  const size_t at = n_;
  {
    Op& op = slot(Kind::MaskBegin, fresh);
    if (fresh || !same(op.bounds, pixels) || !same(op.mask, mask)) {
      op.bounds = pixels;
      op.mask = mask;
      changed_ = true;
    }
  }
  content(*this);
  slot(Kind::MaskEnd, fresh);
  changed_ = changed_ || fresh;
  ops_[at].end = n_ - 1;  // the slots may have moved: index, not reference
}

size_t FrameRecord::replayRange(size_t from, size_t to, Canvas& canvas) const {
  size_t i = from;
  while (i < to) {
    const Op& op = ops_[i];
    switch (op.kind) {
      case Kind::Polygon:
        canvas.fillPolygon(op.points, op.color, op.convex);
        break;
      case Kind::Picture:
        canvas.drawPicture(op.path, op.w, op.h, op.m, op.color, op.alpha, op.slot);
        break;
      case Kind::Raster:
        canvas.drawRaster(op.raster, op.w, op.h, op.m, op.color, op.alpha);
        break;
      case Kind::PushClip:
        canvas.pushClip(op.bounds);
        break;
      case Kind::PopClip:
        canvas.popClip();
        break;
      case Kind::MaskBegin: {
        const size_t inner = i + 1, last = op.end;
        canvas.drawMasked(op.bounds, op.mask, [&](Canvas& c) { replayRange(inner, last, c); });
        i = last;
        break;
      }
      case Kind::MaskEnd:
        break;
    }
    ++i;
  }
  return i;
}

void FrameRecord::replay(Canvas& canvas) const { replayRange(0, ops_.size(), canvas); }

}  // namespace platform
