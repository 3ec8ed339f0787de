/*
 * Builds the hooks that draw placeholder ads as groups on the stage. Each show hook removes the
 * group its kind drew before, builds a new one and leaves a weak handle to it in a function-local
 * static, where the matching hide hook finds it. Banner and interstitial have separate handles, so
 * hiding one leaves the other up.
 */
#include <memory>

#include "platform/display/Display.h"
#include "platform/services/ads/DesktopAds.h"
#include "platform/system/Screen.h"

namespace platform {
namespace {

std::weak_ptr<Group>& bannerGroup() {
  static std::weak_ptr<Group> g;
  return g;
}
std::weak_ptr<Group>& interstitialGroup() {
  static std::weak_ptr<Group> g;
  return g;
}

// Does nothing when no ad was shown or its group is already gone, so the hooks can call it
// unconditionally.
void removeHeld(std::weak_ptr<Group>& held) {
  if (auto g = held.lock()) g->removeSelf();
  held.reset();
}

TextPtr label(const GroupPtr& parent, const std::string& text, double x, double y, double size,
              double width) {
  TextOptions o;
  o.text = text;
  o.fontSize = size;
  o.width = width;
  o.align = TextAlign::Center;
  auto t = display::newText(parent, o, x, y);
  t->setFillColor(255, 255, 255);
  return t;
}

}  // namespace

Vec2 bannerPlace(double, double y) {
  // A banner network docks its banner at an edge of the device's screen and centres it there,
  // whatever the content area's letterbox: the place asked only tells the edge.
  const auto& sc = screen();
  const double w = DesktopAdService::kBannerWidth, h = DesktopAdService::kBannerHeight;
  const double left = sc.screenOriginX + (sc.actualContentWidth - w) / 2;
  // Exactly half counts as the lower half. With a content height of 480, an origin of -44 and an
  // actual height of 568, y = 240 docks the 50-high banner at -44 + 568 - 50 = 474, and y = 239 at
  // -44.
  const bool bottom = y >= sc.contentHeight / 2;
  return {left, bottom ? sc.screenOriginY + sc.actualContentHeight - h : sc.screenOriginY};
}

AdView drawnAdView() {
  AdView view;
  view.showBanner = [](double x, double y, const std::string& text) {
    removeHeld(bannerGroup());  // one banner: a new place moves it
    auto group = display::newGroup(stage().top());
    group->name = "adBanner";
    const double w = DesktopAdService::kBannerWidth, h = DesktopAdService::kBannerHeight;
    const Vec2 at = bannerPlace(x, y);
    group->x = at.x;
    group->y = at.y;
    // Rectangles are placed by their centre, so half the size puts the frame's corner on the
    // group's origin.
    auto frame = display::newRect(group, w / 2, h / 2, w, h);
    frame->name = "adBannerFrame";
    frame->setFillColor(40, 40, 60, 230);
    frame->setStrokeColor(250, 204, 46);
    frame->strokeWidth = 2;
    label(group, "AD (placeholder)", w / 2, 14, 12, w - 10)->name = "adBannerLabel";
    label(group, text, w / 2, 34, 9, w - 10);
    bannerGroup() = group;
  };
  view.hideBanner = [] { removeHeld(bannerGroup()); };
  view.showInterstitial = [](const std::string& text, std::function<void()> closed) {
    removeHeld(interstitialGroup());
    const auto& sc = screen();
    auto group = display::newGroup(stage().native());
    group->name = "adInterstitial";
    auto cover = display::newRect(group, sc.screenOriginX + sc.actualContentWidth / 2,
                                  sc.screenOriginY + sc.actualContentHeight / 2, sc.actualContentWidth,
                                  sc.actualContentHeight);
    cover->name = "adInterstitialCover";
    cover->setFillColor(20, 20, 35, 240);
    cover->isHitTestable = true;
    cover->addTouchListener([](TouchEvent&) { return true; });  // nothing below hears it
    // The listener belongs to a child of the group; a strong pointer here would form a cycle and
    // keep the group alive.
    std::weak_ptr<Group> weak = group;
    cover->addTapListener([weak, closed](TapEvent&) {
      if (auto g = weak.lock()) {
        // Removal comes first, so the ad is off the stage before the caller's code runs.
        g->removeSelf();
        if (closed) closed();
      }
      return true;
    });
    label(group, "INTERSTITIAL AD (placeholder)", sc.contentWidth / 2, sc.contentHeight / 2 - 20, 20,
          sc.contentWidth - 40);
    label(group, text, sc.contentWidth / 2, sc.contentHeight / 2 + 20, 12, sc.contentWidth - 40);
    interstitialGroup() = group;
  };
  // Hiding this way does not run `closed`; only a tap does.
  view.hideInterstitial = [] { removeHeld(interstitialGroup()); };
  return view;
}

}  // namespace platform
