/*
 * Builds display objects from the store's items in use and from the numbers the caller passes, and
 * keeps no state between calls. The static pieces are put into the caller's group and handed back,
 * so that the caller can replace or change them later. The floating texts are not handed back:
 * they run as tweens on the caller's timer manager and take themselves off the screen when the
 * last tween ends.
 */
#include "scenes/gameView.h"

#include <algorithm>

#include "commonFunctions.h"
#include "config/global.h"
#include "core/i18n.h"
#include "dataMapper.h"
#include "platform/display/Display.h"
#include "platform/display/Shapes.h"
#include "platform/system/Screen.h"
#include "platform/time/Transition.h"

namespace dayView {
namespace {

// Replaces the first match alone; a text without the placeholder comes back unchanged, so a
// translation that lacks "%s" shows no number.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
  auto at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// Rises to `y` in `riseMs` on the day's manager, then fades out over 300 ms after `fadeDelay` and
// goes; nothing follows once the text or the manager has gone.
void riseAndFade(const platform::DisplayObjectPtr& o, const std::shared_ptr<platform::TimerManager>& tm,
                 double y, uint64_t riseMs, uint64_t fadeDelay) {
  platform::TweenParams rise;
  rise.y = y;
  rise.time = riseMs;
  // The callbacks hold weak references, so a waiting tween keeps neither the text nor the manager
  // alive on its own.
  std::weak_ptr<platform::TimerManager> wtm = tm;
  std::weak_ptr<platform::DisplayObject> wo = o;
  rise.onComplete = [wtm, wo, fadeDelay] {
    auto obj = wo.lock();
    auto m = wtm.lock();
    if (!obj || !m) return;
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.delay = fadeDelay;
    fade.time = 300;
    fade.onComplete = [wo] {
      if (auto o2 = wo.lock()) o2->removeSelf();
    };
    m->to(obj, fade);
  };
  tm->to(o, rise);
}

}  // namespace

platform::ImagePtr drawBackground(const platform::GroupPtr& bgLayer, dbManager& store) {
  auto items = dataMapper::getInUseItems(store);
  auto bg = commonFunctions::getInUseAccessories("background", items);
  if (!bg) return nullptr;
  // Centred, with its top at the top of the content area, or of the screen where a letterboxed
  // screen starts above it; grown (keeping its shape) where the screen is larger than the picture.
  const auto& sc = platform::screen();
  // On an actual content area of 600 x 480 the factors are 1, 0.88 and 1.25, so the picture
  // becomes 852.5 x 480 and fills the height.
  const double s = std::max({1.0, sc.actualContentWidth / 682, sc.actualContentHeight / 384});
  auto pic = platform::Image::create(bg->usageImg, 682 * s, 384 * s);
  pic->name = "background";
  pic->x = sc.contentWidth / 2;
  // The picture is placed by its centre. With a screen origin of -80 and s = 1.25 the centre is at
  // -80 + 240 = 160, which puts the top edge at -80.
  pic->y = std::min(0.0, sc.screenOriginY) + 384 * s / 2;
  bgLayer->insert(pic);
  return pic;
}

platform::ImagePtr drawEatingTable(const platform::GroupPtr& eatingTable, const platform::ImagePtr& previous,
                                   dbManager& store) {
  auto items = dataMapper::getInUseItems(store);
  auto table = commonFunctions::getInUseAccessories("cheftable", items);
  const double W = platform::screen().contentWidth, H = platform::screen().contentHeight;
  const double h = H / 2 + 35;
  const double w = platform::screen().actualContentWidth;
  auto pic = platform::Image::create(table ? table->usageImg : std::string(), w, h);
  pic->name = "eatingTablePicture";
  // The group's centre is the picture's: its bottom centre stands at (W / 2, H + 10), and the
  // customers' plate sets go in at (seat x - W / 2, -100) of it.
  eatingTable->x = W / 2;
  // With H = 320 the picture is 195 high and the group stands at 232.5, so the bottom edge is at
  // 330.
  eatingTable->y = H + 10 - h / 2;
  if (previous) previous->removeSelf();
  // Goes in beneath what the group already holds, so plate sets on the table stay in front when
  // the table is changed.
  eatingTable->insert(0, pic);
  return pic;
}

platform::TextPtr dayLabel(const platform::GroupPtr& v, long long day) {
  auto dayPlate = platform::display::newImage(v, "media/game/ui/day.png", 130, 15, 80, 25);
  dayPlate->name = "dayLabel";
  auto dayText = platform::display::newEmbossedText(v, replaceFirst(i18n("day"), "%s", std::to_string(day)),
                                                    130, 15, hoboFont, 18);
  dayText->setFillColor(0, 0, 0);
  dayText->name = "dayText";
  // Clear of the plate's calendar (its left 20 units) and of its right end.
  commonFunctions::fitTextBetween(dayText, 130, 130 - 40 + 20, 130 + 40 - 3);
  return dayText;
}

std::shared_ptr<platform::Button> button(const platform::GroupPtr& v, const std::string& id,
                                         const std::string& file, double w, double h, double x, double y,
                                         std::function<void(platform::TouchEvent&)> onRelease) {
  platform::ButtonOptions o;
  o.id = id;
  o.defaultFile = file;
  o.width = w;
  o.height = h;
  o.onRelease = std::move(onRelease);
  auto b = platform::Button::create(o);
  b->x = x;
  b->y = y;
  v->insert(b);
  return b;
}

platform::TextPtr expressBadge(const platform::GroupPtr& v, double x, double y, long long count) {
  auto disc = platform::display::newCircle(v, x, y, 10);
  disc->setFillColor(230, 0, 0);
  disc->name = "expressBadge";
  auto expressText = platform::display::newEmbossedText(v, std::to_string(count), x, y, hoboFont, 18);
  expressText->setFillColor(255, 255, 255);
  expressText->name = "expressText";
  // The disc stays with the view; the text is what the caller needs to show a new count.
  return expressText;
}

void floatPenalty(const platform::GroupPtr& deskGroup, const platform::DisplayObjectPtr& bin,
                  const std::shared_ptr<platform::TimerManager>& tm, long long penalty) {
  const double x = bin->x;
  // The text starts at the bin's upper edge, which takes the bin's y as its centre and in the desk
  // group's coordinates.
  const double top = bin->y - bin->height() / 2;
  auto text = platform::display::newText(deskGroup, "-€" + std::to_string(penalty), x, top, hoboFont, 20);
  text->setFillColor(0, 0, 0);
  text->name = "penaltyText";
  // Rises 30 units in 500 ms and fades at once, so it is gone after 800 ms.
  riseAndFade(text, tm, top - 30, 500, 0);
}

void floatPayment(const platform::GroupPtr& v, const std::shared_ptr<platform::TimerManager>& tm, double x,
                  long long price, long long tips, bool thanks) {
  if (thanks) {
    auto t = platform::display::newEmbossedText(v, "THANKS", x, 100, hoboFont, 16);
    t->setFillColor(255, 255, 255);
    t->rotation = -15;
    t->name = "thanksText";
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.delay = 1000;
    fade.time = 500;
    std::weak_ptr<platform::Text> wt = t;
    fade.onComplete = [wt] {
      if (auto t2 = wt.lock()) t2->removeSelf();
    };
    // Runs beside the payment's own tween: "THANKS" stands for 1000 ms, fades for 500 ms and does
    // not rise.
    tm->to(t, fade);
  }
  auto g = platform::Group::create();
  g->name = "paymentText";
  auto priceText = platform::display::newEmbossedText(g, "+ €" + std::to_string(price), 0, 0, hoboFont, 20);
  priceText->setFillColor(255, 255, 255);
  if (tips != 0) {
    auto tipText =
        platform::display::newEmbossedText(g, "tips €" + std::to_string(tips), 0, 20, hoboFont, 20);
    tipText->setFillColor(255, 255, 255);
  }
  v->insert(g);
  // Measured once the lines are in, because their width depends on the amounts. Bounds from -30 to
  // 50 have their middle at 10, so the group is moved to x - 10 to centre the text on x.
  const auto b = g->localBounds();
  g->x = x - (b.xMin + b.xMax) / 2;
  g->y = 160 - (b.yMin + b.yMax) / 2;
  // The centre climbs from 160 to 60 in 1300 ms, waits 500 ms and fades in 300 ms, 2100 ms in all.
  riseAndFade(g, tm, g->y - 100, 1300, 500);
}

}  // namespace dayView
