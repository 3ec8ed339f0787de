/*
 * Connects the interstitial network to one replaceable listener. init looks up the identifiers,
 * hands the network a table of named callbacks and starts the session; from then on a callback
 * passes its name through forward to whichever listener showAd stored last. The listener is shared
 * state of the whole run, so a new showAd also redirects events that belong to an earlier ad.
 */
#include "helpers/chartBoostHelper.h"

#include <map>

#include "config/keys.h"
#include "platform/core/Log.h"
#include "platform/services/ads/Ads.h"
#include "platform/system/DeviceProfile.h"

namespace chartBoostHelper {
namespace {

Listener& listener() {
  static Listener l;
  return l;
}

void forward(const std::string& name) {
  // Calls a copy, so a listener that itself calls showAd or reset does not destroy the function
  // while it is running.
  if (auto l = listener()) l(Status{name});
}

platform::InterstitialNetwork::Callback forwarding(const std::string& name, bool answer) {
  return [name, answer](const std::string& location) {
    // An empty location only skips the log line; the listener is still told and the answer is the
    // same.
    if (!location.empty())
      platform::logMessage(platform::LogCategory::Ads, "interstitial network: %s (%s)", name.c_str(),
                           location.c_str());
    forward(name);
    return answer;
  };
}

platform::InterstitialNetwork::Callback silent(bool answer) {
  // Answers the network without logging or telling the listener.
  return [answer](const std::string&) { return answer; };
}

std::map<std::string, platform::InterstitialNetwork::Callback> callbackTable() {
  std::map<std::string, platform::InterstitialNetwork::Callback> t;
  for (const char* name : {"shouldRequestInterstitial", "shouldDisplayInterstitial", "shouldRequestMoreApps",
                           "shouldDisplayMoreApps"})
    t[name] = forwarding(name, true);
  for (const char* name :
       {"didCacheInterstitial", "didFailToLoadInterstitial", "didDismissInterstitial", "didCloseInterstitial",
        "didClickInterstitial", "didShowInterstitial", "didCacheMoreApps", "didFailToLoadMoreApps",
        "didDismissMoreApps", "didCloseMoreApps", "didClickMoreApps", "didShowMoreApps"})
    t[name] = forwarding(name, false);
  t["shouldDisplayLoadingViewForMoreApps"] = silent(true);
  t["shouldRequestInterstitialsInFirstSession"] = silent(true);
  return t;
}

}  // namespace

void init() {
  const auto& k = config::keys();
  const auto* ids = config::lookup(k.CHARTBOOST, k.platform);
  if (!ids) {
    platform::logMessage(platform::LogCategory::Ads,
                         "interstitial network: no identifiers for %s; not started", k.platform.c_str());
    return;
  }
  const auto* bundle = config::lookup(k.SALT, k.platform);
  platform::InterstitialNetwork::Session session;
  session.appId = ids->APPID;
  session.appSignature = ids->APPSIGNATURE;
  session.delegate = callbackTable();
  session.appVersion = platform::currentDevice().appVersion;
  // A missing bundle row does not stop the start; the session then carries an empty bundle.
  session.appBundle = bundle ? *bundle : "";
  auto& network = platform::interstitialNetwork();
  network.create(std::move(session));
  network.startSession();
}

void showAd(Listener l) {
  // Stored before the network is asked to show, so a callback fired during that call already
  // reaches the new listener.
  listener() = std::move(l);
  platform::interstitialNetwork().showInterstitial();
}

void cacheAd() {
  platform::interstitialNetwork().cacheInterstitial();
}

void reset() {
  listener() = nullptr;
}

}  // namespace chartBoostHelper
