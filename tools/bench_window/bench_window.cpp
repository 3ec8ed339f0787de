// bench_window: runs the game in a real window (xvfb-run on a machine without a display) and prints
// the share of one core the process used and its peak memory (the menu also what its pictures and
// the copies made of them hold at the end):
//   menu  the main menu standing still, after start-up has settled;
//   day   the play bot (playbot --window, beside this program) playing day 10 with twelve toppings
//         in its own window, measured from its day's start: customers keep walking in, ordering,
//         eating, paying and leaving while the bot builds, bakes and serves through touches.
//
//   bench_window [--seconds S] [--device ID]
//   bench_window --startup [--device ID] [--data DIR] [--rounds N] [--game PATH] [--compare PATH]
//
// --startup instead measures the time from exec to the first frame with content of the game on a
// new save and on a played one (a save folder DIR, else one made here), against a bare SDL2
// window showing one picture, warm and cold (see startup_bench.cpp); --compare starts another build
// of the game in the same rounds.
//
// The saved game goes to a fresh temporary folder. One JSON line per phase.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "config/content.h"
#include "dbManager.h"
#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/display/Stage.h"
#include "platform/render/Engine.h"
#include "platform/render/Pictures.h"
#include "platform/render/SdlCanvas.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"
#include "startup.h"
#include "startup_bench.h"

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One phase's line: what `cpu` seconds over `wall` seconds come to, and the peak memory; `more`
// adds fields of its own.
void printPhase(const char* phase, const std::string& renderer, double wall, double cpu, long peak,
                nlohmann::json more = nlohmann::json::object()) {
  nlohmann::ordered_json line = {{"phase", phase},
                                 {"renderer", renderer},
                                 {"seconds", std::round(wall * 10) / 10},
                                 {"core_percent", std::round(wall > 0 ? 1000 * cpu / wall : 0) / 10},
                                 {"peak_mb", std::round(static_cast<double>(peak) / 102.4) / 10}};
  for (auto& [k, v] : more.items()) line[k] = v;
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
}

// Runs the loop for `ms` of wall time and prints what it cost.
void measure(const char* phase, uint64_t ms) {
  const double c0 = cpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  platform::Engine::run(ms);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const auto held = platform::pictureMemory();
  auto mb = [](long long bytes) { return std::round(static_cast<double>(bytes) / 104857.6) / 10; };
  printPhase(phase, platform::Engine::rendererName(), wall, cpuSeconds() - c0, peakKb(),
             {{"pictures_mb", mb(held.sourceBytes)}, {"copies_mb", mb(held.copyBytes)}});
}

// Another process's CPU seconds so far and its peak memory in kB, from /proc.
double processCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(all.substr(close + 2));
  std::string f;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i)
    if (i == 14 || i == 15) ticks += std::atof(f.c_str());  // utime, stime
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long processPeakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Runs the play bot in a window on the save in `data` and measures it for `ms` from its day's start.
int measureBotDay(const std::filesystem::path& data, const std::string& device, uint64_t ms) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  self[n] = 0;
  const std::string bot = (std::filesystem::path(self).parent_path() / "playbot").string();
  int out[2];
  if (pipe(out) != 0) return 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string dataArg = data.string();
  std::vector<std::string> args = {bot, "--window", "--events", "--days", "1",    "--seed",
                                   "1", "--device", device,     "--data", dataArg};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, bot.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    std::fprintf(stderr, "bench_window: cannot start %s\n", bot.c_str());
    close(out[0]);
    return 1;
  }
  // The bot's own event lines say how its window draws, when its day starts and what it was paid.
  FILE* lines = fdopen(out[0], "r");
  auto nextEvent = [lines]() -> std::optional<nlohmann::json> {
    char buf[4096];
    if (!std::fgets(buf, sizeof buf, lines)) return std::nullopt;
    auto j = nlohmann::json::parse(buf, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
  };
  std::string renderer = "?";
  bool inDay = false;
  while (!inDay)
    if (auto e = nextEvent()) {
      const std::string kind = e->value("event", "");
      if (kind == "window") renderer = e->value("renderer", "?");
      inDay = kind == "scene" && e->value("name", "") == "game";
    } else {
      break;
    }
  int code = 1;
  std::atomic<int> payments{0};
  std::thread drain;
  if (inDay) {
    // Keeps reading, so the bot never blocks on a full pipe.
    drain = std::thread([&nextEvent, &payments] {
      while (auto e = nextEvent())
        if (e->value("event", "") == "payment") ++payments;
    });
    const double c0 = processCpuSeconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    const double cpu = processCpuSeconds(pid) - c0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    printPhase("day", renderer, wall, cpu, processPeakKb(pid),
               {{"by", "playbot"}, {"payments", payments.load()}});
    code = 0;
  } else {
    std::fprintf(stderr, "bench_window: the bot never started its day\n");
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (drain.joinable()) drain.join();
  std::fclose(lines);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  std::string device = "iphone5";
  bool startupOnly = false;
  StartupBenchOptions startupOptions;
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    if (k == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (k == "--startup") {
      startupOnly = true;
    } else if (k == "--device" && i + 1 < argc) {
      device = argv[++i];
    } else if (k == "--data" && i + 1 < argc) {
      startupOptions.data = argv[++i];
    } else if (k == "--rounds" && i + 1 < argc) {
      startupOptions.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (k == "--game" && i + 1 < argc) {
      startupOptions.game = argv[++i];
    } else if (k == "--compare" && i + 1 < argc) {
      startupOptions.compare = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: bench_window [--seconds S] [--device ID] | --startup [--device ID] [--data DIR] "
                   "[--rounds N] [--game PATH] [--compare PATH]\n");
      return 2;
    }
  }
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("brindosa-bench-window-" + std::to_string(getpid()));
  fs::create_directories(root);
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  setenv("BRINDOSA_DEVICE", device.c_str(), 1);

  platform::chooseDeviceFromEnvironment();
  platform::setContentConfig(config::contentFor(platform::currentDevice()));
  if (startupOnly) {
    startupOptions.device = device;
    const int code = runStartupBench(startupOptions);
    std::error_code ec;
    fs::remove_all(root, ec);
    return code;
  }
  platform::EngineOptions options;
  options.backend = "sdl";
  if (!platform::Engine::boot(options)) return 1;
  startup::run();
  platform::AppEvents::emit("applicationStart");

  // Start-up and the daily reward settle (the reward leaves by itself after five seconds).
  auto& scenes = platform::sceneManager();
  for (int i = 0; i < 20 && (scenes.getCurrentSceneName() != "mainMenu" || scenes.isChanging()); ++i)
    platform::Engine::run(500);
  platform::Engine::run(1000);
  const auto ms = static_cast<uint64_t>(seconds * 1000);
  measure("menu", ms);

  platform::Engine::shutdown();

  // The bot's save: day 10 (five customers at a time), twelve toppings, the coach marks seen.
  const fs::path botData = root / "bot";
  {
    dbManager store(botData);
    playNineDays(store);
  }
  const int code = measureBotDay(botData, device, ms);
  std::error_code ec;
  fs::remove_all(root, ec);
  return code;
}
