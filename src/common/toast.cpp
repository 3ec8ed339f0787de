/*
 * Builds a named group of a dark box and a label, centres it on the screen and puts it in the
 * stage's top group. When animated, a delayed fade removes it at the end; otherwise it stays until
 * the caller removes the returned group.
 */
#include "common/toast.h"

#include "config/global.h"
#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/display/Text.h"
#include "platform/system/Screen.h"
#include "platform/time/Transition.h"

namespace commonFunctions {

platform::GroupPtr showToast(const std::string& text, bool animate) {
  auto toast = platform::Group::create();
  toast->name = "toast";
  platform::TextOptions o;
  o.text = text;
  o.font = hoboFont;
  o.fontSize = 20;
  o.embossed = true;
  auto label = platform::Text::create(o);
  label->name = "toastText";
  label->setTextColor(250, 204, 46);
  // The label is made first because the box takes its size from it: a text of 120 x 24 gets a box
  // of 140 x 32.
  auto box = platform::Rect::create(label->width() + 20, label->height() + 8);
  box->name = "toastBox";
  box->setFillColor(0, 0, 0, 160);
  // The box goes in before the label so that it lies behind the text.
  toast->insert(box);
  toast->insert(label);
  const auto& screen = platform::screen();
  toast->x = screen.contentWidth / 2;
  toast->y = screen.contentHeight / 2;
  platform::stage().top()->insert(toast);

  if (animate) {
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.delay = 2600;
    fade.time = 300;
    // The callback holds no ownership, so a toast that is already gone by the end of the fade is
    // simply skipped.
    std::weak_ptr<platform::Group> weak = toast;
    fade.onComplete = [weak] {
      if (auto t = weak.lock()) t->removeSelf();
    };
    platform::transition::to(toast, std::move(fade));
  }
  return toast;
}

}  // namespace commonFunctions
