#include "platform/services/webpopup/BrowserWebPopup.h"

#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/folders/Folders.h"
#include "platform/native/Native.h"
#include "platform/net/Network.h"
#include "platform/services/webpopup/RedirectListener.h"

namespace platform {
namespace {

std::shared_ptr<WebPopup>& installed() {
  static std::shared_ptr<WebPopup> popup;
  return popup;
}

bool isRemote(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A path inside the resource folder: relative, no "..", no empty name.
bool isInsideResource(const std::string& path) {
  // Joining a path that starts with a slash would discard the resource folder in front of it.
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : std::filesystem::path(path))
    if (part == ".." || part == ".") return false;
  return true;
}

std::string fileUrl(const std::string& absolute) {
  std::string out = "file://";
  size_t start = 0;
  while (start < absolute.size()) {
    size_t slash = absolute.find('/', start);
    if (slash == std::string::npos) slash = absolute.size();
    out += network::urlEncode(absolute.substr(start, slash - start));
    if (slash < absolute.size()) out += "/";
    start = slash + 1;
  }
  return out;
}

const char* kAnswerPage =
    "<!doctype html><meta charset=utf-8><title>Brindosa</title>"
    "<p>Brindosa has your answer. You can close this page and go back to the game.</p>";

}  // namespace

WebPopup& webPopup() {
  auto& popup = installed();
  if (!popup) popup = std::make_shared<BrowserWebPopup>();
  return *popup;
}

void setWebPopup(std::shared_ptr<WebPopup> popup) {
  installed() = std::move(popup);
}

// The redirect listener of the sign-in under way, on 127.0.0.1; it closes with the popup.
struct BrowserWebPopup::Loopback {
  RedirectListener listener;
};

BrowserWebPopup::BrowserWebPopup() : opener_(systemBrowser()) {}

// Defined here because destroying loopback_ needs the complete Loopback type, which the header
// only declares.
BrowserWebPopup::~BrowserWebPopup() = default;

// The failure callback is ignored, so a problem is known only through the returned value.
BrowserWebPopup::Opener BrowserWebPopup::systemBrowser() {
  return [](const std::string& url, std::function<void(int)>) { return native::openURL(url); };
}

std::string BrowserWebPopup::redirectAddress() {
  if (!loopback_) {
    auto loopback = std::make_unique<Loopback>();
    RedirectListener* listener = &loopback->listener;
    // Guarded here, on the main thread; the listener's thread only posts it, and the guard is
    // checked when the main queue runs it.
    auto receive = callbacks_.guarded([this](const std::string& url) { received(url); });
    const bool started = listener->start(
        [receive, listener](const std::string& target) {
          std::string url = "http://127.0.0.1:" + std::to_string(listener->port()) + target;
          MainQueue::post([receive, url]() mutable { receive(url); });
        },
        kAnswerPage);
    if (!started) {
      logMessage(LogCategory::System, "web popup: no loopback port for redirects");
      return {};
    }
    loopback_ = std::move(loopback);
  }
  return "http://127.0.0.1:" + std::to_string(loopback_->listener.port()) + "/";
}

void BrowserWebPopup::releaseRedirectAddress() {
  if (!open_) loopback_.reset();
}

// False means either declined or no longer open; in both cases the caller must not go on loading.
bool BrowserWebPopup::report(const UrlRequestEvent& event) {
  if (!open_ || !listener_) return false;
  // Called through a copy, because the listener may call hide or show, which replaces listener_
  // while it runs.
  UrlListener listener = listener_;
  bool load = listener(event);
  if (!load) hide();
  return load;
}

void BrowserWebPopup::received(const std::string& url) {
  if (!open_) return;  // nothing waits for it
  UrlRequestEvent event;
  event.url = url;
  report(event);
}

void BrowserWebPopup::open(const std::string& url, UrlListener listener) {
  listener_ = std::move(listener);
  open_ = true;
  redirectAddress();  // listening before the page can send anyone back
  UrlRequestEvent event;
  event.url = url;
  if (!report(event)) return;
  // `failed` may come from any thread: it only posts, and the guard is checked on the main queue.
  auto fail = callbacks_.guarded([this, url](int code) {
    if (!open_) return;
    UrlRequestEvent error;
    error.url = url;
    error.errorCode = code;
    error.errorMessage = "the browser could not open the page";
    report(error);
    hide();
  });
  auto failed = [fail](int code) { MainQueue::post([fail, code]() mutable { fail(code); }); };
  if (!opener_ || !opener_(url, failed)) failed(-1);
}

// Opens the popup only to tell the listener, on the next frame, that `url` cannot be shown.
void BrowserWebPopup::refuse(const std::string& url, UrlListener listener, const std::string& message) {
  listener_ = std::move(listener);
  open_ = true;
  UrlRequestEvent error;
  error.url = url;
  error.errorCode = -1;
  error.errorMessage = message;
  MainQueue::post(callbacks_.guarded([this, error] {
    report(error);
    hide();
  }));
}

void BrowserWebPopup::show(const std::string& url, UrlListener listener) {
  if (!isRemote(url)) {
    logMessage(LogCategory::System, "web popup: not an http or https address");
    refuse(url, std::move(listener), "not a web address");
    return;
  }
  open(url, std::move(listener));
}

void BrowserWebPopup::showLocal(const std::string& resourcePath, UrlListener listener) {
  std::string absolute;
  if (isInsideResource(resourcePath)) {
    std::error_code ec;
    absolute =
        std::filesystem::absolute(std::filesystem::path(Folders::resource()) / resourcePath, ec).string();
    if (ec || !std::filesystem::is_regular_file(absolute, ec)) absolute.clear();
  }
  if (absolute.empty()) {
    refuse(resourcePath, std::move(listener), "no such page in the resource folder");
    return;
  }
  open(fileUrl(absolute), std::move(listener));
}

void BrowserWebPopup::hide() {
  open_ = false;
  listener_ = nullptr;
  // Whatever the popup was waiting for is over: nothing listens for it any more.
  loopback_.reset();
}

}  // namespace platform
