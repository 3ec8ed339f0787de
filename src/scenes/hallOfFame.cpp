#include "scenes/hallOfFame.h"

#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"

namespace {

platform::SceneRegistrar<hallOfFame> registration("hallOfFame");

}  // namespace

void hallOfFame::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  // The page background under the list, over the whole screen, so no part of it is left black.
  auto bg = platform::display::newImage(view(), "media/tutorials/page/bg.png", sc.contentWidth / 2,
                                        sc.contentHeight / 2, sc.actualContentWidth, sc.actualContentHeight);
  bg->name = "background";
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
