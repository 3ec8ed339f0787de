#pragma once
// The day's screen pieces: the background and the eating table in use, the day label, the
// buttons and the express badge at their places, and the floating texts of a payment and of a
// dustbin penalty. The day scene decides when; these know only what goes where.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/input/Events.h"
#include "platform/time/TimerManager.h"
#include "platform/widgets/Button.h"

class dbManager;

namespace dayView {

// The in-use background, centred, over what the layer holds already; none when no background is
// in use.
platform::ImagePtr drawBackground(const platform::GroupPtr& bgLayer, dbManager& store);
// The in-use eating table's picture at the bottom of its group, in place of `previous`.
platform::ImagePtr drawEatingTable(const platform::GroupPtr& eatingTable, const platform::ImagePtr& previous,
                                   dbManager& store);
// The day label: its plate at (130, 15) and over it "Day <n>", fitted to the plate.
platform::TextPtr dayLabel(const platform::GroupPtr& view, long long day);
// One of the day's buttons, `w` x `h`, centred at (x, y) in `view`.
std::shared_ptr<platform::Button> button(const platform::GroupPtr& view, const std::string& id,
                                         const std::string& file, double w, double h, double x, double y,
                                         std::function<void(platform::TouchEvent&)> onRelease);
// The red badge of the express button, showing `count`.
platform::TextPtr expressBadge(const platform::GroupPtr& view, double x, double y, long long count);

// The floating texts; they rise and fade on the day's timer manager, so they stand still while
// the day is paused.
void floatPenalty(const platform::GroupPtr& deskGroup, const platform::DisplayObjectPtr& dustbin,
                  const std::shared_ptr<platform::TimerManager>& tm, long long penalty);
void floatPayment(const platform::GroupPtr& view, const std::shared_ptr<platform::TimerManager>& tm, double x,
                  long long price, long long tips, bool thanks);

}  // namespace dayView
