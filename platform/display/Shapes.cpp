/*
 * Turns shapes into pixel polygons for the canvas. Shape::drawSelf takes the points of outline()
 * in the shape's own coordinates, maps them through the transform, fills them and then strokes the
 * closed edge on top. Line strokes its points as an open path. Strokes are built as filled quads
 * after the mapping, so their width is the same along all edges even when the scale is uneven.
 */
#include "platform/display/Shapes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
uint8_t clamp255(int v) {
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Enough segments that a curve looks round at its size on screen.
int segmentsFor(double pixelRadius) {
  // A radius of 50 gives 40 + 8 = 48 segments; below 5 the floor of 12 holds, above 110 the
  // ceiling of 96.
  return std::clamp(static_cast<int>(pixelRadius * 0.8) + 8, 12, 96);
}

double pixelSize(const Affine& m) {
  // The square root of the area scale, so 2 by 8 counts as 4. A flip makes the determinant
  // negative, hence abs.
  return std::sqrt(std::abs(m.det()));
}

// A band of `width` pixels along each edge of the polyline, as quads.
void strokePolyline(Canvas& canvas, const std::vector<Vec2>& px, bool closed, double width, Color c) {
  size_t n = px.size();
  if (n < 2 || width <= 0 || c.a == 0) return;
  size_t edges = closed ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) {
    Vec2 a = px[i], b = px[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len <= 0) continue;
    // Half the width, at right angles to the edge. From (0, 0) to (10, 0) at width 4 it is (0, 2),
    // and with the extension the quad spans x -2 to 12 and y -2 to 2.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    // Extend each segment by half the width so corners close.
    double ex = dx / len * width / 2, ey = dy / len * width / 2;
    canvas.fillPolygon({{a.x + nx - ex, a.y + ny - ey},
                        {b.x + nx + ex, b.y + ny + ey},
                        {b.x - nx + ex, b.y - ny + ey},
                        {a.x - nx - ex, a.y - ny - ey}},
                       c, true);
  }
}

Color withAlpha(Color c, double alpha) {
  c.a = static_cast<uint8_t>(std::lround(std::clamp(c.a * alpha, 0.0, 255.0)));
  return c;
}
}  // namespace

void Shape::setStrokeColor(int r, int g, int b, int a) {
  stroke_ = {clamp255(r), clamp255(g), clamp255(b), clamp255(a)};
}

void Shape::drawSelf(Canvas& canvas, const Affine& m, double alpha) {
  auto local = outline();
  if (local.size() < 3) return;
  std::vector<Vec2> px;
  px.reserve(local.size());
  for (auto& p : local) px.push_back(m.apply(p));
  Color fill = withAlpha(fill_, alpha);
  if (fill.a > 0) canvas.fillPolygon(px, fill, isConvex());
  if (strokeWidth > 0)
    strokePolyline(canvas, px, true, strokeWidth * pixelSize(m), withAlpha(stroke_, alpha));
}

std::shared_ptr<Rect> Rect::create(double w, double h) {
  return std::make_shared<Rect>(w, h);
}
void Rect::setWidth(double w) {
  // Changes the size itself, not xScale as the base setter does, so resizing doesn't thicken the
  // stroke.
  w_ = w;
}
void Rect::setHeight(double h) {
  h_ = h;
}
std::vector<Vec2> Rect::outline() const {
  return {{-w_ / 2, -h_ / 2}, {w_ / 2, -h_ / 2}, {w_ / 2, h_ / 2}, {-w_ / 2, h_ / 2}};
}

std::shared_ptr<RoundedRect> RoundedRect::create(double w, double h, double r) {
  return std::make_shared<RoundedRect>(w, h, r);
}
std::vector<Vec2> RoundedRect::outline() const {
  // Arcs larger than half the shorter side would overlap: 30 on a 100 by 20 box becomes 10.
  double r = std::clamp(radius_, 0.0, std::min(w_, h_) / 2);
  if (r <= 0) return Rect::outline();
  std::vector<Vec2> pts;
  const int per = 6;
  // Corner centres clockwise from the top right; each arc turns a quarter.
  Vec2 centres[4] = {{w_ / 2 - r, -h_ / 2 + r},
                     {w_ / 2 - r, h_ / 2 - r},
                     {-w_ / 2 + r, h_ / 2 - r},
                     {-w_ / 2 + r, -h_ / 2 + r}};
  for (int k = 0; k < 4; ++k) {
    double start = -M_PI / 2 + k * M_PI / 2;
    for (int i = 0; i <= per; ++i) {
      double a = start + (M_PI / 2) * i / per;
      pts.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
    }
  }
  return pts;
}

std::shared_ptr<Circle> Circle::create(double radius) {
  return std::make_shared<Circle>(radius);
}
std::vector<Vec2> Circle::outline() const {
  int n = segmentsFor(r_ * 2);
  std::vector<Vec2> pts;
  pts.reserve(n);
  // Stops short of n, as that point would repeat the first.
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    pts.push_back({r_ * std::cos(a), r_ * std::sin(a)});
  }
  return pts;
}

std::shared_ptr<Line> Line::create(std::vector<Vec2> points) {
  return std::make_shared<Line>(std::move(points));
}
void Line::setStrokeColor(int r, int g, int b, int a) {
  stroke_ = {clamp255(r), clamp255(g), clamp255(b), clamp255(a)};
}
Bounds Line::localBounds() const {
  Bounds b;
  for (auto& p : points_) b.add(p);
  return b;
}
void Line::drawSelf(Canvas& canvas, const Affine& m, double alpha) {
  std::vector<Vec2> px;
  for (auto& p : points_) px.push_back(m.apply(p));
  // At least one pixel, so a line of width 2 at scale 0.25 still shows instead of thinning to 0.5.
  strokePolyline(canvas, px, false, std::max(1.0, strokeWidth * pixelSize(m)), withAlpha(stroke_, alpha));
}

std::shared_ptr<Polygon> Polygon::create(std::vector<Vec2> points) {
  return std::make_shared<Polygon>(std::move(points));
}
Bounds Polygon::localBounds() const {
  Bounds b;
  for (auto& p : points_) b.add(p);
  return b;
}
bool Polygon::hitsLocal(Vec2 p) const {
  // Even-odd rule.
  bool inside = false;
  size_t n = points_.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 &a = points_[i], &b = points_[j];
    // Flips for each edge crossed to the right of p. The y test skips level edges, so the division
    // by b.y - a.y never meets zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}
bool Polygon::isConvex() const {
  size_t n = points_.size();
  if (n < 4) return true;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 &a = points_[i], &b = points_[(i + 1) % n], &c = points_[(i + 2) % n];
    double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    // Nearly straight corners have no reliable turn direction, so they don't count; the others
    // must all turn the same way, whichever way that is.
    if (std::abs(cross) < 1e-12) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return true;
}

std::vector<Vec2> sectorPoints(double radius, double startDegrees, double sweepDegrees) {
  std::vector<Vec2> pts;
  if (sweepDegrees <= 0 || radius <= 0) return pts;
  bool full = sweepDegrees >= 360;
  if (full) sweepDegrees = 360;
  // Steps of at most 6 degrees: a 90 degree sweep makes 15 steps, so 16 arc points and the centre.
  int steps = std::max(2, static_cast<int>(std::ceil(sweepDegrees / 6)));
  if (!full) pts.push_back({0, 0});
  for (int i = 0; i <= steps; ++i) {
    // A full turn ends where it began, so the last point is left out; 60 remain, with no centre.
    if (full && i == steps) break;
    double deg = startDegrees + sweepDegrees * i / steps;
    double a = deg * M_PI / 180.0;
    // 0 degrees up, growing clockwise on a screen whose y points down.
    pts.push_back({radius * std::sin(a), -radius * std::cos(a)});
  }
  return pts;
}

}  // namespace platform
