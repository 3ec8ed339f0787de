#pragma once
// The root of the display tree, in content units. Its layers, bottom to top: scenes, overlays,
// top (toasts, above every scene) and native (alerts and dialogs).
#include "platform/display/Group.h"

namespace platform {

class Stage : public Group {
 public:
  static const std::shared_ptr<Stage>& instance();
  // Removes everything and builds fresh, empty layers (start of a run or of a test).
  static void reset();

  const GroupPtr& scenes() const { return scenes_; }
  const GroupPtr& overlays() const { return overlays_; }
  const GroupPtr& top() const { return top_; }
  const GroupPtr& native() const { return native_; }

  // Sends every later phase of a touch to `object` (nullptr releases). Without a touch id the
  // focus holds for every touch.
  void setFocus(const DisplayObjectPtr& object, int touchId = -1);

  // Draws the whole tree; `contentToPixels` is the screen's content transform.
  void draw(Canvas& canvas, const Affine& contentToPixels);

 private:
  void build();
  GroupPtr scenes_, overlays_, top_, native_;
};

// Shorthand for Stage::instance().
inline Stage& stage() {
  return *Stage::instance();
}

}  // namespace platform
