#pragma once
// Advertising: the banner and interstitial ad service (start with a provider and a banner unit,
// preload, show a banner at x, y or an interstitial, hide), the full-screen network whose session
// is started with an app id per platform, and the interstitial network's session SDK (create with
// app id, signature, callback table, version and bundle; start; show or cache), whose "should..."
// callbacks decide whether it goes on. Every request is kept so tests can read it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

// One request made of an ad SDK, as tests read it. Never holds a signature.
struct AdRequest {
  std::string network;    // "ads", "fullscreen" or "interstitialNetwork"
  std::string operation;  // "init", "load", "show", "hide", "startSession", "create", "cache", ...
  std::string kind;       // "banner" / "interstitial", or a location
  std::string unit;       // ad unit or app id
  double x = 0, y = 0;
  bool testMode = false;
  std::string provider;
};

struct AdEvent {
  std::string type;   // "banner" or "interstitial"
  std::string phase;  // "shown", "closed" or "failed"
  bool isError = false;
};

// What the desktop draws ads with. Empty hooks draw nothing.
struct AdView {
  std::function<void(double x, double y, const std::string& label)> showBanner;
  std::function<void()> hideBanner;
  // Over everything; calls `closed` when the player taps it away.
  std::function<void(const std::string& label, std::function<void()> closed)> showInterstitial;
  std::function<void()> hideInterstitial;
};

class AdService {
 public:
  using Listener = std::function<void(const AdEvent&)>;
  virtual ~AdService() = default;
  virtual void init(const std::string& provider, const std::string& bannerUnit,
                    Listener listener = nullptr) = 0;
  // Preloads an ad of that kind ("interstitial").
  virtual void load(const std::string& kind, const std::string& unit, bool testMode) = 0;
  virtual void showBanner(double x, double y, const std::string& unit) = 0;
  virtual void showInterstitial(const std::string& unit) = 0;
  // Hides the ad on screen.
  virtual void hide() = 0;
  virtual const std::vector<AdRequest>& requests() const = 0;
};

// The second full-screen network: only its session is started, with a map from platform name
// ("Android", "iPhone OS") to app id.
class FullscreenAdNetwork {
 public:
  virtual ~FullscreenAdNetwork() = default;
  virtual void startSession(const std::map<std::string, std::string>& appIdsByPlatform) = 0;
  virtual bool isStarted() const = 0;
  virtual const std::vector<AdRequest>& requests() const = 0;
};

// The interstitial network's SDK.
class InterstitialNetwork {
 public:
  // Every callback gets the ad's location; the answer of a "should..." callback decides whether
  // the network goes on, the answers of the others are ignored.
  using Callback = std::function<bool(const std::string& location)>;
  struct Session {
    std::string appId;
    std::string appSignature;  // a secret: kept for signing, never logged or recorded
    std::map<std::string, Callback> delegate;
    std::string appVersion;
    std::string appBundle;
  };
  virtual ~InterstitialNetwork() = default;
  virtual void create(Session session) = 0;
  virtual void startSession() = 0;
  virtual void showInterstitial(const std::string& location = "Default") = 0;
  virtual void cacheInterstitial(const std::string& location = "Default") = 0;
  virtual bool isConfigured() const = 0;
  virtual const std::vector<AdRequest>& requests() const = 0;
};

// The ad SDKs of this run: the desktop ones unless a test installed others (nullptr resets).
AdService& adService();
void setAdService(std::shared_ptr<AdService> service);
FullscreenAdNetwork& fullscreenAdNetwork();
void setFullscreenAdNetwork(std::shared_ptr<FullscreenAdNetwork> network);
InterstitialNetwork& interstitialNetwork();
void setInterstitialNetwork(std::shared_ptr<InterstitialNetwork> network);

// The drawing hooks the desktop ad SDKs use: the placeholders of drawnAdView() unless replaced.
AdView& adView();
// Placeholders on the stage: a labelled 320 x 50 banner ("adBanner", above every scene, wholly on
// the screen: centred against its bottom edge when asked for in the lower half of the content, else
// against its top edge) and a full-screen interstitial ("adInterstitial", in the native layer) that
// closes on a tap.
AdView drawnAdView();
// The top-left corner, in content units, of the banner placeholder asked for at (x, y).
Vec2 bannerPlace(double x, double y);

}  // namespace platform
