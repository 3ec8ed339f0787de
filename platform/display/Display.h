#pragma once
// Everything of the display tree in one include, and the short factories the game uses.
// Positions are centres in the parent (shapes, pictures, texts) unless a reference point is set.
#include "platform/display/DisplayObject.h"
#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/display/Text.h"

namespace platform::display {

// Each makes the object, centres it at (x, y) and inserts it on top of `parent` when one is given.
GroupPtr newGroup(const GroupPtr& parent = nullptr);
std::shared_ptr<Rect> newRect(const GroupPtr& parent, double x, double y, double w, double h);
std::shared_ptr<RoundedRect> newRoundedRect(const GroupPtr& parent, double x, double y, double w, double h,
                                            double cornerRadius);
std::shared_ptr<Circle> newCircle(const GroupPtr& parent, double x, double y, double radius);
std::shared_ptr<Line> newLine(const GroupPtr& parent, std::vector<Vec2> points);
std::shared_ptr<Polygon> newPolygon(const GroupPtr& parent, double x, double y, std::vector<Vec2> points);
// w or h <= 0: the picture's own size.
ImagePtr newImage(const GroupPtr& parent, const std::string& path, double x, double y, double w = 0,
                  double h = 0);
TextPtr newText(const GroupPtr& parent, const TextOptions& options, double x, double y);
TextPtr newText(const GroupPtr& parent, const std::string& text, double x, double y, const std::string& font,
                double size);
TextPtr newEmbossedText(const GroupPtr& parent, const std::string& text, double x, double y,
                        const std::string& font, double size);

}  // namespace platform::display
