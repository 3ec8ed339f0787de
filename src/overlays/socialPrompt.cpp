#include "overlays/socialPrompt.h"

#include <algorithm>

#include "dbManager.h"
#include "platform/display/Display.h"
#include "platform/native/Native.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"

namespace {
// How far (in the picture's own units) the bands reach over the picture's top and bottom edges.
constexpr double kPictureUnderBand = 6;
// The least a band shows, should a screen be so wide that the picture reaches the lines.
constexpr double kMinBandReach = 8;
}  // namespace

socialPrompt::socialPrompt(std::string picture, std::function<std::string()> link,
                           std::function<void(dbManager&)> answered)
    : dialogOverlay({.alpha = 190, .name = "promptDimmer", .swallows = true},
                    {.delayMs = 10, .effect = "zoomOutIn", .ms = 200}),
      picture_(std::move(picture)),
      link_(std::move(link)),
      answered_(std::move(answered)) {}

void socialPrompt::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;
  const auto& v = view();

  // One dialog: the two lines are its top and bottom bands, each reaching from its place (120 above
  // and below the centre) in over the picture's edge, so the picture fills the space between them and
  // its square corners lie under the bands. The band's picture is painted in its lower half only, its
  // upper edge on the line's place; the bottom band is the same picture turned upside down.
  const double k = sc.actualContentWidth / 480;
  const double pictureW = 325 * k, pictureH = 182.5 * k;
  const double bandReach = std::max(120 - (pictureH / 2 - kPictureUnderBand * k), kMinBandReach);
  auto pictureImage = platform::display::newImage(v, picture_, cx, cy, pictureW, pictureH);
  pictureImage->name = "promptPicture";
  pictureImage->addTapListener([this](platform::TapEvent&) {
    answer();
    return true;
  });
  for (double dy : {-120.0, 120.0}) {
    auto line = platform::display::newImage(v, "media/store/line.png", cx, cy + dy, pictureW, 2 * bandReach);
    line->name = dy < 0 ? "promptLineTop" : "promptLineBottom";
    if (dy > 0) line->yScale = -1;
  }

  platform::ButtonOptions o;
  o.id = "promptQuit";
  o.defaultFile = "media/iap/btn_quit.png";
  o.width = 40;
  o.height = 40;
  o.onRelease = [this](platform::TouchEvent&) { close(); };
  auto quit = platform::Button::create(o);
  quit->x = cx + pictureW / 2 - 40;  // on the upper line, 40 in from its right end
  quit->y = cy - 120;
  v->insert(quit);
}

void socialPrompt::answer() {
  if (isClosing()) return;
  // The page may not open; the prompt counts as answered all the same.
  platform::native::openURL(link_());
  close();
  answered_(*dbManager::shared());
}
