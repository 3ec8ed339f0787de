#pragma once
// The web popup: shows a remote address or a page of the resource folder and reports each address
// it is about to load to a URL listener, whose answer loads it or declines it (which closes the
// popup). Events arrive on the main thread.
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct UrlRequestEvent {
  std::string name = "urlRequest";
  std::string url;
  int errorCode = 0;  // non-zero when loading failed
  std::string errorMessage;
};

class WebPopup {
 public:
  // true: load the address; false: decline it, which closes the popup.
  using UrlListener = std::function<bool(const UrlRequestEvent&)>;
  virtual ~WebPopup() = default;

  // A remote http or https address.
  virtual void show(const std::string& url, UrlListener listener) = 0;
  // A page of the resource folder, by its path there ("applipromotion/android.html").
  virtual void showLocal(const std::string& resourcePath, UrlListener listener) = 0;
  virtual void hide() = 0;
  virtual bool isOpen() const = 0;
  // The address that a sign-in in the popup is to come back to (an OAuth callback). It stays the
  // same until the popup closes or the address is released; redirects to it are reported to the
  // URL listener. A later sign-in may get another one.
  virtual std::string redirectAddress() = 0;
  // The sign-in that asked for redirectAddress ended before the popup opened: stop taking
  // redirects there. (Closing the popup does the same.)
  virtual void releaseRedirectAddress() = 0;
};

// The popup of this run: the system-browser popup unless a test installed another.
WebPopup& webPopup();
void setWebPopup(std::shared_ptr<WebPopup> popup);

}  // namespace platform
