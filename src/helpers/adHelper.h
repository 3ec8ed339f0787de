#pragma once
// The bottom banner and the interstitials, with the guards that keep ads away: ads removed (after
// any real-money purchase, and always in the Kindle edition), tablets (banner only) and the
// real-money store (interstitials only). Units come from config.keys' ADMOB row of this run's
// platform key, the "_JAPAN" ones in the Japanese edition; a platform key without a row (Kindle)
// asks for nothing. Nothing is asked for before init.
#include <functional>
#include <memory>
#include <string>

class dbManager;

namespace platform {
class SceneManager;
}

namespace adHelper {

struct AdSetup {
  std::shared_ptr<::dbManager> dbManager;          // read at every request (isAdRemoved); held weakly
  platform::SceneManager* sceneManager = nullptr;  // for the name of the current scene
  std::string mainMenuName = "mainMenu";
};

// The main menu calls it when it builds its view; every road to a scene that asks for ads
// passes the menu first.
void init(const AdSetup& setup);

// The bottom banner at (0, content height - 30), unless on a tablet or ads are removed.
void showMediumAds();
// Hides whatever ad is on screen; no guard.
void hideMediumAds();
// An interstitial, unless ads are removed or the real-money store "inAppPurchase" is the current
// scene. The network name has no effect. The ad service reports no closing, so the completion is
// kept for nobody: it never runs (the menu shows its banner only after the sign-out dialog).
void showFullscreenAd(const std::string& network, std::function<void()> onComplete = nullptr);
// The same interstitial.
void showFullscreenAdWithBanner(const std::string& network);

// Forgets the setup (a fresh run in tests).
void reset();

}  // namespace adHelper
