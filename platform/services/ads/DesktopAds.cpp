/*
 * Draws labelled placeholders in place of real ads and reports back as a network would. A request
 * is first added to its object's record, then acted on if that object was started.
 * DesktopAdService answers with AdEvents sent through tell(), while DesktopInterstitialNetwork
 * asks and informs the session's delegate table through call(). Both draw through the hooks of the
 * shared adView(), and both put their answers or steps on MainQueue, so the caller's method
 * returns first. Start the service with init, and the interstitial network with create and then
 * startSession.
 */
#include "platform/services/ads/DesktopAds.h"

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/system/DeviceProfile.h"

namespace platform {
namespace {

// Holds one static pointer per interface type T, shared by that interface's getter and setter. It
// is built on the first call, so it can be used during static initialisation too.
template <typename T>
std::shared_ptr<T>& slot() {
  static std::shared_ptr<T> held;
  return held;
}

}  // namespace

// Creates the desktop service when the slot is empty, so setAdService(nullptr) makes the next call
// start afresh with an empty record and no listener. Don't keep the reference across a
// setAdService call, which may release the object behind it.
AdService& adService() {
  auto& s = slot<AdService>();
  if (!s) s = std::make_shared<DesktopAdService>();
  return *s;
}
void setAdService(std::shared_ptr<AdService> service) {
  slot<AdService>() = std::move(service);
}

FullscreenAdNetwork& fullscreenAdNetwork() {
  auto& s = slot<FullscreenAdNetwork>();
  if (!s) s = std::make_shared<DesktopFullscreenAdNetwork>();
  return *s;
}
void setFullscreenAdNetwork(std::shared_ptr<FullscreenAdNetwork> network) {
  slot<FullscreenAdNetwork>() = std::move(network);
}

InterstitialNetwork& interstitialNetwork() {
  auto& s = slot<InterstitialNetwork>();
  if (!s) s = std::make_shared<DesktopInterstitialNetwork>();
  return *s;
}
void setInterstitialNetwork(std::shared_ptr<InterstitialNetwork> network) {
  slot<InterstitialNetwork>() = std::move(network);
}

// The hooks are built once and returned by reference, so a change made by a caller stays in force
// for later ads. A hook may be empty, which is why the users test it before calling.
AdView& adView() {
  static AdView view = drawnAdView();
  return view;
}

// ---- banner and interstitial service ----

void DesktopAdService::init(const std::string& provider, const std::string& bannerUnit, Listener listener) {
  // Takes provider from the argument because provider_ is not set until the next line; later
  // requests record the stored one.
  requests_.push_back({"ads", "init", "", bannerUnit, 0, 0, false, provider});
  provider_ = provider;
  bannerUnit_ = bannerUnit;
  listener_ = std::move(listener);
  started_ = true;
}

void DesktopAdService::load(const std::string& kind, const std::string& unit, bool testMode) {
  requests_.push_back({"ads", "load", kind, unit, 0, 0, testMode, provider_});
  if (!started_) logMessage(LogCategory::Ads, "ads: preload before the ad service was started");
}

void DesktopAdService::showBanner(double x, double y, const std::string& unit) {
  requests_.push_back({"ads", "show", "banner", unit, x, y, false, provider_});
  if (!started_) {
    logMessage(LogCategory::Ads, "ads: banner asked for before the ad service was started");
    return;
  }
  auto& view = adView();
  if (!view.showBanner) {
    // With no hook to draw a banner, the listener gets a "failed" event marked as an error.
    tell("banner", "failed", true);
    return;
  }
  // An empty unit falls back to the one given at init: after init with "b1", showBanner(0, 0, "")
  // is labelled "Test banner b1".
  view.showBanner(x, y, "Test banner " + (unit.empty() ? bannerUnit_ : unit));
  bannerShown_ = true;
  tell("banner", "shown");
}

void DesktopAdService::showInterstitial(const std::string& unit) {
  requests_.push_back({"ads", "show", "interstitial", unit, 0, 0, false, provider_});
  if (!started_) {
    logMessage(LogCategory::Ads, "ads: interstitial asked for before the ad service was started");
    return;
  }
  if (interstitialShown_) return;  // one at a time
  auto& view = adView();
  if (!view.showInterstitial) {
    tell("interstitial", "failed", true);
    return;
  }
  // Set before the view receives the close callback, because that callback reports nothing while
  // the flag is false.
  interstitialShown_ = true;
  view.showInterstitial("Test interstitial " + unit + " (tap to close)", callbacks_.guarded([this] {
    // hide() clears the flag, so a close that arrives after it, or a second time, sends no
    // "closed" event.
    if (!interstitialShown_) return;
    interstitialShown_ = false;
    tell("interstitial", "closed");
  }));
  tell("interstitial", "shown");
}

// Sends no event to the listener. The flags are cleared even when the view has no hide hook, so a
// new interstitial can be asked for afterwards.
void DesktopAdService::hide() {
  requests_.push_back({"ads", "hide", "", "", 0, 0, false, provider_});
  auto& view = adView();
  if (bannerShown_ && view.hideBanner) view.hideBanner();
  bannerShown_ = false;
  if (interstitialShown_ && view.hideInterstitial) view.hideInterstitial();
  interstitialShown_ = false;
}

void DesktopAdService::tell(const std::string& type, const std::string& phase, bool isError) {
  if (!listener_) return;
  MainQueue::post(callbacks_.guarded([this, type, phase, isError] {
    // Tested again because init may have replaced the listener while the event was queued; the
    // event goes to whichever listener is set now.
    if (!listener_) return;
    // Called through a copy, since the listener may call init and so replace listener_ while it is
    // still running.
    Listener listener = listener_;
    listener(AdEvent{type, phase, isError});
  }));
}

// ---- the full-screen network ----

void DesktopFullscreenAdNetwork::startSession(const std::map<std::string, std::string>& appIdsByPlatform) {
  auto it = appIdsByPlatform.find(currentDevice().platformName);
  // A platform missing from the map gives an empty id, which is still recorded but does not start
  // the network.
  std::string appId = it == appIdsByPlatform.end() ? "" : it->second;
  requests_.push_back({"fullscreen", "startSession", "", appId, 0, 0, false, ""});
  if (appId.empty()) {
    logMessage(LogCategory::Ads, "ads: no full-screen network app id for this platform; not started");
    return;
  }
  started_ = true;
}

// ---- the interstitial network ----

bool DesktopInterstitialNetwork::call(const std::string& name, const std::string& location) {
  // True for names that begin with "should". Those are questions whose answer counts; for other
  // names the callback's result is ignored and call() returns true.
  bool asks = name.rfind("should", 0) == 0;
  bool answer = true;  // an absent "should..." callback lets the network go on
  auto it = session_.delegate.find(name);
  if (it != session_.delegate.end() && it->second) {
    // Copied because the callback may call create(), which replaces session_ and the table this
    // function lives in.
    auto callback = it->second;
    bool got = callback(location);
    if (asks) answer = got;
  }
  // Recorded even when the table has no such callback, and after the callback has run. A notice
  // has no answer part: "didCacheInterstitial(Default)".
  callbacks_.push_back(name + "(" + location + ")" + (asks ? (answer ? "=true" : "=false") : ""));
  return answer;
}

void DesktopInterstitialNetwork::later(std::function<void()> step) {
  MainQueue::post(owner_.guarded(std::move(step)));
}

void DesktopInterstitialNetwork::create(Session session) {
  // The signature is a secret: it is kept for the session and recorded nowhere.
  requests_.push_back({"interstitialNetwork", "create", "", session.appId, 0, 0, false, session.appBundle});
  // Moved only after the request above has read appId and appBundle from it.
  session_ = std::move(session);
  created_ = true;
  // A new session has to be started again before it caches or shows ads; cached_ and showing_
  // carry over.
  started_ = false;
  configured_ = !session_.appId.empty() && !session_.appSignature.empty();
  if (!configured_)
    logMessage(LogCategory::Ads, "ads: interstitial network not configured (no app id or signature)");
}

void DesktopInterstitialNetwork::startSession() {
  requests_.push_back({"interstitialNetwork", "startSession", "", session_.appId, 0, 0, false, ""});
  if (!created_ || !configured_) return;
  started_ = true;
  later([this] {
    // Either refusal ends the step with nothing cached for "Default".
    if (!call("shouldRequestInterstitialsInFirstSession", "")) return;
    if (!call("shouldRequestInterstitial", "Default")) return;
    cached_["Default"] = true;
    call("didCacheInterstitial", "Default");
  });
}

void DesktopInterstitialNetwork::cacheInterstitial(const std::string& location) {
  requests_.push_back({"interstitialNetwork", "cache", location, session_.appId, 0, 0, false, ""});
  if (!started_) return;
  later([this, location] {
    if (!call("shouldRequestInterstitial", location)) return;
    cached_[location] = true;
    call("didCacheInterstitial", location);
  });
}

void DesktopInterstitialNetwork::showInterstitial(const std::string& location) {
  requests_.push_back({"interstitialNetwork", "show", location, session_.appId, 0, 0, false, ""});
  if (!started_) return;
  later([this, location] {
    // Tested when the step runs, not when the ad was asked for: of two shows queued together, the
    // first sets showing_ and the second stops here.
    if (showing_) return;
    // An uncached location needs the delegate's leave to request an ad, which then counts as
    // loaded at once without a didCacheInterstitial call.
    if (!cached_[location] && !call("shouldRequestInterstitial", location)) return;
    if (!call("shouldDisplayInterstitial", location)) return;  // stays cached for later
    display(location);
  });
}

void DesktopInterstitialNetwork::display(const std::string& location) {
  auto& view = adView();
  if (!view.showInterstitial) {
    call("didFailToLoadInterstitial", location);
    return;
  }
  showing_ = true;
  // Showing uses up the cached ad, so the next show of this location asks to request one again
  // unless it was cached meanwhile.
  cached_[location] = false;
  view.showInterstitial("Test interstitial network ad (tap to close)", owner_.guarded([this, location] {
    if (!showing_) return;
    showing_ = false;
    call("didDismissInterstitial", location);
    call("didCloseInterstitial", location);
  }));
  call("didShowInterstitial", location);
}

}  // namespace platform
