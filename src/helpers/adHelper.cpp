/*
 * Passes banner and interstitial requests to the platform's ad service once the guards let them
 * through. init fills one process-wide state, which each request reads afresh, so a purchase made
 * in between counts at the next request. The unit is then looked up for the platform and chosen by
 * edition.
 */
#include "helpers/adHelper.h"

#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "dbManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/Ads.h"
#include "platform/system/Screen.h"

namespace adHelper {
namespace {

struct State {
  // Does not keep the store alive; once the store is gone, ads count as removed.
  std::weak_ptr<dbManager> store;
  platform::SceneManager* scenes = nullptr;
  bool ready = false;
};

State& state() {
  static State s;
  return s;
}

// Ads are off when the setup is missing or the store says they were removed.
bool adsRemoved() {
  if (!state().ready) return true;
  auto store = state().store.lock();
  return !store || store->isAdRemoved();
}

// Null when the platform has no row, and the callers then ask for no ad.
const config::AdmobUnits* units() {
  return config::lookup(config::keys().ADMOB, config::keys().platform);
}

}  // namespace

void init(const AdSetup& setup) {
  state().store = setup.dbManager;
  state().scenes = setup.sceneManager;
  state().ready = true;
}

void showMediumAds() {
  if (isHD || adsRemoved()) return;
  const auto* u = units();
  if (!u) return;
  const bool japan = config::settings().japan_version;
  platform::adService().showBanner(0, platform::screen().contentHeight - 30,
                                   japan ? u->PUBLISHERID_BANNER_JAPAN : u->PUBLISHERID_BANNER);
}

void hideMediumAds() {
  platform::adService().hide();
}

void showFullscreenAd(const std::string&, std::function<void()>) {
  if (adsRemoved()) return;
  // A setup without a scene manager falls back to the platform's own.
  auto* scenes = state().scenes ? state().scenes : &platform::sceneManager();
  if (scenes->getCurrentSceneName() == "inAppPurchase") return;
  const auto* u = units();
  if (!u) return;
  const bool japan = config::settings().japan_version;
  platform::adService().showInterstitial(japan ? u->PUBLISHERID_INTERSTITIAL_JAPAN
                                               : u->PUBLISHERID_INTERSTITIAL);
}

void showFullscreenAdWithBanner(const std::string& network) {
  showFullscreenAd(network, [] { showMediumAds(); });
}

void reset() {
  // Clears `ready` too, so no ad is requested until init runs again.
  state() = State{};
}

}  // namespace adHelper
