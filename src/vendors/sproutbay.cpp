/*
 * Builds a fixed table of apps, shuffles it once and puts pictures from it into a caller's group.
 * showAds() reads that shared list for both kinds, so the banner's app is also the first icon's.
 * Each picture's tap listener carries its own copy of the app to openStore(), which checks the id
 * through storePage() before anything opens.
 */
#include "vendors/sproutbay.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/native/Native.h"
#include "platform/render/Pictures.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/Screen.h"
#include "platform/util/Random.h"
#include "vendors/device.h"

namespace sproutbay {
namespace {

// Leaves "%s" in the banner path for showAds() to fill in: number 3 gives
// "media/sproutbay/%s/banner3.png".
KidsApp app(int n, const char* iosId, const char* package) {
  const std::string k = std::to_string(n);
  return {"media/sproutbay/%s/banner" + k + ".png", "media/sproutbay/icons/icon" + k + ".png", iosId,
          package};
}

// An empty text fails, so a missing id never makes an address. The characters are taken as
// unsigned because the <cctype> tests are undefined for negative values.
bool all(const std::string& s, int (*ok)(int)) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!ok(c)) return false;
  return true;
}

int packageChar(int c) {
  return std::isalnum(c) || c == '.' || c == '_';
}

void openStore(const KidsApp& a) {
  const std::string page = storePage(a);
  if (page.empty()) {
    platform::logMessage(platform::LogCategory::Ads, "sproutbay: no store page for %s",
                         a.androidAppPackageName.c_str());
    return;
  }
  platform::native::openURL(page);
}

// Cuts at the first separator: "ja-JP" and "ja_JP" both give "ja". With no separator the search
// returns npos and the whole text is kept.
std::string localeLanguage() {
  const std::string& locale = platform::currentDevice().locale;
  return locale.substr(0, locale.find_first_of("_-"));
}

}  // namespace

const std::vector<KidsApp>& declared() {
  static const std::vector<KidsApp> apps = {
      app(1, "804512367", "net.sproutbay.kids.abc"),     app(2, "804512398", "net.sproutbay.kids.numbers"),
      app(3, "804512433", "net.sproutbay.kids.colours"), app(4, "804512471", "net.sproutbay.kids.animals"),
      app(5, "804512502", "net.sproutbay.kids.shapes"),  app(6, "804512549", "net.sproutbay.kids.music"),
      app(7, "804512586", "net.sproutbay.kids.bedtime"),
  };
  return apps;
}

// Works on its own copy, so the declared order stays as it is. Positions are drawn from 1 and
// lowered by one to index; drawing the same one twice leaves the order unchanged for that round.
// An empty list returns early, as there is no position to draw.
std::vector<KidsApp> shuffled(std::vector<KidsApp> apps) {
  if (apps.empty()) return apps;
  const auto n = static_cast<int64_t>(apps.size());
  for (int i = 0; i < 10; ++i) {
    const auto a = platform::Random::integer(1, n), b = platform::Random::integer(1, n);
    std::swap(apps[static_cast<size_t>(a - 1)], apps[static_cast<size_t>(b - 1)]);
  }
  return apps;
}

const std::vector<KidsApp>& list() {
  static const std::vector<KidsApp> apps = shuffled(declared());
  return apps;
}

// The check also keeps characters with a meaning in an address out of it: "net.sproutbay.kids.abc"
// passes, while "a&b" gives "".
std::string storePage(const KidsApp& a) {
  if (vendors::device().ios)
    return all(a.iOSAppId, [](int c) { return std::isdigit(c); })
               ? "https://apps.apple.com/app/id" + a.iOSAppId
               : "";
  return all(a.androidAppPackageName, packageChar)
             ? "https://play.google.com/store/apps/details?id=" + a.androidAppPackageName
             : "";
}

// Without a group, or with a kind other than the two, nothing is shown. The positions count for
// icons alone.
void showAds(const platform::GroupPtr& group, const std::string& kind,
             const std::vector<platform::Vec2>& positions) {
  if (!group) return;
  const auto& apps = list();
  if (kind == "banner") {
    if (apps.empty()) return;
    const KidsApp chosen = apps.front();
    std::string path = chosen.banner;
    // Relies on the path holding "%s", as app() builds it; without it, replace() would throw. Any
    // language but Japanese gets the English picture.
    path.replace(path.find("%s"), 2, localeLanguage() == "ja" ? "ja" : "en");
    if (!platform::pictureSize(path).found) return;
    const auto& sc = platform::screen();
    // 568 x 80, narrowed to the screen's width where that is smaller, so no part is cut off.
    const double w = std::min(568.0, sc.actualContentWidth);
    // The height follows the width: a 480 wide screen gives 480 x 67.6.
    auto banner = platform::display::newImage(group, path, 0, 0, w, 80 * w / 568);
    banner->name = "kidsBanner";
    banner->setReferencePoint(platform::ReferencePoint::BottomCenter);
    banner->x = sc.contentWidth / 2;
    // The bottom edge is measured from the screen's own origin, which can differ from the
    // content's: an origin of -44 and a height of 568 put it at 524.
    banner->y = sc.screenOriginY + sc.actualContentHeight;
    // One store page per tap (a touch's phases would each open one).
    banner->addTapListener([chosen](platform::TapEvent&) {
      openStore(chosen);
      return true;
    });
    return;
  }
  if (kind != "icon") return;
  // Stops at the shorter list: ten positions still get seven icons, three positions get three.
  for (size_t i = 0; i < positions.size() && i < apps.size(); ++i) {
    const KidsApp a = apps[i];
    auto icon = platform::display::newImage(group, a.icon, positions[i].x, positions[i].y, 50, 50);
    icon->name = "kidsIcon";
    icon->addTapListener([a](platform::TapEvent&) {
      openStore(a);
      return true;
    });
  }
}

void showBannerAds(const platform::GroupPtr& group, const std::vector<platform::Vec2>& positions) {
  showAds(group, "banner", positions);
}

void showIconAds(const platform::GroupPtr& group, const std::vector<platform::Vec2>& positions) {
  showAds(group, "icon", positions);
}

}  // namespace sproutbay
