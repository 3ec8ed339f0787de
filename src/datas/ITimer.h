#pragma once
// The day clock: counts the day's one-second ticks and shows the elapsed share of the day as a pie
// that fills clockwise from 12 o'clock.
#include <array>

#include "platform/display/Group.h"
#include "platform/display/Shapes.h"

class ILevels;

class ITimer {
 public:
  static constexpr const char* kHalfMask = "media/game/ui/time_mask_half.png";
  static constexpr const char* kFullMask = "media/game/ui/time_mask.png";

  // Builds the clock into the day's view; the day's length comes from the day's difficulty.
  ITimer(const platform::GroupPtr& view, const ILevels& iLevels);

  // One tick: the pie grows by 360 / totalTime degrees. False on the tick that uses up the day.
  bool tick();

  long long totalTime = 0;
  long long currentTime = 0;
  const ILevels& iLevels;
  platform::GroupPtr view;
  platform::GroupPtr pieGroup;
  // Four squares turning about their top-left corner at the pie's centre; under the half mask
  // until the pie first passes a quarter, then under the full disc.
  std::array<std::shared_ptr<platform::Rect>, 4> pies;
  bool changedMask = false;
};
