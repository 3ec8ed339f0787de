#pragma once
// The desktop ad SDKs: no ad network is reached. The banner is a labelled 320 x 50 placeholder
// centred against the screen edge the place asked lies nearer (bannerPlace), the interstitial a
// placeholder over everything that closes on a tap; the interstitial network walks through its
// callbacks as the real one would.
#include "platform/services/ads/Ads.h"
#include "platform/time/CallbackOwner.h"

namespace platform {

class DesktopAdService : public AdService {
 public:
  static constexpr double kBannerWidth = 320;
  static constexpr double kBannerHeight = 50;

  void init(const std::string& provider, const std::string& bannerUnit, Listener listener = nullptr) override;
  void load(const std::string& kind, const std::string& unit, bool testMode) override;
  void showBanner(double x, double y, const std::string& unit) override;
  void showInterstitial(const std::string& unit) override;
  void hide() override;
  const std::vector<AdRequest>& requests() const override { return requests_; }

  bool bannerShown() const { return bannerShown_; }
  bool interstitialShown() const { return interstitialShown_; }

 private:
  void tell(const std::string& type, const std::string& phase, bool isError = false);
  std::vector<AdRequest> requests_;
  std::string provider_;
  std::string bannerUnit_;
  Listener listener_;
  bool started_ = false;
  bool bannerShown_ = false;
  bool interstitialShown_ = false;
  CallbackOwner callbacks_;
};

class DesktopFullscreenAdNetwork : public FullscreenAdNetwork {
 public:
  void startSession(const std::map<std::string, std::string>& appIdsByPlatform) override;
  bool isStarted() const override { return started_; }
  const std::vector<AdRequest>& requests() const override { return requests_; }

 private:
  std::vector<AdRequest> requests_;
  bool started_ = false;
};

class DesktopInterstitialNetwork : public InterstitialNetwork {
 public:
  void create(Session session) override;
  void startSession() override;
  void showInterstitial(const std::string& location = "Default") override;
  void cacheInterstitial(const std::string& location = "Default") override;
  bool isConfigured() const override { return configured_; }
  const std::vector<AdRequest>& requests() const override { return requests_; }

  bool isShowing() const { return showing_; }
  // Every callback the network made, with its answer: "shouldDisplayInterstitial(Default)=true".
  const std::vector<std::string>& callbacksMade() const { return callbacks_; }

 private:
  bool call(const std::string& name, const std::string& location);
  void later(std::function<void()> step);
  void display(const std::string& location);
  std::vector<AdRequest> requests_;
  std::vector<std::string> callbacks_;
  Session session_;
  bool created_ = false;
  bool configured_ = false;
  bool started_ = false;
  bool showing_ = false;
  std::map<std::string, bool> cached_;
  CallbackOwner owner_;  // callbacks_ above is the record of delegate calls
};

}  // namespace platform
