#pragma once
// The desktop game network: scores go to a local leaderboard file, and the leaderboards show as
// a list over everything that closes on a tap. Like the phone's own service it exists only on
// iOS device profiles ("gamecenter"); elsewhere nothing starts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/gamenetwork/GameNetwork.h"
#include "platform/time/CallbackOwner.h"

namespace platform {

struct LeaderboardEntry {
  std::string category;
  int64_t value = 0;
  int64_t time = 0;  // seconds since 1970, when it was sent
};

class LocalGameNetwork : public GameNetwork {
 public:
  explicit LocalGameNetwork(std::string leaderboardFile);
  static constexpr const char* kFileName = "leaderboard.json";
  // How many scores of one category are kept (the best ones).
  static constexpr size_t kKeptPerCategory = 50;

  bool init(const std::string& provider, Listener listener) override;
  bool isSignedIn() const override { return signedIn_; }
  void setHighScore(const std::string& category, int64_t value) override;
  void showLeaderboards(const std::string& timeScope) override;

  // The best scores first, those sent within the time scope (relative to `now`, seconds).
  std::vector<LeaderboardEntry> scores(const std::string& timeScope, int64_t now) const;
  // How the list is shown (drawnList by default). Without one, show does nothing but log.
  using Show = std::function<void(const std::vector<LeaderboardEntry>& best, const std::string& scope)>;
  void setShow(Show show) { show_ = std::move(show); }
  // The list over everything ("leaderboard", in the native layer), closing on a tap.
  static Show drawnList();

  // The entries of a leaderboard file's text; nothing when the text is not one this service
  // writes (no JSON, nested too deep, or entries of the wrong types).
  static std::optional<std::vector<LeaderboardEntry>> parseScores(std::string_view text);

 private:
  std::vector<LeaderboardEntry> load() const;
  bool save(const std::vector<LeaderboardEntry>& entries) const;

  std::string file_;
  bool signedIn_ = false;
  bool started_ = false;
  Listener listener_;
  Show show_;
  CallbackOwner callbacks_;
};

}  // namespace platform
