#pragma once
// Filled shapes: rectangles (plain and with rounded corners), circles, lines and polygons.
// Rect, RoundedRect and Circle are centred on their own origin; a Line's and a Polygon's points are
// in their own coordinates, whose origin is their reference point.
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class Shape : public DisplayObject {
 public:
  void setStrokeColor(int r, int g, int b, int a = 255);
  Color strokeColor() const { return stroke_; }
  double strokeWidth = 0;

 protected:
  // The outline in own coordinates, closed.
  virtual std::vector<Vec2> outline() const = 0;
  virtual bool isConvex() const { return true; }
  void drawSelf(Canvas& canvas, const Affine& m, double alpha) override;
  Color stroke_{0, 0, 0, 255};
};

class Rect : public Shape {
 public:
  static std::shared_ptr<Rect> create(double w, double h);
  Rect(double w, double h) : w_(w), h_(h) {}
  Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
  void setWidth(double w) override;
  void setHeight(double h) override;

 protected:
  std::vector<Vec2> outline() const override;
  double w_, h_;
};

class RoundedRect : public Rect {
 public:
  static std::shared_ptr<RoundedRect> create(double w, double h, double cornerRadius);
  RoundedRect(double w, double h, double r) : Rect(w, h), radius_(r) {}
  double cornerRadius() const { return radius_; }

 protected:
  std::vector<Vec2> outline() const override;
  double radius_;
};

class Circle : public Shape {
 public:
  static std::shared_ptr<Circle> create(double radius);
  explicit Circle(double radius) : r_(radius) {}
  double radius() const { return r_; }
  void setRadius(double r) { r_ = r; }
  Bounds localBounds() const override { return Bounds::of(-r_, -r_, r_, r_); }
  bool hitsLocal(Vec2 p) const override { return p.x * p.x + p.y * p.y <= r_ * r_; }
  void setWidth(double w) override { r_ = w / 2; }
  void setHeight(double h) override { r_ = h / 2; }

 protected:
  std::vector<Vec2> outline() const override;
  double r_;
};

// A polyline of strokeWidth (default 1) in the stroke colour.
class Line : public DisplayObject {
 public:
  static std::shared_ptr<Line> create(std::vector<Vec2> points);
  explicit Line(std::vector<Vec2> points) : points_(std::move(points)) {}
  void append(Vec2 p) { points_.push_back(p); }
  const std::vector<Vec2>& points() const { return points_; }
  void setStrokeColor(int r, int g, int b, int a = 255);
  double strokeWidth = 1;
  Bounds localBounds() const override;

 protected:
  void drawSelf(Canvas& canvas, const Affine& m, double alpha) override;
  std::vector<Vec2> points_;
  Color stroke_{255, 255, 255, 255};
};

class Polygon : public Shape {
 public:
  static std::shared_ptr<Polygon> create(std::vector<Vec2> points);
  explicit Polygon(std::vector<Vec2> points) : points_(std::move(points)) {}
  void setPoints(std::vector<Vec2> points) { points_ = std::move(points); }
  const std::vector<Vec2>& points() const { return points_; }
  Bounds localBounds() const override;
  bool hitsLocal(Vec2 p) const override;

 protected:
  std::vector<Vec2> outline() const override { return points_; }
  bool isConvex() const override;
  std::vector<Vec2> points_;
};

// The points of a pie sector about (0, 0): from `startDegrees` clockwise through `sweepDegrees`,
// 0 degrees pointing up (12 o'clock). The centre comes first. A sweep of 360 or more is a full disc.
std::vector<Vec2> sectorPoints(double radius, double startDegrees, double sweepDegrees);

}  // namespace platform
