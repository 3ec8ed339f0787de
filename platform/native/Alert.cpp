/*
 * Builds each alert as a group of shapes, texts and buttons on the stage's native layer and keeps
 * its record in a list for as long as it shows. A button release, the back key, cancelAlert and
 * resetAlerts all end in close(), which takes the alert down and reports the outcome. The list
 * owns the record, so an alert stays up even if the caller drops its handle.
 */
#include "platform/native/Alert.h"

#include <algorithm>

#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/display/Text.h"
#include "platform/input/Touches.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"

namespace platform {
namespace detail {
struct AlertRec {
  GroupPtr group;
  std::function<void(const AlertEvent&)> onComplete;
  int keyListener = 0;
  bool shown = false;
};
}  // namespace detail

namespace {

std::vector<std::shared_ptr<detail::AlertRec>>& alerts() {
  static std::vector<std::shared_ptr<detail::AlertRec>> a;
  return a;
}

constexpr double kPanelWidth = 300;
constexpr double kButtonHeight = 34;

// Runs once per alert: the shown flag is cleared first, so a second call returns at once. The
// callback comes last, when the key listener, the group and the list entry are gone, so it may
// itself show another alert or ask for the count.
void close(const std::shared_ptr<detail::AlertRec>& rec, AlertEvent ev) {
  if (!rec->shown) return;
  rec->shown = false;
  Keys::removeListener(rec->keyListener);
  rec->group->removeSelf();
  std::erase(alerts(), rec);
  // Moving the callback into a local keeps it alive while it runs, whatever becomes of the record.
  if (auto done = std::move(rec->onComplete)) done(ev);
}

}  // namespace

bool AlertHandle::isShown() const {
  return rec_ && rec_->shown;
}

AlertHandle showAlert(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons,
                      std::function<void(const AlertEvent&)> onComplete) {
  auto rec = std::make_shared<detail::AlertRec>();
  rec->onComplete = std::move(onComplete);
  rec->shown = true;
  const auto& sc = screen();
  const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;

  auto group = Group::create();
  group->name = "alert";
  rec->group = group;
  // The dimmer covers the whole screen and swallows every touch meant for what lies below.
  auto dimmer = Rect::create(sc.actualContentWidth, sc.actualContentHeight);
  dimmer->name = "alertDimmer";
  dimmer->x = cx;
  dimmer->y = cy;
  dimmer->setFillColor(0, 0, 0, 110);
  dimmer->isHitTestable = true;
  dimmer->addTouchListener([](TouchEvent&) { return true; });
  dimmer->addTapListener([](TapEvent&) { return true; });
  group->insert(dimmer);

  TextOptions to;
  to.text = title;
  to.fontSize = 18;
  to.width = kPanelWidth - 30;
  to.align = TextAlign::Center;
  auto titleText = Text::create(to);
  titleText->name = "alertTitle";
  titleText->setFillColor(20, 20, 20);
  TextOptions mo = to;
  mo.text = message;
  mo.fontSize = 14;
  auto messageText = Text::create(mo);
  messageText->name = "alertMessage";
  messageText->setFillColor(40, 40, 40);

  // Two or fewer buttons stand in a row; more stand one under the other.
  const size_t n = std::max<size_t>(buttons.size(), 1);
  // n is at least 1, so an alert without buttons still reserves one row's height and the width
  // division below never divides by zero. Such an alert closes only by the back key or from code.
  const bool row = n <= 2;
  const double titleH = title.empty() ? 0 : titleText->height();
  const double messageH = message.empty() ? 0 : messageText->height();
  // Stacked buttons have a gap of 6 between them but none after the last: three take 3 * 40 - 6 =
  // 114.
  const double buttonsH = row ? kButtonHeight : n * (kButtonHeight + 6) - 6;
  const double panelH = 16 + titleH + (titleH > 0 ? 8 : 0) + messageH + 16 + buttonsH + 14;
  auto panel = RoundedRect::create(kPanelWidth, panelH, 10);
  panel->name = "alertPanel";
  panel->x = cx;
  panel->y = cy;
  panel->setFillColor(245, 245, 245, 250);
  group->insert(panel);
  double top = cy - panelH / 2 + 16;
  // An empty title or message has height 0 here and is neither inserted nor given room.
  if (titleH > 0) {
    titleText->x = cx;
    titleText->y = top + titleH / 2;
    group->insert(titleText);
    top += titleH + 8;
  }
  if (messageH > 0) {
    messageText->x = cx;
    messageText->y = top + messageH / 2;
    group->insert(messageText);
    top += messageH;
  }
  top += 16;
  // The record owns the group, which owns the buttons, so a strong pointer in their callbacks
  // would form a cycle that keeps the record alive for good.
  std::weak_ptr<detail::AlertRec> weak = rec;
  // The row keeps 15 free at each side and 10 between buttons: one button is 270 wide, two are 130
  // each.
  const double bw = row ? (kPanelWidth - 30 - (n - 1) * 10) / static_cast<double>(n) : kPanelWidth - 30;
  for (size_t i = 0; i < buttons.size(); ++i) {
    ButtonOptions bo;
    bo.id = "alertButton" + std::to_string(i + 1);
    bo.shape = ButtonShape::RoundedRect;
    bo.width = bw;
    bo.height = kButtonHeight;
    bo.fillDefault = Color{225, 225, 230, 255};
    bo.fillOver = Color{190, 190, 200, 255};
    bo.label = buttons[i];
    bo.fontSize = 15;
    bo.labelColorDefault = Color{20, 90, 200, 255};
    bo.labelColorOver = Color{10, 50, 140, 255};
    int index = static_cast<int>(i) + 1;
    bo.onRelease = [weak, index](TouchEvent&) {
      if (auto r = weak.lock()) close(r, AlertEvent{"clicked", index});
    };
    auto b = Button::create(bo);
    if (row) {
      // With two buttons the centres lie at cx - 70 and cx + 70.
      b->x = cx - kPanelWidth / 2 + 15 + bw / 2 + static_cast<double>(i) * (bw + 10);
      b->y = top + kButtonHeight / 2;
    } else {
      b->x = cx;
      b->y = top + kButtonHeight / 2 + static_cast<double>(i) * (kButtonHeight + 6);
    }
    group->insert(b);
  }
  stage().native()->insert(group);
  // The newest listener hears keys first: the back key closes the alert and reaches no scene.
  rec->keyListener = Keys::addListener([weak](const KeyEvent& e) {
    auto r = weak.lock();
    // Keys that are not for this alert return false and go on to older listeners.
    if (!r || !r->shown) return false;
    if (e.keyName != "back") return false;
    if (e.phase == "down") close(r, AlertEvent{"cancelled", 0});
    return true;
  });
  alerts().push_back(rec);
  AlertHandle h;
  h.rec_ = rec;
  return h;
}

void cancelAlert(const AlertHandle& alert) {
  if (alert.rec_) close(alert.rec_, AlertEvent{"cancelled", 0});
}

int shownAlertCount() {
  return static_cast<int>(alerts().size());
}

void resetAlerts() {
  // Works on a copy, because close() erases from the list being walked.
  auto all = alerts();
  for (auto& r : all) {
    // Dropping the callback first is what makes close() silent here.
    r->onComplete = nullptr;
    close(r, AlertEvent{"cancelled", 0});
  }
}

}  // namespace platform
