#pragma once
// The base of everything drawn: a node of the display tree with a place in its parent, scale,
// rotation, alpha, tint, visibility, a reference point, a name, and touch and tap listeners.
//
// x, y is where the object's reference point sits in its parent's coordinates. Scale and rotation
// turn the object about that point. Shapes, pictures and texts have their reference point at their
// centre by default; groups, lines and polygons at their own origin (0, 0).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Tweenable.h"
#include "platform/display/Geometry.h"
#include "platform/input/Events.h"
#include "platform/render/Canvas.h"

namespace platform {

class Group;

enum class ReferencePoint {
  Center,
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

class DisplayObject : public Tweenable, public std::enable_shared_from_this<DisplayObject> {
 public:
  using TouchListener = std::function<bool(TouchEvent&)>;
  using TapListener = std::function<bool(TapEvent&)>;

  DisplayObject();
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  std::string name;  // for tests and tools to find the object; not drawn
  double x = 0;
  double y = 0;
  double xScale = 1;
  double yScale = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;     // 0..1, multiplied down the tree
  bool isVisible = true;
  // Lets an invisible (alpha 0 or isVisible false) object still receive touches and taps.
  bool isHitTestable = false;

  // Size in the object's own units (before its scale). Setting resizes shapes and pictures;
  // a group or text keeps its content and changes its scale instead.
  virtual double width() const;
  virtual double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // Tint for pictures and texts, fill for shapes. Components 0..255.
  void setFillColor(int r, int g, int b, int a = 255);
  void setFillColor(Color c) {
    fill_ = c;
    changed();
  }
  Color fillColor() const { return fill_; }

  // Moves the reference point to that point of the object's current bounds without moving the
  // object on screen (x and y change to match). On shapes, pictures and texts the point then
  // follows the object's size: a bar anchored at its left end grows to the right, a left-aligned
  // text keeps its left edge when its words change. On a group it stays where it was set, so that
  // adding children never moves the ones already there.
  void setReferencePoint(ReferencePoint rp);
  // The reference point in the object's own coordinates.
  Vec2 referenceLocal() const;
  void setReferenceLocal(Vec2 ref) {
    ref_ = ref;
    namedRef_.reset();
  }

  // The object's extent in its own coordinates (before placing, scaling and turning).
  virtual Bounds localBounds() const = 0;
  // Own coordinates to the parent's, and to content units.
  Affine localTransform() const;
  Affine contentTransform() const;
  Vec2 localToContent(Vec2 p) const { return contentTransform().apply(p); }
  Vec2 contentToLocal(Vec2 p) const { return contentTransform().inverse().apply(p); }
  // The box the object covers in content units.
  Bounds contentBounds() const;
  double contentWidth() const { return contentBounds().width(); }
  double contentHeight() const { return contentBounds().height(); }

  // The group holding this object, or nullptr.
  std::shared_ptr<Group> parent() const { return parent_.lock(); }
  // Takes the object out of its parent. Transitions on it stop. Calling it twice does nothing.
  void removeSelf();
  bool isRemoved() const override;
  void toFront();
  void toBack();

  // Touch and tap listeners. A listener returning true consumes the event; otherwise it goes on to
  // the object's next listener and then to what lies below. Returns an id for removal.
  int addTouchListener(TouchListener l);
  int addTapListener(TapListener l);
  void removeTouchListener(int id);
  void removeTapListener(int id);
  bool hasTouchListeners() const;
  bool hasTapListeners() const;
  bool dispatchTouch(TouchEvent& e);
  bool dispatchTap(TapEvent& e);

  // Draws the object and its children; `parent` is the state of the parent.
  void render(Canvas& canvas, const DrawState& parent);
  // Whether a point in the object's own coordinates hits it (its box by default).
  virtual bool hitsLocal(Vec2 p) const;
  // Whether this object can take part in hit tests now (visible, or made hit-testable).
  bool isHittable() const;

  // Tweenable
  double getTweenProp(TweenProp p) const override;
  void setTweenProp(TweenProp p, double v) override;

 protected:
  // Draws the object itself with `m` mapping its own coordinates to pixels.
  virtual void drawSelf(Canvas& canvas, const Affine& m, double alpha) = 0;
  // Called when something the object draws from changes (texts re-render on it).
  virtual void changed() {}
  // Whether a named reference point follows the object's bounds (see setReferencePoint).
  virtual bool referenceFollowsSize() const { return true; }

  Color fill_;
  Vec2 ref_;

 private:
  friend class Group;
  template <class L>
  struct Entry {
    int id;
    L fn;
  };
  std::weak_ptr<Group> parent_;
  std::optional<ReferencePoint> namedRef_;
  bool removed_ = false;
  int nextListenerId_ = 1;
  std::vector<Entry<TouchListener>> touch_;
  std::vector<Entry<TapListener>> tap_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// The point of `b` that a reference point names.
Vec2 referencePointOf(const Bounds& b, ReferencePoint rp);

}  // namespace platform
