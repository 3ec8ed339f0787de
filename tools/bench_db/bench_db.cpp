// The store's write costs on the disk of the documents folder (a fresh folder under the system's
// temporary folder, or $BENCH_DB_DIR): one friend import of 5000 friends, and a run of 1000 saves
// of the settings object. Run with --benchmark_repetitions=N to get the median of N runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dbManager.h"

namespace fs = std::filesystem;

namespace {

fs::path benchFolder(const char* name) {
  const char* base = std::getenv("BENCH_DB_DIR");
  fs::path dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                 ("brindosa-bench-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(dir);
  return dir;
}

std::vector<FriendRecord> friends(int count) {
  std::vector<FriendRecord> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i)
    out.push_back(
        {std::to_string(100000000000LL + i), "Friend O'Number \"" + std::to_string(i) + "\"",
         i % 3 ? std::optional<std::string>("04/0" + std::to_string(i % 9 + 1) + "/1990") : std::nullopt,
         std::string("Friend"), i % 5 ? std::optional<std::string>("Number") : std::nullopt});
  return out;
}

void ImportFriends(benchmark::State& state) {
  const auto list = friends(static_cast<int>(state.range(0)));
  const fs::path dir = benchFolder("friends");
  dbManager store(dir);
  for (auto _ : state) {
    state.PauseTiming();
    store.logout();  // an empty friend table, as at a first sign-in
    state.ResumeTiming();
    store.insertFriends(list);
  }
  state.counters["friends"] = static_cast<double>(list.size());
  fs::remove_all(dir);
}
BENCHMARK(ImportFriends)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void SettingsSaves(benchmark::State& state) {
  const fs::path dir = benchFolder("saves");
  dbManager store(dir);
  // A settings object the size a long-played game reaches.
  for (int t = 1; t <= 16; ++t) store.setTutorialRan(t);
  store.insertOwnInfo("100000000001", "Player O'Name", "female");
  store.saveRewards(
      nlohmann::json::array({{{"type", "coin"}, {"value", 500}}, {{"type", "hint"}, {"value", 1}}}));
  const long long saves = state.range(0);
  for (auto _ : state)
    for (long long i = 0; i < saves; ++i) store.addCash(1);  // each one saves the whole object
  state.counters["per_save"] =
      benchmark::Counter(static_cast<double>(saves),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  fs::remove_all(dir);
}
BENCHMARK(SettingsSaves)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
