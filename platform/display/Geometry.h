#pragma once
// Points, boxes, colours and 2D affine transforms shared by the display tree and the renderers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

struct Vec2 {
  double x = 0;
  double y = 0;
};

// An axis-aligned box. A default box is empty; add() grows it.
struct Bounds {
  double xMin = std::numeric_limits<double>::infinity();
  double yMin = std::numeric_limits<double>::infinity();
  double xMax = -std::numeric_limits<double>::infinity();
  double yMax = -std::numeric_limits<double>::infinity();

  static Bounds of(double x0, double y0, double x1, double y1) {
    Bounds b;
    b.add(Vec2{x0, y0});
    b.add(Vec2{x1, y1});
    return b;
  }
  bool empty() const { return xMin > xMax || yMin > yMax; }
  double width() const { return empty() ? 0 : xMax - xMin; }
  double height() const { return empty() ? 0 : yMax - yMin; }
  double centerX() const { return empty() ? 0 : (xMin + xMax) / 2; }
  double centerY() const { return empty() ? 0 : (yMin + yMax) / 2; }
  void add(Vec2 p) {
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  void merge(const Bounds& o) {
    if (o.empty()) return;
    add(Vec2{o.xMin, o.yMin});
    add(Vec2{o.xMax, o.yMax});
  }
  bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  Bounds intersect(const Bounds& o) const {
    Bounds r;
    r.xMin = std::max(xMin, o.xMin);
    r.yMin = std::max(yMin, o.yMin);
    r.xMax = std::min(xMax, o.xMax);
    r.yMax = std::min(yMax, o.yMax);
    return r;
  }
};

// Red, green, blue and alpha, each 0 to 255.
struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  bool operator==(const Color&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Degrees, clockwise on screen (y grows downwards).
  static Affine rotate(double degrees) {
    double r = degrees * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // this applied after o.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double det() const { return a * d - b * c; }
  Affine inverse() const {
    double k = det();
    if (k == 0) return {0, 0, 0, 0, 0, 0};
    return {d / k, -b / k, -c / k, a / k, (c * ty - d * tx) / k, (b * tx - a * ty) / k};
  }
  // True when the transform neither rotates nor shears (it may flip).
  bool isAxisAligned() const { return std::abs(b) < 1e-9 && std::abs(c) < 1e-9; }
  Bounds applyBounds(const Bounds& in) const {
    Bounds out;
    if (in.empty()) return out;
    out.add(apply({in.xMin, in.yMin}));
    out.add(apply({in.xMax, in.yMin}));
    out.add(apply({in.xMin, in.yMax}));
    out.add(apply({in.xMax, in.yMax}));
    return out;
  }
};

}  // namespace platform
