#include "platform/render/FrameRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Raster.h"

namespace platform {

namespace {
// Compared exactly, with no tolerance, so the smallest movement counts as a change.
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

// Pictures smaller than this are not worth asking about as covers, nor cutting down, in pixels.
constexpr double kCoverArea = 128.0 * 128.0;
// Measured on the pixels saved, not on the picture's size: a trim must spare at least 4096 of them
// to be worth its extra clip.
constexpr double kTrimArea = 64.0 * 64.0;
// Covers kept at most (the largest), so a frame of many opaque tiles costs little to plan.
constexpr size_t kMostCovers = 8;

double area(const Bounds& b) {
  return b.empty() ? 0 : b.width() * b.height();
}
}  // namespace

void FrameRecord::begin(double contentScale) {
  changedAll_ = ops_.empty();
  if (contentScale != scale_) {
    ops_.clear();
    changedAll_ = true;
  }
  scale_ = contentScale;
  n_ = 0;
  clipDepth_ = 0;
  maskDepth_ = 0;
  changed_ = false;
  changedBoxes_.clear();
}

bool FrameRecord::end() {
  if (n_ != ops_.size()) {
    for (size_t i = n_; i < ops_.size(); ++i) changedAt(ops_[i]);
    ops_.resize(n_);
    changed_ = true;
  }
  return changed_;
}

Bounds FrameRecord::paintBox(const Op& op) {
  Bounds reach;
  double margin = 2;  // smoothing and placing to the pixel
  switch (op.kind) {
    case Kind::Picture:
    case Kind::Raster:
      reach = op.m.applyBounds(Bounds::of(-op.w / 2, -op.h / 2, op.w / 2, op.h / 2));
      if (op.m.isAxisAligned()) margin = 1;
      break;
    case Kind::Polygon:
      for (auto& p : op.points) reach.add(p);
      break;
    case Kind::PushClip:
    case Kind::MaskBegin:
      reach = op.bounds;
      margin = 1;
      break;
    default:
      return {};
  }
  if (reach.empty()) return {};
  if (!std::isfinite(reach.xMin + reach.yMin + reach.xMax + reach.yMax))
    return Bounds::of(-1e9, -1e9, 1e9, 1e9);
  return Bounds::of(std::floor(reach.xMin) - margin, std::floor(reach.yMin) - margin,
                    std::ceil(reach.xMax) + margin, std::ceil(reach.yMax) + margin);
}

bool FrameRecord::Op::placed(double pw, double ph, const Affine& pm, Color tint, double a) const {
  return w == pw && h == ph && alpha == a && color == tint && same(m, pm);
}

void FrameRecord::Op::setPlaced(double pw, double ph, const Affine& pm, Color tint, double a) {
  w = pw;
  h = ph;
  m = pm;
  color = tint;
  alpha = a;
}

void FrameRecord::drop(size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) changedAt(ops_[i]);
  ops_.erase(ops_.begin() + static_cast<long>(from), ops_.begin() + static_cast<long>(to));
  changed_ = true;
}

template <class Same>
FrameRecord::Op& FrameRecord::place(Kind kind, const Same& same, const PictureSlot* object, bool& unchanged) {
  const uint16_t depth = clipDepth_;
  const bool masked = maskDepth_ > 0;
  // Unchanged: the same call, drawn under the same clips and in or out of a mask alike.
  auto unchangedAt = [&](size_t i) {
    const Op& op = ops_[i];
    return op.kind == kind && op.clipDepth == depth && op.masked == masked && same(op);
  };
  auto take = [&]() -> Op& {
    Op& op = ops_[n_++];
    op.clipDepth = depth;
    op.masked = masked;
    return op;
  };
  const size_t ahead = std::min(ops_.size(), n_ + kLookAhead);
  unchanged = true;
  if (n_ < ops_.size() && unchangedAt(n_)) return take();
  // Calls that went before this one (an object removed or moved behind): they are dropped and what
  // they painted counts as changed, so the calls after them still meet their own earlier selves.
  for (size_t i = n_ + 1; i < ahead; ++i)
    if (unchangedAt(i)) {
      drop(n_, i);
      return take();
    }
  unchanged = false;
  changed_ = true;
  // Changed: the call of the same object (or, for calls that name none, the same kind of call in
  // its place) is redrawn where it was and where it is.
  auto mine = [&](size_t i) { return ops_[i].kind == kind && (!object || ops_[i].slot == object); };
  bool earlier = n_ < ops_.size() && mine(n_);
  for (size_t i = n_ + 1; !earlier && object && i < ahead; ++i)
    if (mine(i)) {
      drop(n_, i);
      earlier = true;
    }
  if (earlier) {
    changedAt(ops_[n_]);
    return take();
  }
  // A new call: put in before the calls kept from the frame before.
  Op fresh;
  fresh.kind = kind;
  ops_.insert(ops_.begin() + static_cast<long>(n_), std::move(fresh));
  return take();
}

void FrameRecord::fillPolygon(const std::vector<Vec2>& points, Color color, bool convex) {
  bool unchanged;
  Op& op = place(
      Kind::Polygon,
      [&](const Op& o) { return o.color == color && o.convex == convex && same(o.points, points); }, nullptr,
      unchanged);
  if (unchanged) return;
  op.color = color;
  op.convex = convex;
  op.points = points;
  changedAt(op);
}

void FrameRecord::drawPicture(const std::string& path, double w, double h, const Affine& m, Color tint,
                              double alpha, PictureSlot* pictureSlot) {
  bool unchanged;
  Op& op = place(
      Kind::Picture, [&](const Op& o) { return o.path == path && o.placed(w, h, m, tint, alpha); },
      pictureSlot, unchanged);
  op.slot = pictureSlot;  // always this frame's: the object of the frame before may be gone
  if (unchanged) return;
  op.setPlaced(w, h, m, tint, alpha);
  if (op.path != path) op.path = path;
  changedAt(op);
}

void FrameRecord::drawRaster(const std::shared_ptr<const RasterImage>& image, double w, double h,
                             const Affine& m, Color tint, double alpha) {
  bool unchanged;
  // The kept pointer holds the old image alive, so a new image is never mistaken for it.
  Op& op = place(
      Kind::Raster, [&](const Op& o) { return o.raster == image && o.placed(w, h, m, tint, alpha); }, nullptr,
      unchanged);
  if (unchanged) return;
  op.raster = image;
  op.setPlaced(w, h, m, tint, alpha);
  changedAt(op);
}

void FrameRecord::pushClip(const Bounds& pixels) {
  bool unchanged;
  Op& op = place(
      Kind::PushClip, [&](const Op& o) { return same(o.bounds, pixels); }, nullptr, unchanged);
  if (!unchanged) {
    op.bounds = pixels;
    changedAt(op);
  }
  ++clipDepth_;
}

void FrameRecord::popClip() {
  if (clipDepth_ > 0) --clipDepth_;
  bool unchanged;
  place(
      Kind::PopClip, [](const Op&) { return true; }, nullptr, unchanged);
}

void FrameRecord::drawMasked(const Bounds& pixels, const MaskShape& mask,
                             const std::function<void(Canvas&)>& content) {
  bool unchanged;
  const size_t at = n_;
  {
    Op& op = place(
        Kind::MaskBegin, [&](const Op& o) { return same(o.bounds, pixels) && same(o.mask, mask); }, nullptr,
        unchanged);
    if (!unchanged) {
      op.bounds = pixels;
      op.mask = mask;
      changedAt(op);
    }
  }
  ++maskDepth_;
  content(*this);
  place(
      Kind::MaskEnd, [](const Op&) { return true; }, nullptr, unchanged);
  --maskDepth_;
  ops_[at].end = n_ - 1;  // the calls may have moved: index, not reference
}
void FrameRecord::plan(Canvas& canvas) const {
  plan_.assign(ops_.size(), Plan{});
  covers_.clear();
  const Bounds output = canvas.outputBounds();
  // From the last call back: a call is hidden by the covers of the calls after it.
  for (size_t k = ops_.size(); k-- > 0;) {
    const Op& op = ops_[k];
    if (op.masked) continue;  // a mask's layer is drawn whole, or left out whole
    // With no cover yet nothing can be left out; only an unclipped picture can become one.
    if (covers_.empty() && (op.kind != Kind::Picture || op.clipDepth > 0)) continue;
    Bounds reach;
    switch (op.kind) {
      case Kind::Picture:
      case Kind::Raster:
        reach = op.m.applyBounds(Bounds::of(-op.w / 2, -op.h / 2, op.w / 2, op.h / 2));
        break;
      case Kind::Polygon:
        for (auto& p : op.points) reach.add(p);
        break;
      case Kind::MaskBegin:
        reach = op.bounds;
        break;
      default:
        continue;
    }
    if (reach.empty() || !std::isfinite(reach.xMin + reach.yMin + reach.xMax + reach.yMax)) continue;
    // Whole pixels; turned pictures and polygons with room for smoothing and for being placed to
    // the pixel (an unturned box is drawn within the pixels it touches).
    const bool boxed = (op.kind == Kind::Picture || op.kind == Kind::Raster) && op.m.isAxisAligned();
    const double margin = boxed || op.kind == Kind::MaskBegin ? 0 : 3;
    reach = Bounds::of(std::floor(reach.xMin) - margin, std::floor(reach.yMin) - margin,
                       std::ceil(reach.xMax) + margin, std::ceil(reach.yMax) + margin);
    if (!output.empty()) {
      // Only what falls on the output counts; a call wholly off it is left out.
      reach = reach.intersect(output);
      if (!(reach.xMin < reach.xMax && reach.yMin < reach.yMax)) {
        plan_[k].skip = true;
        continue;
      }
    }
    Bounds shows = reach;
    if (!covers_.empty()) {
      shows = uncoveredPart(reach, covers_);
      if (shows.empty()) {
        plan_[k].skip = true;
        continue;
      }
      if (op.kind == Kind::Picture && area(reach) - area(shows) >= kTrimArea) {
        plan_[k].trim = true;
        plan_[k].box = shows;
      }
    }
    if (op.kind != Kind::Picture || op.clipDepth > 0 || area(reach) < kCoverArea) continue;
    Bounds cover = canvas.opaqueCover(op.path, op.w, op.h, op.m, op.color, op.alpha, op.slot);
    if (cover.empty()) continue;
    cover = cover.intersect(shows);
    if (cover.empty()) continue;
    if (covers_.size() < kMostCovers) {
      covers_.push_back(cover);
    } else {
      auto smallest = std::min_element(covers_.begin(), covers_.end(),
                                       [](const Bounds& x, const Bounds& y) { return area(x) < area(y); });
      if (area(*smallest) < area(cover)) *smallest = cover;
    }
  }
  canvas.clearOnlyOutside(covers_);
}

std::vector<Bounds> FrameRecord::changedParts(const Bounds& output, size_t most) const {
  if (changedAll_ || output.empty()) return {};
  auto touches = [](const Bounds& a, const Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
  };
  auto inside = [](const Bounds& a, const Bounds& b) {
    return a.xMin >= b.xMin && a.yMin >= b.yMin && a.xMax <= b.xMax && a.yMax <= b.yMax;
  };
  std::vector<Bounds> parts;
  // Puts a box among the parts, merged with every part it meets, so the parts stay disjoint.
  auto absorb = [&](Bounds b) {
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < parts.size(); ++i)
        if (touches(parts[i], b)) {
          b.merge(parts[i]);
          parts.erase(parts.begin() + static_cast<long>(i));
          merged = true;
          break;
        }
    }
    parts.push_back(b);
  };
  // Adds a box; more parts than `most` are merged two at a time, the pair that grows least first.
  auto add = [&](Bounds b) {
    b = b.intersect(output);
    if (!(b.xMin < b.xMax && b.yMin < b.yMax)) return;
    absorb(b);
    while (parts.size() > most) {
      size_t bi = 0, bj = 1;
      double best = -1;
      for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
          Bounds u = parts[i];
          u.merge(parts[j]);
          const double growth = area(u) - area(parts[i]) - area(parts[j]);
          if (best < 0 || growth < best) {
            best = growth;
            bi = i;
            bj = j;
          }
        }
      Bounds u = parts[bi];
      u.merge(parts[bj]);
      parts.erase(parts.begin() + static_cast<long>(bj));
      parts.erase(parts.begin() + static_cast<long>(bi));
      absorb(u);
    }
  };
  for (const Bounds& b : changedBoxes_) add(b);
  // Calls drawn differently when cut (a mask's layer, a text scaled by the renderer) are taken in
  // whole wherever a part reaches into them.
  for (int round = 0; round < 4; ++round) {
    bool grew = false;
    for (const Op& op : ops_) {
      bool whole = op.kind == Kind::MaskBegin;
      if (op.kind == Kind::Raster && op.raster && op.m.isAxisAligned()) {
        const Vec2 p0 = op.m.apply({-op.w / 2, -op.h / 2}), p1 = op.m.apply({op.w / 2, op.h / 2});
        const long dw = std::lround(std::abs(p1.x - p0.x)), dh = std::lround(std::abs(p1.y - p0.y));
        whole = std::abs(dw - op.raster->pixelWidth()) > 1 || std::abs(dh - op.raster->pixelHeight()) > 1;
      }
      if (!whole) continue;
      const Bounds box = paintBox(op).intersect(output);
      for (const Bounds& p : parts)
        if (touches(p, box) && !inside(box, p)) {
          add(box);
          grew = true;
          break;
        }
    }
    if (!grew) break;
    if (round == 3) return {};
  }
  double changed = 0;
  for (const Bounds& p : parts) changed += area(p);
  // Most of it: drawn whole, in one go.
  if (changed > 0.6 * area(output)) return {};
  if (parts.empty()) parts.push_back(Bounds::of(output.xMin, output.yMin, output.xMin, output.yMin));
  return parts;
}

// Draws the entries from `from` up to but not including `to`; it calls itself for the inside of a
// mask.
size_t FrameRecord::replayRange(size_t from, size_t to, Canvas& canvas) const {
  const bool planned = plan_.size() == ops_.size();
  size_t i = from;
  while (i < to) {
    const Op& op = ops_[i];
    const Plan* p = planned ? &plan_[i] : nullptr;
    if (p && p->skip) {
      // A hidden mask is passed over together with its content: begin at 4 and end at 8 continues
      // at 9.
      i = op.kind == Kind::MaskBegin ? op.end + 1 : i + 1;
      continue;
    }
    switch (op.kind) {
      case Kind::Polygon:
        canvas.fillPolygon(op.points, op.color, op.convex);
        break;
      case Kind::Picture:
        // The clip surrounds this one picture and is popped right after it, so clips already open
        // are left as they were.
        if (p && p->trim) canvas.pushClip(p->box);
        canvas.drawPicture(op.path, op.w, op.h, op.m, op.color, op.alpha, op.slot);
        if (p && p->trim) canvas.popClip();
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
        // The content goes to the canvas handed in for the mask's layer, not to the outer one.
        // These calls have empty plans, so they are drawn whole.
        canvas.drawMasked(op.bounds, op.mask, [&](Canvas& c) { replayRange(inner, last, c); });
        // Lands on the end entry, and the step below moves past it.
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

void FrameRecord::replay(Canvas& canvas) const {
  // Planned anew on each replay, since the picture slots and what the canvas can promise may
  // differ from the last time.
  plan(canvas);
  replayRange(0, ops_.size(), canvas);
}

}  // namespace platform
