#pragma once
// A game-network double: records requests; the test answers the sign-in.
#include <string>
#include <vector>

#include "platform/services/gamenetwork/GameNetwork.h"

namespace platform {

class ScriptedGameNetwork : public GameNetwork {
 public:
  // `available`: whether init finds the provider (an iOS device).
  explicit ScriptedGameNetwork(bool available = true) : available_(available) {}

  bool init(const std::string& provider, Listener listener) override {
    calls.push_back("init:" + provider);
    if (!available_) return false;
    listener_ = std::move(listener);
    return true;
  }
  bool isSignedIn() const override { return signedIn_; }
  void setHighScore(const std::string& category, int64_t value) override {
    calls.push_back("setHighScore:" + category + "=" + std::to_string(value));
  }
  void showLeaderboards(const std::string& timeScope) override {
    calls.push_back("leaderboards:" + timeScope);
  }

  // The sign-in answer, now.
  void answerSignIn(bool signedIn) {
    signedIn_ = signedIn;
    GameNetworkEvent event;
    event.data = signedIn;
    if (listener_) listener_(event);
  }

  std::vector<std::string> calls;

 private:
  bool available_;
  bool signedIn_ = false;
  Listener listener_;
};

}  // namespace platform
