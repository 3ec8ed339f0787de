#pragma once
// The device's own services the game asks for: open an address in the system browser, leave the
// application.
#include <functional>
#include <string>
#include <vector>

namespace platform::native {

// Hands the address to the desktop (xdg-open), as one argument with no shell in between. Only a
// URL with a scheme ("https:", "mailto:", ...) is passed on. Returns whether it was handed over.
// Every call is recorded as asked for, handed over or not; what the desktop gets is
// desktopAddress of it.
bool openURL(const std::string& url);
const std::vector<std::string>& openedURLs();
// What was handed to the desktop (also while launching is off), in order.
const std::vector<std::string>& handedURLs();
void clearOpenedURLs();

// A desktop has no handler for the phone stores' and the social network app's own links, so they
// go to the web page of the same destination: "market://details?..." to the Android store's page
// "https://play.google.com/store/apps/details?...", "itms-apps://HOST/..." to "https://HOST/...",
// "fb://profile/ID" to "https://www.facebook.com/ID". Every other address is returned unchanged.
std::string desktopAddress(const std::string& url);
// Off in headless runs: calls are recorded but nothing is launched.
void setLaunchingURLs(bool launch);

// Leaves the application: the exit handlers run, then the main loop ends.
void exit();

}  // namespace platform::native
