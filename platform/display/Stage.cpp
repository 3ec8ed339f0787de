/*
 * Owns the one root of the display tree and builds its four layers; drawing starts here, and focus
 * requests pass on to Touches.
 */
#include "platform/display/Stage.h"

#include "platform/input/Touches.h"

namespace platform {

const std::shared_ptr<Stage>& Stage::instance() {
  static std::shared_ptr<Stage> s = [] {
    auto st = std::make_shared<Stage>();
    st->name = "stage";
    st->build();
    return st;
  }();
  return s;
}

void Stage::build() {
  clear();
  scenes_ = Group::create();
  scenes_->name = "stage.scenes";
  overlays_ = Group::create();
  overlays_->name = "stage.overlays";
  top_ = Group::create();
  top_->name = "stage.top";
  native_ = Group::create();
  native_->name = "stage.native";
  // Insertion order is stacking order, bottom first.
  for (auto& g : {scenes_, overlays_, top_, native_}) insert(g);
  x = y = 0;
  xScale = yScale = 1;
  rotation = 0;
  alpha = 1;
  isVisible = true;
}

// The Stage object itself survives, so references to it stay good, but layer pointers taken
// earlier name discarded groups.
void Stage::reset() {
  instance()->build();
  Touches::reset();
}

void Stage::setFocus(const DisplayObjectPtr& object, int touchId) {
  Touches::setFocus(object, touchId);
}

void Stage::draw(Canvas& canvas, const Affine& contentToPixels) {
  render(canvas, DrawState{contentToPixels, 1});
}

}  // namespace platform
