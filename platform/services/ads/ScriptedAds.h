/*
 * Records calls in the same AdRequest form as the desktop classes, but sends no answers on its
 * own. The test plays the network: answer() passes an event to the listener from init, and fire()
 * runs an entry of the delegate table from create(). Both run the callback before they return,
 * without a queue, so a test can check its effects on the next line.
 */
#pragma once
// Ad doubles: they only record what was asked for (tests read requests()); nothing is drawn.
#include "platform/services/ads/Ads.h"

namespace platform {

// Has no started state: requests made before init are recorded as well, with an empty provider.
class ScriptedAdService : public AdService {
 public:
  void init(const std::string& provider, const std::string& bannerUnit,
            Listener listener = nullptr) override {
    provider_ = provider;
    requests_.push_back({"ads", "init", "", bannerUnit, 0, 0, false, provider});
    listener_ = std::move(listener);
  }
  void load(const std::string& kind, const std::string& unit, bool testMode) override {
    requests_.push_back({"ads", "load", kind, unit, 0, 0, testMode, provider_});
  }
  void showBanner(double x, double y, const std::string& unit) override {
    requests_.push_back({"ads", "show", "banner", unit, x, y, false, provider_});
  }
  void showInterstitial(const std::string& unit) override {
    requests_.push_back({"ads", "show", "interstitial", unit, 0, 0, false, provider_});
  }
  void hide() override { requests_.push_back({"ads", "hide", "", "", 0, 0, false, provider_}); }
  const std::vector<AdRequest>& requests() const override { return requests_; }
  // Sends an event to the listener given at init, now.
  void answer(const AdEvent& event) {
    // Without a listener the event is dropped.
    if (listener_) listener_(event);
  }

 private:
  std::string provider_;
  Listener listener_;
  std::vector<AdRequest> requests_;
};

class ScriptedInterstitialNetwork : public InterstitialNetwork {
 public:
  void create(Session session) override {
    // Reads appId and appBundle before the session is moved away on the next line. The signature
    // is left out of the record.
    requests_.push_back({"interstitialNetwork", "create", "", session.appId, 0, 0, false, session.appBundle});
    session_ = std::move(session);
  }
  void startSession() override {
    requests_.push_back({"interstitialNetwork", "startSession", "", session_.appId, 0, 0, false, ""});
  }
  void showInterstitial(const std::string& location = "Default") override {
    requests_.push_back({"interstitialNetwork", "show", location, session_.appId, 0, 0, false, ""});
  }
  void cacheInterstitial(const std::string& location = "Default") override {
    requests_.push_back({"interstitialNetwork", "cache", location, session_.appId, 0, 0, false, ""});
  }
  // Worked out from the stored session on each call, so it follows the latest create(). An id
  // without a signature, or the reverse, is not enough.
  bool isConfigured() const override { return !session_.appId.empty() && !session_.appSignature.empty(); }
  const std::vector<AdRequest>& requests() const override { return requests_; }
  const Session& session() const { return session_; }
  // Fires one callback of the delegate table as the network would; returns its answer (true when
  // the table has no such callback).
  bool fire(const std::string& name, const std::string& location = "Default") {
    auto it = session_.delegate.find(name);
    // An entry that holds an empty function counts as absent, since calling it would throw
    // std::bad_function_call.
    return it == session_.delegate.end() || !it->second ? true : it->second(location);
  }

 private:
  Session session_;
  std::vector<AdRequest> requests_;
};

}  // namespace platform
