/*
 * Draws the goal bar as stacked shapes in one group and widens the fill as payments come in. The
 * constructor inserts background, fill, frame and text in that order, so frame and text stay above
 * the fill; addBarValue then keeps the running sum and redraws through setFill.
 */
#include "datas/IMissionBar.h"

#include <string>

#include "config/global.h"
#include "datas/ILevels.h"
#include "platform/display/Image.h"
#include "platform/system/Screen.h"

IMissionBar::IMissionBar(const platform::GroupPtr& parent, const ILevels& iLevels)
    : goal(static_cast<double>(iLevels.goal)) {
  view = platform::Group::create();
  view->name = "iMissionBar";
  auto back = platform::Rect::create(width, height);
  back->name = "missionBack";
  back->setFillColor(0, 0, 0, 140);
  view->insert(back);

  fillBar = platform::Rect::create(1, height);
  fillBar->name = "fillBar";
  fillBar->setFillColor(156, 40, 0);
  view->insert(fillBar);
  setFill(1);

  auto frame = platform::Image::create("media/game/ui/missionbar.png", 130, 24);
  frame->name = "missionFrame";
  view->insert(frame);

  goalText = platform::Text::create("\xE2\x82\xAC" + std::to_string(iLevels.goal), hoboFont, 12);
  goalText->name = "goalText";
  goalText->setTextColor(255, 255, 255);
  view->insert(goalText);

  view->x = platform::screen().contentWidth / 2;
  view->y = 15;
  if (parent) parent->insert(view);
}

void IMissionBar::setFill(double w) {
  // The fill stays anchored at the bar's left end whatever its width.
  fillBar->setWidth(w);
  // The reference point moves to the rectangle's left edge, so x = -65 pins that edge on a bar 130
  // wide.
  fillBar->setReferenceLocal({-w / 2, 0});
  fillBar->x = -width / 2;
  fillBar->y = 0;
}

void IMissionBar::addBarValue(double amount, const std::function<void()>& onComplete) {
  current += amount;
  if (current >= goal) {
    if (onComplete) onComplete();
    setFill(width);
    goalText->setText("COMPLETE!");
  } else {
    // With a goal of 30 and 15 taken, the fill is 65 wide.
    setFill(goal > 0 ? current / goal * width : width);
  }
}
