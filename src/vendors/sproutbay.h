#pragma once
// vendors.sproutbay: the maker's kids apps, as a banner along the bottom of the screen or a row of
// icons; a tap opens the app's store page. The list is shuffled once, when first used. The desktop
// has no app-store popup, so the store page opens in the system browser (the iOS store on iOS
// devices, else the Android one). Nothing in the game shows it.
//
// Display names: "kidsBanner", "kidsIcon" (each icon).
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Group.h"

namespace sproutbay {

struct KidsApp {
  std::string banner;  // "media/sproutbay/%s/banner<n>.png", %s: "ja" or "en"
  std::string icon;    // "media/sproutbay/icons/icon<n>.png"
  std::string iOSAppId;
  std::string androidAppPackageName;
};

// The seven apps in the order of the list as it stands in the build.
const std::vector<KidsApp>& declared();
// The list of this run: `declared()` shuffled by ten swaps of two positions drawn at random.
const std::vector<KidsApp>& list();
std::vector<KidsApp> shuffled(std::vector<KidsApp> apps);

// kind "banner": the first app's banner, 568 x 80 (narrower screens: their width, in
// proportion), its bottom centre at the bottom centre of the
// screen (nothing when the picture is missing). kind "icon": at each position, in order, the icon
// of the app with the same number (at most seven), 50 x 50, centred on it.
void showAds(const platform::GroupPtr& group, const std::string& kind,
             const std::vector<platform::Vec2>& positions);
void showBannerAds(const platform::GroupPtr& group, const std::vector<platform::Vec2>& positions = {});
void showIconAds(const platform::GroupPtr& group, const std::vector<platform::Vec2>& positions);

// The store page of an app for this device: iOS devices the iOS store, others the Android one;
// "" when the id is not of the form a store uses.
std::string storePage(const KidsApp& app);

}  // namespace sproutbay
