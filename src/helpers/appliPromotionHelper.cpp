/*
 * Shows a bundled promotion page in the web popup and decides, for each address the popup loads,
 * whether it stays open. show hands onUrlRequest to the popup as its listener; true keeps the
 * popup and false closes it. Both share one visibility flag.
 */
#include "helpers/appliPromotionHelper.h"

#include <algorithm>
#include <cctype>

#include "config/keys.h"
#include "platform/core/Log.h"
#include "platform/native/Native.h"
#include "vendors/device.h"

namespace appliPromotionHelper {
namespace {

// Empty until a wall address, an "open" address or a failed load has set it, and again after
// reset; show treats empty as not visible.
std::optional<bool>& visible() {
  static std::optional<bool> v;
  return v;
}

std::string lower(std::string s) {
  // The unsigned char matters: std::tolower is undefined for negative values, which bytes above
  // 127 can be in a plain char.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "https://user@Host.Example:8080/path" -> "host.example"; "" when the address has no authority.
std::string hostOf(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  size_t start = scheme + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The user part is cut before the port because it may hold a colon itself: "a:b@host:80" becomes
  // "host:80", then "host".
  if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  if (auto colon = authority.find(':'); colon != std::string::npos) authority = authority.substr(0, colon);
  return lower(authority);
}

bool isWebAddress(const std::string& url) {
  const std::string l = lower(url.substr(0, 8));
  return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

}  // namespace

// Accepts the host itself and its subdomains. For "wall.example", "a.wall.example" matches, but
// "mywall.example" does not, as the character before the suffix is no dot.
bool isAdWallAddress(const std::string& url, const std::string& host) {
  if (host.empty()) return false;
  const std::string h = hostOf(url), want = lower(host);
  if (h == want) return true;
  return h.size() > want.size() && h.compare(h.size() - want.size(), want.size(), want) == 0 &&
         h[h.size() - want.size() - 1] == '.';
}

std::optional<bool> isVisible() {
  return visible();
}

void reset() {
  visible().reset();
}

bool onUrlRequest(const platform::UrlRequestEvent& event) {
  auto& shown = visible();
  if (event.errorCode != 0) {
    // A failed load closes the popup, whatever the address: the wall is not on screen afterwards.
    shown = false;
    return false;
  }
  const std::string& url = event.url;
  if (!isAdWallAddress(url, config::services().adWallHost)) return true;
  if (url.find("wall") != std::string::npos) {
    // The first wall address marks the wall as shown and keeps the popup; the next one while it is
    // shown clears the mark and closes it.
    if (shown.value_or(false)) {
      shown = false;
      return false;
    }
    shown = true;
    return true;
  }
  if (url.find("open") != std::string::npos) {
    // The popup closes in either case; only a web address is handed to the system.
    shown = false;
    if (isWebAddress(url))
      platform::native::openURL(url);
    else
      platform::logMessage(platform::LogCategory::Ads,
                           "appliPromotionHelper: not opening %s: not a web address", url.c_str());
    return false;
  }
  return true;
}

void show() {
  // The flag is not set here but when the wall's address reaches onUrlRequest.
  if (visible().value_or(false)) return;
  const char* page = vendors::device().ios ? "applipromotion/ios.html" : "applipromotion/android.html";
  platform::webPopup().showLocal(page, onUrlRequest);
}

}  // namespace appliPromotionHelper
