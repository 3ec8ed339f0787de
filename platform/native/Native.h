#pragma once
// The device's own services the game asks for: open an address in the system browser, leave the
// application.
#include <functional>
#include <string>
#include <vector>

namespace platform::native {

// Hands the address to the desktop (xdg-open), as one argument with no shell in between. Only a
// URL with a scheme ("https:", "mailto:", ...) is passed on. Returns whether it was handed over.
// Every call is recorded, handed over or not.
bool openURL(const std::string& url);
const std::vector<std::string>& openedURLs();
void clearOpenedURLs();
// Off in headless runs: calls are recorded but nothing is launched.
void setLaunchingURLs(bool launch);

// Leaves the application: the exit handlers run, then the main loop ends.
void exit();

}  // namespace platform::native
