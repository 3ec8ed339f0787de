/*
 * Builds the function that LocalGameNetwork calls to show its scores. It draws a dimmer over the
 * whole screen, then a panel with a title, up to ten rows and a closing hint, all in one group.
 * Removing that group on a tap closes the list.
 */
#include <ctime>

#include "platform/display/Display.h"
#include "platform/services/gamenetwork/LocalGameNetwork.h"
#include "platform/system/Screen.h"
#include "platform/util/NumberFormat.h"

namespace platform {
namespace {

constexpr size_t kRowsShown = 10;

std::string scopeTitle(const std::string& scope) {
  // Any other scope gets the all-time title, matching scores(), which applies no time limit to a
  // scope it doesn't know.
  if (scope == "Today") return "Leaderboard - today";
  if (scope == "Week") return "Leaderboard - this week";
  return "Leaderboard - all time";
}

std::string dateOf(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // Uses the device's time zone, so a score sent near midnight can show a different date than its
  // UTC one.
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

TextPtr line(const GroupPtr& parent, const std::string& text, double x, double y, double size,
             TextAlign align, double width) {
  TextOptions o;
  o.text = text;
  o.fontSize = size;
  o.width = width;
  o.align = align;
  auto t = display::newText(parent, o, x, y);
  t->setFillColor(30, 30, 30);
  return t;
}

}  // namespace

LocalGameNetwork::Show LocalGameNetwork::drawnList() {
  // Captures nothing and reads the screen size each time it runs, so the list fits the screen as
  // it is then.
  return [](const std::vector<LeaderboardEntry>& best, const std::string& scope) {
    const auto& sc = screen();
    const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;
    auto group = display::newGroup(stage().native());
    group->name = "leaderboard";
    // Covers the area outside the content box too. With an origin of -20 and an actual width of
    // 360, the centre is at -20 + 180 = 160.
    auto dimmer = display::newRect(group, sc.screenOriginX + sc.actualContentWidth / 2,
                                   sc.screenOriginY + sc.actualContentHeight / 2, sc.actualContentWidth,
                                   sc.actualContentHeight);
    dimmer->name = "leaderboardDimmer";
    dimmer->setFillColor(0, 0, 0, 140);
    dimmer->isHitTestable = true;
    // Returning true claims the touch, so it does not go on to what lies beneath.
    dimmer->addTouchListener([](TouchEvent&) { return true; });
    // The listener belongs to the dimmer, which belongs to the group; a shared pointer here would
    // form a cycle and keep the group alive.
    std::weak_ptr<Group> weak = group;
    dimmer->addTapListener([weak](TapEvent&) {
      if (auto g = weak.lock()) g->removeSelf();  // a tap anywhere closes it
      return true;
    });

    // The entries arrive best first, so the cut keeps the top ones.
    const size_t rows = std::min(best.size(), kRowsShown);
    const double rowH = 20, panelW = 300;
    // An empty list still takes one row for its message: 0 rows give 90, 3 give 130 and 10 give
    // 270.
    const double panelH = 70 + (rows == 0 ? rowH : rows * rowH);
    auto panel = display::newRoundedRect(group, cx, cy, panelW, panelH, 10);
    panel->name = "leaderboardPanel";
    panel->setFillColor(245, 245, 245, 250);
    double top = cy - panelH / 2;
    line(group, scopeTitle(scope), cx, top + 18, 16, TextAlign::Center, panelW - 20)->name =
        "leaderboardTitle";
    if (rows == 0)
      line(group, "No scores yet", cx, top + 50, 13, TextAlign::Center, panelW - 20)->name =
          "leaderboardEmpty";
    for (size_t i = 0; i < rows; ++i) {
      // Rows start 44 below the panel's top; the tenth is at 224, above the hint at 258 in a panel
      // 270 high.
      double y = top + 44 + rowH * static_cast<double>(i);
      std::string text = std::to_string(i + 1) + ".  " + numbers::withSeparators(best[i].value) + "   " +
                         dateOf(best[i].time);
      line(group, text, cx, y, 13, TextAlign::Left, panelW - 40)->name =
          "leaderboardRow" + std::to_string(i + 1);
    }
    line(group, "Tap to close", cx, top + panelH - 12, 10, TextAlign::Center, panelW - 20);
  };
}

}  // namespace platform
