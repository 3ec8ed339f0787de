#pragma once
// The game network: start with a provider and a listener (one sign-in event whose `data` says
// whether the player is signed in), send a high score to a leaderboard category, show the
// leaderboards for a time scope.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct GameNetworkEvent {
  std::string type = "init";
  bool data = false;  // signed in
  std::string errorMessage;
};

class GameNetwork {
 public:
  using Listener = std::function<void(const GameNetworkEvent&)>;
  virtual ~GameNetwork() = default;
  // False, and no event, when this device has no such provider ("gamecenter" is iOS only).
  virtual bool init(const std::string& provider, Listener listener) = 0;
  virtual bool isSignedIn() const = 0;
  // The "setHighScore" request: `localPlayerScore` = {category, value}. Ignored unless signed in.
  virtual void setHighScore(const std::string& category, int64_t value) = 0;
  // The "leaderboards" view with a time scope: "AllTime", "Week" or "Today".
  virtual void showLeaderboards(const std::string& timeScope) = 0;
};

// The game network of this run: the local one unless a test installed another.
GameNetwork& gameNetwork();
// nullptr goes back to the local game network.
void setGameNetwork(std::shared_ptr<GameNetwork> network);

}  // namespace platform
