#pragma once
// A display object that holds others. Children draw in order, the last on top, and inherit the
// group's place, scale, turn and alpha. A group can clip its children to a rectangle or mask them
// with a disc or a picture.
#include <optional>

#include "platform/display/DisplayObject.h"

namespace platform {

class Group : public DisplayObject {
 public:
  static std::shared_ptr<Group> create();

  // Adds a child on top. A child already in a group (this one included) moves here.
  void insert(const DisplayObjectPtr& child);
  // Adds a child at `index` (0 is the bottom; an index past the end puts it on top).
  void insert(size_t index, const DisplayObjectPtr& child);
  // Takes a child out, as child->removeSelf() does.
  void remove(const DisplayObjectPtr& child);
  void remove(size_t index);
  size_t numChildren() const { return children_.size(); }
  DisplayObjectPtr child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }
  // Removes every child.
  void clear();
  // Index of a child, or -1.
  int indexOf(const DisplayObject* child) const;

  // The first descendant with that name (depth first, bottom to top), or nullptr; and all of them.
  DisplayObjectPtr find(const std::string& name) const;
  std::vector<DisplayObjectPtr> findAll(const std::string& name) const;

  // Clips the children to a rectangle in the group's own coordinates.
  void setClip(const Bounds& localRect) { clip_ = localRect; }
  void clearClip() { clip_.reset(); }
  const std::optional<Bounds>& clip() const { return clip_; }

  // Masks the children: only what lies inside the disc (or the light parts of the picture) shows
  // and takes touches. maskX, maskY place the mask's centre in the group; maskScale scales it.
  void setCircleMask(double radius);
  // The picture is looked up like any picture; w, h default to its own size.
  void setPictureMask(const std::string& path, double w = 0, double h = 0);
  void clearMask() { mask_.reset(); }
  bool hasMask() const { return mask_.has_value(); }
  double maskX = 0;
  double maskY = 0;
  double maskScaleX = 1;
  double maskScaleY = 1;

  Bounds localBounds() const override;
  void setWidth(double w) override;
  void setHeight(double h) override;
  bool hitsLocal(Vec2 p) const override;
  // Whether a point in the group's own coordinates passes its clip and mask.
  bool passesClipAndMask(Vec2 p) const;

 protected:
  void drawSelf(Canvas& canvas, const Affine& m, double alpha) override;
  bool referenceFollowsSize() const override { return false; }

 private:
  friend class DisplayObject;
  struct Mask {
    MaskShape::Kind kind;
    double radius = 0;
    std::string path;
    double width = 0;
    double height = 0;
  };
  void detach(DisplayObject* child);
  void drawChildren(Canvas& canvas, const Affine& m, double alpha);
  Affine maskTransform() const;

  std::vector<DisplayObjectPtr> children_;
  std::optional<Bounds> clip_;
  std::optional<Mask> mask_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace platform
