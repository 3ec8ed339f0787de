/*
 * Lays out a message dialog from whichever parameters are filled in: the panel first, the optional
 * texts and picture on it, then the OK plate and the close area. Nothing is kept in members; what
 * outlives create() is the display tree, the tap listener and the shared-state entry.
 */
#include "overlays/notificationOverlay.h"

#include "config/global.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"

namespace {

platform::SceneRegistrar<notificationOverlay> registration("overlays.notificationOverlay");

constexpr double kWrap = 150;

}  // namespace

notificationOverlay::notificationOverlay() : dialogOverlay({}, {.effect = "zoomOutIn", .ms = 200}) {}

notificationOverlay::~notificationOverlay() = default;

void notificationOverlay::create(const platform::ValueMap& params) {
  const auto& sc = platform::screen();
  const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;
  const auto& v = view();
  auto closer = [this](platform::TapEvent&) {
    close();
    return true;
  };

  addPanel("notificationPanel");

  // The text is made at 0, 0 and moved once its reference point is the top left corner, so a
  // longer text grows downwards from `top`. The title starts 30 above the message, which is the
  // height it has before the two meet.
  auto wrapped = [&](const std::string& key, double size, double top, const char* name) {
    platform::TextOptions o;
    o.text = params.text(key);
    o.font = hoboFont;
    o.fontSize = size;
    o.width = kWrap;
    auto t = platform::display::newText(v, o, 0, 0);
    t->setReferencePoint(platform::ReferencePoint::TopLeft);
    t->x = cx - 5;
    t->y = top;
    t->name = name;
    return t;
  };
  // An empty text counts as none.
  if (!params.text("title").empty())
    wrapped("title", 18, cy - 60, "notificationTitle")->setTextColor(0, 0, 0);
  if (!params.text("message").empty())
    wrapped("message", 15, cy - 30, "notificationMessage")->setTextColor(80, 80, 80);
  // The picture is centred at cx - 70 and the texts start at cx - 5, so one up to 130 wide stays
  // clear of them.
  if (!params.text("img").empty()) {
    auto img = platform::display::newImage(v, params.text("img"), cx - 70, cy - 30);
    img->name = "notificationImage";
  }

  auto ok = platform::display::newImage(v, "media/store/ui/buybutton.png", cx, cy + 70, 114, 25);
  ok->name = "okButton";
  ok->addTapListener(closer);
  auto okLabel = platform::display::newText(v, "OK", cx, cy + 70, hoboFont, 10);
  okLabel->name = "okLabel";

  // The panel picture draws the close mark under it.
  addCloseArea("closeArea");

  // Without the parameter the key is not written, and whatever value it held before stays.
  if (const auto* next = params.find("followedBy")) platform::sceneManager().state().set(kFollowedBy, *next);
}
