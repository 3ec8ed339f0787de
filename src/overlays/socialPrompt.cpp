/*
 * Builds a prompt of one picture and a quit icon from three things a subclass hands over: the
 * picture, a function giving the link and a function recording the answer. A tap on the picture
 * goes through answer(), a tap on the quit icon straight to close(). Both listeners test a weak
 * copy of the liveness flag before they touch the object.
 */
#include "overlays/socialPrompt.h"

#include "dbManager.h"
#include "platform/display/Display.h"
#include "platform/native/Native.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"

socialPrompt::socialPrompt(std::string picture, std::function<std::string()> link,
                           std::function<void(dbManager&)> answered)
    : dimmedOverlay("promptDimmer", 190),
      picture_(std::move(picture)),
      link_(std::move(link)),
      answered_(std::move(answered)) {}

void socialPrompt::create(const platform::ValueMap&) {
  reopen();
  const auto& sc = platform::screen();
  const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;
  const auto& v = view();

  for (double dy : {-120.0, 120.0}) {
    auto line = platform::display::newImage(v, "media/store/line.png", cx, cy + dy, 500, 2);
    line->name = dy < 0 ? "promptLineTop" : "promptLineBottom";
  }

  // The picture is 325 x 182.5 on a screen 480 units wide and scales with the real width: at 576
  // units k is 1.2, giving 390 x 219. The lines and the quit icon keep their size.
  const double k = sc.actualContentWidth / 480;
  std::weak_ptr<bool> alive = this->alive();
  auto pictureImage = platform::display::newImage(v, picture_, cx, cy, 325 * k, 182.5 * k);
  pictureImage->name = "promptPicture";
  pictureImage->addTapListener([this, alive](platform::TapEvent&) {
    if (auto a = alive.lock(); a && *a) answer();
    return true;
  });

  platform::ButtonOptions o;
  o.id = "promptQuit";
  o.defaultFile = "media/iap/btn_quit.png";
  o.width = 40;
  o.height = 40;
  o.onRelease = [this, alive](platform::TouchEvent&) {
    if (auto a = alive.lock(); a && *a) close();
  };
  auto quit = platform::Button::create(o);
  quit->x = cx + 250 - 40;  // on the upper line, 40 in from its right end
  quit->y = cy - 120;
  v->insert(quit);
}

void socialPrompt::answer() {
  // Without this check a second tap during the closing would open the page again.
  if (closing()) return;
  // The page may not open; the prompt counts as answered all the same.
  platform::native::openURL(link_());
  close();
  // With no store in the shared state the page has opened and the prompt closes, but nothing is
  // recorded.
  if (auto store = platform::sceneManager().state().object<dbManager>("dbManager")) answered_(*store);
}
