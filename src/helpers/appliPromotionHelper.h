#pragma once
// The ad wall behind the main menu's "More Apps": a full-screen web popup that starts from a local
// page of the resource folder ("applipromotion/ios.html" on iOS devices, else
// "applipromotion/android.html") and decides, address by address, what it loads. Addresses of the
// ad-wall service (recognised by their host, config::services().adWallHost): the first "wall"
// address shows the wall, the next one closes it; an "open" address closes the popup and goes to
// the system browser (http and https only). A failed load closes the popup. Other addresses load.
#include <optional>
#include <string>

#include "platform/services/webpopup/WebPopup.h"

namespace appliPromotionHelper {

// Opens the popup, unless the wall is already shown.
void show();

// True while the wall is on screen; absent before the first use in a run.
std::optional<bool> isVisible();

// The popup's URL listener: true loads the address, false declines it (which closes the popup).
bool onUrlRequest(const platform::UrlRequestEvent& event);

// Whether `url` is an address of the ad-wall service: its host is `host` or lies under it.
bool isAdWallAddress(const std::string& url, const std::string& host);

// Back to the state of a fresh run (tests).
void reset();

}  // namespace appliPromotionHelper
