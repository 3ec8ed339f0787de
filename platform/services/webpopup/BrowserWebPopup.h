#pragma once
// The desktop popup: the system browser (xdg-open) shows the page, and a listener on 127.0.0.1
// takes the redirects back, the way installed applications do OAuth (RFC 8252). Every address the
// listener receives while the popup is open goes to the URL listener. The listener lives from
// redirectAddress until the popup closes (or the address is released).
#include <memory>
#include <mutex>
#include <string>

#include "platform/services/webpopup/WebPopup.h"
#include "platform/time/CallbackOwner.h"

namespace platform {

class BrowserWebPopup : public WebPopup {
 public:
  // Opens an address in the system browser; false when it could not be started. `failed` may be
  // called later (from any thread) when the browser reports an error.
  using Opener = std::function<bool(const std::string& url, std::function<void(int code)> failed)>;

  BrowserWebPopup();
  ~BrowserWebPopup() override;
  // The desktop's URL opener (xdg-open, with the address as its one argument; no shell).
  static Opener systemBrowser();
  void setOpener(Opener opener) { opener_ = std::move(opener); }

  void show(const std::string& url, UrlListener listener) override;
  void showLocal(const std::string& resourcePath, UrlListener listener) override;
  void hide() override;
  bool isOpen() const override { return open_; }
  std::string redirectAddress() override;
  void releaseRedirectAddress() override;

 private:
  struct Loopback;
  void open(const std::string& url, UrlListener listener);
  void refuse(const std::string& url, UrlListener listener, const std::string& message);
  bool report(const UrlRequestEvent& event);
  void received(const std::string& url);

  Opener opener_;
  UrlListener listener_;
  bool open_ = false;
  std::unique_ptr<Loopback> loopback_;
  // What the listener thread and the browser post after the popup has gone is dropped.
  CallbackOwner callbacks_;
};

}  // namespace platform
