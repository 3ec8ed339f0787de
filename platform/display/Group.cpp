/*
 * Keeps an ordered list of children and passes drawing, bounds and hit tests down to them through
 * their local transforms. The group owns its children by shared pointer, while a child points back
 * weakly. insert sets that back pointer and clears the removed mark; detach undoes the link. Clip
 * and mask are held in the group's own coordinates and apply to both drawing and hits.
 */
#include "platform/display/Group.h"

#include <algorithm>

#include "platform/render/Pictures.h"

namespace platform {

std::shared_ptr<Group> Group::create() {
  return std::make_shared<Group>();
}

void Group::insert(const DisplayObjectPtr& child) {
  insert(children_.size() + 1, child);
}

void Group::insert(size_t index, const DisplayObjectPtr& child) {
  if (!child) return;
  // A group inside itself would draw for ever.
  for (const DisplayObject* p = this; p; p = p->parent_.lock().get())
    if (p == child.get()) return;
  // child may be a reference into the old group's list, which detach erases from; this copy keeps
  // the pointer and the object valid.
  auto keep = child;
  if (auto old = child->parent()) old->detach(child.get());
  // Clamped after the detach, which may have shortened this very list: insert(3, A) on A, B, C
  // ends at index 2, giving B, C, A.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = std::static_pointer_cast<Group>(shared_from_this());
  keep->removed_ = false;
}

void Group::remove(const DisplayObjectPtr& child) {
  if (child && child->parent().get() == this) child->removeSelf();
}

void Group::remove(size_t index) {
  if (index < children_.size()) children_[index]->removeSelf();
}

void Group::clear() {
  // removeSelf erases from children_, which would break a loop running over that list itself.
  auto copy = children_;
  for (auto& c : copy) c->removeSelf();
}

int Group::indexOf(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// Leaves removed_ alone, so a move to another group doesn't read as a removal.
void Group::detach(DisplayObject* child) {
  std::erase_if(children_, [child](const DisplayObjectPtr& c) { return c.get() == child; });
  child->parent_.reset();
}

namespace {
void collect(const Group& g, const std::string& name, std::vector<DisplayObjectPtr>& out, bool firstOnly) {
  for (auto& c : g.children()) {
    if (firstOnly && !out.empty()) return;
    if (c->name == name) out.push_back(c);
    if (auto sub = dynamic_cast<const Group*>(c.get())) collect(*sub, name, out, firstOnly);
  }
}
}  // namespace

DisplayObjectPtr Group::find(const std::string& name) const {
  std::vector<DisplayObjectPtr> out;
  collect(*this, name, out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<DisplayObjectPtr> Group::findAll(const std::string& name) const {
  std::vector<DisplayObjectPtr> out;
  collect(*this, name, out, false);
  return out;
}

void Group::setCircleMask(double radius) {
  mask_ = Mask{MaskShape::Circle, radius, {}, 0, 0};
}

void Group::setPictureMask(const std::string& path, double w, double h) {
  // One missing side replaces both: w = 100 with h = 0 takes the picture's own size and ignores
  // the 100.
  if (w <= 0 || h <= 0) {
    auto size = pictureSize(path);
    w = size.width;
    h = size.height;
  }
  mask_ = Mask{MaskShape::Picture, 0, path, w, h};
}

// Worked out afresh from the children, hidden ones included; clip and mask don't shrink it. A
// child 100 wide, centred at x = 10 with xScale 2, covers -90 to 110.
Bounds Group::localBounds() const {
  Bounds b;
  for (auto& c : children_) b.merge(c->localTransform().applyBounds(c->localBounds()));
  return b;
}

void Group::setWidth(double w) {
  DisplayObject::setWidth(w);
}
void Group::setHeight(double h) {
  DisplayObject::setHeight(h);
}

Affine Group::maskTransform() const {
  return Affine::translate(maskX, maskY) * Affine::scale(maskScaleX, maskScaleY);
}

bool Group::passesClipAndMask(Vec2 p) const {
  if (clip_ && !clip_->contains(p)) return false;
  if (!mask_) return true;
  Vec2 m = maskTransform().inverse().apply(p);
  if (mask_->kind == MaskShape::Circle) return m.x * m.x + m.y * m.y <= mask_->radius * mask_->radius;
  if (mask_->width <= 0 || mask_->height <= 0) return false;
  // Turns mask coordinates, whose origin is the centre, into 0..1 across the picture: 50 in a mask
  // 200 wide gives u = 0.75.
  double u = m.x / mask_->width + 0.5, v = m.y / mask_->height + 0.5;
  return pictureCoverage(mask_->path, u, v) > 0.5;
}

bool Group::hitsLocal(Vec2 p) const {
  if (!passesClipAndMask(p)) return false;
  for (auto& c : children_) {
    if (!c->isHittable()) continue;
    if (c->hitsLocal(c->localTransform().inverse().apply(p))) return true;
  }
  return false;
}

void Group::drawChildren(Canvas& canvas, const Affine& m, double alpha) {
  DrawState state{m, alpha};
  // Drawing runs no game code, so the children cannot change under the loop.
  for (const auto& c : children_) c->render(canvas, state);
}

void Group::drawSelf(Canvas& canvas, const Affine& m, double alpha) {
  if (children_.empty()) return;
  if (clip_) canvas.pushClip(m.applyBounds(*clip_));
  if (mask_) {
    MaskShape shape;
    shape.kind = mask_->kind;
    shape.radius = mask_->radius;
    shape.path = mask_->path;
    shape.width = mask_->width;
    shape.height = mask_->height;
    shape.toPixels = m * maskTransform();
    Bounds maskLocal =
        mask_->kind == MaskShape::Circle
            ? Bounds::of(-mask_->radius, -mask_->radius, mask_->radius, mask_->radius)
            : Bounds::of(-mask_->width / 2, -mask_->height / 2, mask_->width / 2, mask_->height / 2);
    // Limits the work to pixels that both the children's box and the mask's box cover. If the two
    // don't meet, the area is empty and no child is drawn.
    Bounds area = m.applyBounds(localBounds()).intersect(shape.toPixels.applyBounds(maskLocal));
    if (!area.empty()) canvas.drawMasked(area, shape, [&](Canvas& c) { drawChildren(c, m, alpha); });
  } else {
    drawChildren(canvas, m, alpha);
  }
  if (clip_) canvas.popClip();
}

}  // namespace platform
