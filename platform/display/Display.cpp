/*
 * Makes display objects and puts them into the tree in one call. A factory builds the object with
 * its class's create and hands it to place, which sets the position and inserts it in the parent.
 * The text factories that take separate arguments pack them into a TextOptions first and go
 * through the overload that takes one.
 */
#include "platform/display/Display.h"

namespace platform::display {

namespace {
// Keeps the concrete type T, so a caller gets back a Rect or Circle it can go on setting up. With
// a null parent the returned pointer is what keeps the object alive.
template <class T>
std::shared_ptr<T> place(const GroupPtr& parent, std::shared_ptr<T> obj, double x, double y) {
  obj->x = x;
  obj->y = y;
  if (parent) parent->insert(obj);
  return obj;
}
}  // namespace

GroupPtr newGroup(const GroupPtr& parent) {
  return place(parent, Group::create(), 0, 0);
}

std::shared_ptr<Rect> newRect(const GroupPtr& parent, double x, double y, double w, double h) {
  return place(parent, Rect::create(w, h), x, y);
}

std::shared_ptr<RoundedRect> newRoundedRect(const GroupPtr& parent, double x, double y, double w, double h,
                                            double cornerRadius) {
  return place(parent, RoundedRect::create(w, h, cornerRadius), x, y);
}

std::shared_ptr<Circle> newCircle(const GroupPtr& parent, double x, double y, double radius) {
  return place(parent, Circle::create(radius), x, y);
}

std::shared_ptr<Line> newLine(const GroupPtr& parent, std::vector<Vec2> points) {
  // At (0, 0) the points read directly as the parent's coordinates; newPolygon's points are
  // offsets from its x, y.
  return place(parent, Line::create(std::move(points)), 0, 0);
}

std::shared_ptr<Polygon> newPolygon(const GroupPtr& parent, double x, double y, std::vector<Vec2> points) {
  return place(parent, Polygon::create(std::move(points)), x, y);
}

ImagePtr newImage(const GroupPtr& parent, const std::string& path, double x, double y, double w, double h) {
  return place(parent, Image::create(path, w, h), x, y);
}

TextPtr newText(const GroupPtr& parent, const TextOptions& options, double x, double y) {
  return place(parent, Text::create(options), x, y);
}

TextPtr newText(const GroupPtr& parent, const std::string& text, double x, double y, const std::string& font,
                double size) {
  TextOptions o;
  o.text = text;
  o.font = font;
  o.fontSize = size;
  return newText(parent, o, x, y);
}

TextPtr newEmbossedText(const GroupPtr& parent, const std::string& text, double x, double y,
                        const std::string& font, double size) {
  TextOptions o;
  o.text = text;
  o.font = font;
  o.fontSize = size;
  o.embossed = true;
  return newText(parent, o, x, y);
}

}  // namespace platform::display
