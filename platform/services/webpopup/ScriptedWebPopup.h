#pragma once
// A web-popup double: after show, it reports the shown address and then each scripted address in
// turn (on the main queue), until the URL listener declines one or the script runs out.
#include <string>
#include <vector>

#include "platform/services/webpopup/WebPopup.h"

namespace platform {

class ScriptedWebPopup : public WebPopup {
 public:
  // Addresses the "page" goes to after the shown one; an entry with an error code reports a
  // failed load.
  void script(std::vector<UrlRequestEvent> addresses) { script_ = std::move(addresses); }
  void script(const std::vector<std::string>& addresses);

  void show(const std::string& url, UrlListener listener) override;
  void showLocal(const std::string& resourcePath, UrlListener listener) override;
  void hide() override;
  bool isOpen() const override { return open_; }
  std::string redirectAddress() override { return redirect; }
  void releaseRedirectAddress() override { ++released; }

  std::string redirect = "http://127.0.0.1:8765/";
  std::vector<std::string> shown;     // every address given to show / showLocal
  std::vector<std::string> loaded;    // addresses the listener let load
  std::vector<std::string> declined;  // addresses the listener declined
  int released = 0;                   // calls of releaseRedirectAddress

 private:
  void start(const std::string& url, UrlListener listener);
  std::vector<UrlRequestEvent> script_;
  UrlListener listener_;
  bool open_ = false;
  unsigned generation_ = 0;
};

}  // namespace platform
