#include "platform/services/gamenetwork/LocalGameNetwork.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/MainQueue.h"
#include "platform/system/DeviceProfile.h"

namespace platform {
namespace {
int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

LocalGameNetwork::LocalGameNetwork(std::string leaderboardFile) : file_(std::move(leaderboardFile)) {}

bool LocalGameNetwork::init(const std::string& provider, Listener listener) {
  if (provider != "gamecenter" || currentDevice().platformName != "iPhone OS") return false;
  listener_ = std::move(listener);
  if (started_) return true;  // one sign-in event per run
  started_ = true;
  std::weak_ptr<bool> alive = alive_;
  MainQueue::post([this, alive] {
    if (alive.expired()) return;
    signedIn_ = true;
    GameNetworkEvent event;
    event.data = true;
    if (listener_) listener_(event);
  });
  return true;
}

void LocalGameNetwork::setHighScore(const std::string& category, int64_t value) {
  if (!signedIn_ || category.empty()) return;
  auto entries = load();
  entries.push_back({category, value, nowSeconds()});
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.category != b.category ? a.category < b.category : a.value > b.value;
  });
  std::map<std::string, size_t> perCategory;
  std::vector<LeaderboardEntry> kept;
  for (const auto& e : entries)
    if (perCategory[e.category]++ < kKeptPerCategory) kept.push_back(e);
  if (!save(kept)) std::fprintf(stderr, "game network: could not save %s\n", file_.c_str());
}

std::vector<LeaderboardEntry> LocalGameNetwork::scores(const std::string& timeScope, int64_t now) const {
  int64_t since = 0;
  if (timeScope == "Today") since = now - 24 * 3600;
  if (timeScope == "Week") since = now - 7 * 24 * 3600;
  std::vector<LeaderboardEntry> out;
  for (const auto& e : load())
    if (e.time >= since) out.push_back(e);
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.value > b.value; });
  return out;
}

void LocalGameNetwork::showLeaderboards(const std::string& timeScope) {
  if (!signedIn_) return;
  if (!show_) {
    std::fprintf(stderr, "game network: no leaderboard view\n");
    return;
  }
  show_(scores(timeScope, nowSeconds()), timeScope);
}

std::vector<LeaderboardEntry> LocalGameNetwork::load() const {
  std::vector<LeaderboardEntry> out;
  std::ifstream in(file_);
  if (!in) return out;
  std::stringstream text;
  text << in.rdbuf();
  auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("scores") || !doc["scores"].is_array())
    return out;
  for (const auto& s : doc["scores"]) {
    if (!s.is_object() || !s.contains("value") || !s["value"].is_number_integer()) continue;
    out.push_back({s.value("category", ""), s["value"].get<int64_t>(), s.value("time", int64_t{0})});
  }
  return out;
}

bool LocalGameNetwork::save(const std::vector<LeaderboardEntry>& entries) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries) list.push_back({{"category", e.category}, {"value", e.value}, {"time", e.time}});
  std::error_code ec;
  std::filesystem::path path(file_);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::string temp = file_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    if (!out) return false;
    out << nlohmann::json{{"scores", list}}.dump(2) << "\n";
    if (!out.flush()) return false;
  }
  std::filesystem::rename(temp, file_, ec);
  return !ec;
}

}  // namespace platform
