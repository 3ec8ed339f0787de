/*
 * Acts as a game network whose leaderboard is a JSON file. init queues a sign-in, and until that
 * has run, scores and leaderboard requests are ignored. setHighScore reads the whole file, adds
 * the score, trims the list and writes it back; showLeaderboards reads it again and passes the
 * filtered list to the show_ hook. No scores are held in memory between calls, so the file is the
 * single source.
 */
#include "platform/services/gamenetwork/LocalGameNetwork.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/system/DeviceProfile.h"
#include "platform/util/Json.h"
#include "platform/util/Saturate.h"
#include "platform/util/TextFile.h"

namespace platform {
namespace {
int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

LocalGameNetwork::LocalGameNetwork(std::string leaderboardFile) : file_(std::move(leaderboardFile)) {}

bool LocalGameNetwork::init(const std::string& provider, Listener listener) {
  // A refused init returns before the listener is stored, so an earlier listener stays in place.
  if (provider != "gamecenter" || currentDevice().platformName != "iPhone OS") return false;
  // Replaced on later calls too; a sign-in event still in the queue goes to the newest listener.
  listener_ = std::move(listener);
  if (started_) return true;  // one sign-in event per run
  started_ = true;
  MainQueue::post(callbacks_.guarded([this] {
    // Set when the queued step runs, not in init, so a score sent straight after init returns is
    // ignored.
    signedIn_ = true;
    GameNetworkEvent event;
    event.data = true;
    if (listener_) listener_(event);
  }));
  return true;
}

void LocalGameNetwork::setHighScore(const std::string& category, int64_t value) {
  if (!signedIn_ || category.empty()) return;
  auto entries = load();
  entries.push_back({category, value, nowSeconds()});
  // Groups the categories and puts the highest value first in each. The sort is stable and the new
  // score was added last, so it ranks behind earlier equal ones.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.category != b.category ? a.category < b.category : a.value > b.value;
  });
  std::map<std::string, size_t> perCategory;
  std::vector<LeaderboardEntry> kept;
  // The count starts at 0 and is compared before it grows, so counts 0 to 49 pass and the 51st
  // score of a category is dropped. This relies on the order made above.
  for (const auto& e : entries)
    if (perCategory[e.category]++ < kKeptPerCategory) kept.push_back(e);
  if (!save(kept)) logMessage(LogCategory::Social, "game network: could not save %s", file_.c_str());
}

std::vector<LeaderboardEntry> LocalGameNetwork::scores(const std::string& timeScope, int64_t now) const {
  int64_t since = 0;
  // A rolling 24 hours, not the calendar day: with now at 1000000, entries from 913600 on are
  // kept. A scope other than "Today" or "Week" leaves since at 0.
  if (timeScope == "Today") since = now - 24 * 3600;
  if (timeScope == "Week") since = now - 7 * 24 * 3600;
  std::vector<LeaderboardEntry> out;
  for (const auto& e : load())
    if (e.time >= since) out.push_back(e);
  // Ranks by value across categories, so the list can mix scores of several leaderboards.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
  return out;
}

void LocalGameNetwork::showLeaderboards(const std::string& timeScope) {
  if (!signedIn_) return;
  if (!show_) {
    logMessage(LogCategory::Social, "game network: no leaderboard view");
    return;
  }
  show_(scores(timeScope, nowSeconds()), timeScope);
}

// One bad entry rejects the whole text, so load() sets the file aside instead of going on with
// part of it. A missing time is accepted and stays 0, which puts the entry outside "Today" and
// "Week".
std::optional<std::vector<LeaderboardEntry>> LocalGameNetwork::parseScores(std::string_view text) {
  auto doc = json::decode(text);
  if (!doc || !doc->is_object() || !doc->contains("scores") || !(*doc)["scores"].is_array())
    return std::nullopt;
  std::vector<LeaderboardEntry> out;
  for (const auto& s : (*doc)["scores"]) {
    // Every entry this file's writer makes has a text category and whole-number value and time.
    if (!s.is_object()) return std::nullopt;
    auto category = s.find("category"), value = s.find("value"), time = s.find("time");
    if (category == s.end() || !category->is_string() || value == s.end() || !value->is_number_integer() ||
        (time != s.end() && !time->is_number_integer()))
      return std::nullopt;
    LeaderboardEntry e;
    e.category = category->get<std::string>();
    // The JSON parser stores non-negative whole numbers as unsigned, and one too large for int64_t
    // would turn negative if read directly, so these are clamped.
    e.value =
        value->is_number_unsigned() ? numbers::clampToInt64(value->get<double>()) : value->get<int64_t>();
    if (time != s.end())
      e.time = time->is_number_unsigned() ? numbers::clampToInt64(time->get<double>()) : time->get<int64_t>();
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<LeaderboardEntry> LocalGameNetwork::load() const {
  auto text = readWholeFile(file_);
  // A file that can't be read, as before the first score, counts as an empty leaderboard.
  if (!text) return {};
  auto entries = parseScores(*text);
  // Set aside rather than overwritten by the next score, so a person can still recover it.
  if (!entries) setAsideUnreadable(file_, "game network");
  return entries.value_or(std::vector<LeaderboardEntry>{});
}

// Writes a temporary file and renames it over the real one, so a write that fails part way leaves
// the old scores in place.
bool LocalGameNetwork::save(const std::vector<LeaderboardEntry>& entries) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries)
    list.push_back({{"category", e.category}, {"value", e.value}, {"time", e.time}});
  std::error_code ec;
  std::filesystem::path path(file_);
  // An error here is not tested: if the folder is missing, opening the file below fails, and
  // rename sets ec anew.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::string temp = file_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    if (!out) return false;
    out << nlohmann::json{{"scores", list}}.dump(2) << "\n";
    // Buffered output may fail only when flushed, so the result is tested here, before the rename.
    // The stream closes at the end of this block.
    if (!out.flush()) return false;
  }
  std::filesystem::rename(temp, file_, ec);
  return !ec;
}

}  // namespace platform
