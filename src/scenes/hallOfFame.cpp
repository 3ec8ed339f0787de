#include "scenes/hallOfFame.h"

#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"

namespace {

platform::SceneRegistrar<hallOfFame> registration("hallOfFame");

}  // namespace

void hallOfFame::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  platform::ScrollViewOptions o;
  o.left = 0;
  o.top = 0;
  o.width = sc.contentWidth;
  o.height = sc.contentHeight - 50;
  o.hideScrollBar = true;
  list_ = platform::ScrollView::create(o);
  list_->name = "hallOfFameList";
  view()->insert(list_);
}
