#include "datas/ITimer.h"

#include <string>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "datas/ILevels.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/system/Screen.h"

namespace {
constexpr double kMaskScale = 1.3;
}

ITimer::ITimer(const platform::GroupPtr& parent, const ILevels& levels)
    : totalTime(levels.time), iLevels(levels) {
  view = platform::Group::create();
  view->name = "iTimer";
  auto clock = platform::Image::create("media/game/ui/time.png", 36, 36);
  clock->name = "timerPicture";
  view->insert(clock);

  pieGroup = platform::Group::create();
  pieGroup->name = "pieGroup";
  pieGroup->x = -2;
  for (size_t i = 0; i < pies.size(); ++i) {
    auto square = platform::Rect::create(20, 20);
    square->name = "pie" + std::to_string(i + 1);
    square->setFillColor(106, 48, 28);
    square->setReferenceLocal({-10, -10});
    square->x = 0;
    square->y = 0;
    square->rotation = -180;
    pieGroup->insert(square);
    pies[i] = square;
  }
  pieGroup->setPictureMask(kHalfMask);
  pieGroup->maskScaleX = pieGroup->maskScaleY = kMaskScale;
  view->insert(pieGroup);

  platform::TextOptions o;
  o.text = i18n("time");
  o.font = hoboFont;
  o.fontSize = 18;
  o.embossed = true;
  auto label = platform::Text::create(o);
  label->name = "timerText";
  label->setTextColor(255, 255, 0);
  label->y = -1;
  // On the plate across the clock's face (32 across); a longer text of another language shrinks.
  commonFunctions::fitTextBetween(label, 0, -15, 15);
  view->insert(label);

  // The store button stands at W - 106 outside the Japanese edition and would cover the clock
  // completely there, so the clock moves one button-width left, between the goal bar and the store.
  const double W = platform::screen().contentWidth;
  view->x = config::settings().japan_version ? W - 106 : W - 148;
  view->y = 20;
  // Without a parent the clock still counts, and its view is left for the caller to place.
  if (parent) parent->insert(view);
}

bool ITimer::tick() {
  currentTime += 1;
  // A length of zero or less gives one full turn, so the first tick fills the pie and ends the
  // day.
  const double step = totalTime > 0 ? 360.0 / static_cast<double>(totalTime) : 360.0;
  const double angle = step * static_cast<double>(currentTime);
  // The squares start in the quarter before 12 o'clock, so the full mask must wait until the first
  // quarter is filled.
  if (!changedMask && angle > 90) {
    pieGroup->setPictureMask(kFullMask);
    pieGroup->maskScaleX = pieGroup->maskScaleY = kMaskScale;
    changedMask = true;
  }
  // Square i turns with the others until its own quarter is full, then locks at that quarter's
  // exact angle, which removes any overshoot. With totalTime 100 a step is 3.6 degrees: on tick 26
  // the angle is 93.6, square 1 locks at -90 and the others stand at -86.4.
  for (size_t k = 0; k < pies.size(); ++k) {
    const double i = static_cast<double>(k + 1);
    if (angle <= 90 * i)
      pies[k]->rotation += step;
    else
      pies[k]->rotation = 90 * (i - 1) - 90;
  }
  return currentTime < totalTime;
}
