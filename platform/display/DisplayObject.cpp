/*
 * Places, draws and dispatches events to nodes of the display tree. Position, scale, rotation and
 * reference point combine into localTransform, which render multiplies onto the parent's transform
 * on the way down and contentTransform chains on the way up. Sizes and named reference points are
 * worked out from the subclass's localBounds. Leaving the tree sets removed_, which isRemoved also
 * looks for in the ancestors.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>

#include "platform/display/Group.h"

namespace platform {

Vec2 referencePointOf(const Bounds& b, ReferencePoint rp) {
  // An empty box has infinite edges, so without this a corner would come out infinite.
  if (b.empty()) return {0, 0};
  double l = b.xMin, r = b.xMax, t = b.yMin, bo = b.yMax, cx = b.centerX(), cy = b.centerY();
  switch (rp) {
    case ReferencePoint::Center:
      return {cx, cy};
    case ReferencePoint::TopLeft:
      return {l, t};
    case ReferencePoint::TopCenter:
      return {cx, t};
    case ReferencePoint::TopRight:
      return {r, t};
    case ReferencePoint::CenterLeft:
      return {l, cy};
    case ReferencePoint::CenterRight:
      return {r, cy};
    case ReferencePoint::BottomLeft:
      return {l, bo};
    case ReferencePoint::BottomCenter:
      return {cx, bo};
    case ReferencePoint::BottomRight:
      return {r, bo};
  }
  return {cx, cy};
}

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

double DisplayObject::width() const {
  return localBounds().width();
}
double DisplayObject::height() const {
  return localBounds().height();
}
// Assigns the scale rather than multiplying it: bounds 50 wide and w = 100 give xScale 2, however
// often it is called. Empty or zero-wide bounds leave the scale alone, as it can't be worked out
// from them.
void DisplayObject::setWidth(double w) {
  double cur = localBounds().width();
  if (cur > 0) xScale = w / cur;
}
void DisplayObject::setHeight(double h) {
  double cur = localBounds().height();
  if (cur > 0) yScale = h / cur;
}

void DisplayObject::setFillColor(int r, int g, int b, int a) {
  // Clamps before narrowing: 300 becomes 255, where a bare cast would wrap it to 44.
  auto c = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  setFillColor(Color{c(r), c(g), c(b), c(a)});
}

void DisplayObject::setReferencePoint(ReferencePoint rp) {
  Vec2 next = referencePointOf(localBounds(), rp);
  // Keep the object where it is: the new reference point's place in the parent becomes x, y.
  Vec2 placed = localTransform().apply(next);
  // Must come after localTransform() above, which still needs the old point. A 100 by 20 box
  // centred at (50, 10) and set to TopLeft has next = (-50, -10), placed at (0, 0), so x and y
  // become 0.
  ref_ = next;
  if (referenceFollowsSize())
    namedRef_ = rp;
  else
    namedRef_.reset();
  x = placed.x;
  y = placed.y;
}

Affine DisplayObject::localTransform() const {
  Vec2 ref = referenceLocal();
  // Unturned (nearly everything): the same product, written out.
  if (rotation == 0) return {xScale, 0, 0, yScale, xScale * -ref.x + x, yScale * -ref.y + y};
  // Applied from right to left: the reference point goes to the origin, then scale, turn and the
  // move to x, y. Going there first is what keeps that point at x, y whatever the scale and turn.
  return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale) *
         Affine::translate(-ref.x, -ref.y);
}

Vec2 DisplayObject::referenceLocal() const {
  if (namedRef_) return referencePointOf(localBounds(), *namedRef_);
  return ref_;
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  // Parents multiply from the left, so the object's own transform is applied first.
  for (auto p = parent(); p; p = p->parent()) m = p->localTransform() * m;
  return m;
}

Bounds DisplayObject::contentBounds() const {
  return contentTransform().applyBounds(localBounds());
}

void DisplayObject::removeSelf() {
  if (auto p = parent()) p->detach(this);
  parent_.reset();
  removed_ = true;
}

// Removing a group thus counts for its whole subtree, while an object that was never inserted
// anywhere isn't removed.
bool DisplayObject::isRemoved() const {
  if (removed_) return true;
  for (auto p = parent(); p; p = p->parent())
    if (p->removed_) return true;
  return false;
}

void DisplayObject::toFront() {
  if (auto p = parent()) p->insert(shared_from_this());
}

void DisplayObject::toBack() {
  if (auto p = parent()) p->insert(0, shared_from_this());
}

int DisplayObject::addTouchListener(TouchListener l) {
  int id = nextListenerId_++;
  touch_.push_back({id, std::move(l)});
  return id;
}
int DisplayObject::addTapListener(TapListener l) {
  int id = nextListenerId_++;
  tap_.push_back({id, std::move(l)});
  return id;
}
void DisplayObject::removeTouchListener(int id) {
  std::erase_if(touch_, [id](auto& e) { return e.id == id; });
}
void DisplayObject::removeTapListener(int id) {
  std::erase_if(tap_, [id](auto& e) { return e.id == id; });
}
bool DisplayObject::hasTouchListeners() const {
  return !touch_.empty();
}
bool DisplayObject::hasTapListeners() const {
  return !tap_.empty();
}

namespace {
// Calls listeners from a copy, so a listener may add or remove listeners (or the object) safely.
template <class Entries, class Event>
bool callAll(const Entries& entries, Event& e) {
  // Because of the copy, a listener removed by an earlier one still gets this event, and one added
  // now waits for the next.
  auto copy = entries;
  for (auto& entry : copy)
    if (entry.fn && entry.fn(e)) return true;
  return false;
}
}  // namespace

bool DisplayObject::dispatchTouch(TouchEvent& e) {
  // Keeps the object alive through the calls even if a listener takes it out of its group.
  auto keep = shared_from_this();
  e.target = keep;
  return callAll(touch_, e);
}

bool DisplayObject::dispatchTap(TapEvent& e) {
  auto keep = shared_from_this();
  e.target = keep;
  return callAll(tap_, e);
}

void DisplayObject::render(Canvas& canvas, const DrawState& parent) {
  if (!isVisible) return;
  // An object at 0.5 in a parent at 0.5 draws at 0.25. At zero a group's children are skipped too,
  // since they draw from its drawSelf.
  double a = parent.alpha * std::clamp(alpha, 0.0, 1.0);
  if (a <= 0) return;
  drawSelf(canvas, parent.toPixels * localTransform(), a);
}

bool DisplayObject::hitsLocal(Vec2 p) const {
  return localBounds().contains(p);
}

bool DisplayObject::isHittable() const {
  if (isHitTestable) return true;
  return isVisible && alpha > 0;
}

double DisplayObject::getTweenProp(TweenProp p) const {
  switch (p) {
    case TweenProp::X:
      return x;
    case TweenProp::Y:
      return y;
    case TweenProp::Alpha:
      return alpha;
    case TweenProp::XScale:
      return xScale;
    case TweenProp::YScale:
      return yScale;
    case TweenProp::Rotation:
      return rotation;
    case TweenProp::Width:
      return width();
    case TweenProp::Height:
      return height();
  }
  return 0;
}

void DisplayObject::setTweenProp(TweenProp p, double v) {
  switch (p) {
    case TweenProp::X:
      x = v;
      break;
    case TweenProp::Y:
      y = v;
      break;
    case TweenProp::Alpha:
      alpha = v;
      break;
    case TweenProp::XScale:
      xScale = v;
      break;
    case TweenProp::YScale:
      yScale = v;
      break;
    case TweenProp::Rotation:
      rotation = v;
      break;
    case TweenProp::Width:
      setWidth(v);
      break;
    case TweenProp::Height:
      setHeight(v);
      break;
  }
}

}  // namespace platform
