#pragma once
// The day's goal bar at the top centre: fills with the day's takings and reports, at every payment
// once the goal is reached, that the day's cash goal is met.
#include <functional>

#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

class ILevels;

class IMissionBar {
 public:
  // Builds the bar into the day's view; the goal comes from the day's difficulty.
  IMissionBar(const platform::GroupPtr& parent, const ILevels& iLevels);

  // Counts a payment; once the goal is reached calls onComplete (at this and every later payment),
  // fills the bar and shows "COMPLETE!".
  void addBarValue(double amount, const std::function<void()>& onComplete = nullptr);

  double goal = 0;
  double current = 0;
  double width = 130;
  double height = 20;
  std::shared_ptr<platform::Rect> fillBar;
  platform::TextPtr goalText;
  platform::GroupPtr view;

 private:
  void setFill(double w);
};
