// bench_window: runs the game in a real window (xvfb-run on a machine without a display) and prints
// the share of one core the process used and its peak memory:
//   menu  the main menu standing still, after start-up has settled;
//   day   a day on day 10 with twelve toppings, every waiting customer served by an express
//         delivery every two seconds, so customers keep walking in, eating, paying and leaving.
//
//   bench_window [--seconds S] [--device ID]
//   bench_window --startup [--device ID]
//
// --startup instead measures, headless, a start on a day already played: the time from the output
// opening to the first frame that shows anything but black, on the virtual clock (what a player
// sees) and on the wall clock (what it cost).
//
// The saved game goes to a fresh temporary folder. One JSON line per phase.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/content.h"
#include "dbManager.h"
#include "dataMapper.h"
#include "datas/IFriend.h"
#include "datatables/ingredient.h"
#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/display/Stage.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"
#include "platform/time/Timer.h"
#include "scenes/game.h"
#include "startup.h"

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

// Runs the loop for `ms` of wall time and prints what it cost.
void measure(const char* phase, uint64_t ms) {
  const double c0 = cpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  platform::Engine::run(ms);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = cpuSeconds() - c0;
  std::printf("{\"phase\":\"%s\",\"renderer\":\"%s\",\"seconds\":%.1f,\"core_percent\":%.1f,\"peak_mb\":%.1f}\n",
              phase, platform::Engine::rendererName().c_str(), wall, wall > 0 ? 100 * cpu / wall : 0,
              static_cast<double>(peakKb()) / 1024);
  std::fflush(stdout);
}

bool showsContent() {
  auto* canvas = dynamic_cast<platform::SdlCanvas*>(&platform::Engine::backend()->canvas());
  SDL_Surface* s = canvas ? canvas->readOutput() : nullptr;
  if (!s) return false;
  bool found = false;
  for (int y = 0; y < s->h && !found; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w && !found; ++x) found = (row[x] & 0xffffff) != 0;
  }
  SDL_FreeSurface(s);
  return found;
}

int measureStartup() {
  platform::EngineOptions headless;
  headless.backend = "headless";
  // A first start pays the day's reward; the start measured is the second of the day.
  if (!platform::Engine::boot(headless)) return 1;
  startup::run();
  platform::Engine::advance(8000);
  platform::sceneManager().reset();
  platform::Stage::reset();
  platform::Engine::shutdown();

  if (!platform::Engine::boot(headless)) return 1;
  const auto t0 = std::chrono::steady_clock::now();  // the output is open
  const uint64_t v0 = platform::Clock::now();
  startup::run();
  platform::AppEvents::emit("applicationStart");
  int frames = 0;
  bool content = false;
  while (!content && frames < 600) {
    platform::Clock::advance(16);
    platform::Engine::frame();
    ++frames;
    content = showsContent();
  }
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("{\"phase\":\"startup\",\"content\":%s,\"frames\":%d,\"virtual_ms\":%llu,\"wall_ms\":%.1f,"
              "\"scene\":\"%s\"}\n",
              content ? "true" : "false", frames,
              static_cast<unsigned long long>(platform::Clock::now() - v0), wall,
              platform::sceneManager().getCurrentSceneName().c_str());
  platform::Engine::shutdown();
  return content ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  std::string device = "iphone5";
  bool startupOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    if (k == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (k == "--startup") {
      startupOnly = true;
    } else if (k == "--device" && i + 1 < argc) {
      device = argv[++i];
    } else {
      std::fprintf(stderr, "usage: bench_window [--seconds S] [--device ID] | --startup [--device ID]\n");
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
    const int code = measureStartup();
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

  auto store = startup::store();
  if (!store) return 1;
  for (int i = 0; i < 9; ++i) store->insertDailySales(200);  // day 10: five at a time
  store->setTutorialRan(1);
  store->setTutorialRan(14);
  int n = 0;
  for (const auto& row : datatables::ingredient().list)
    if (n++ < 12) store->addItem(row->itemId, "ingredient", true);
  dataMapper::setNumberOfExpress(*store, 100000);
  scenes.gotoScene("game");
  platform::Engine::run(100);
  auto* day = dynamic_cast<game*>(scenes.getScene("game"));
  if (!day) return 1;
  auto serve = platform::timer::performWithDelay(
      2000,
      [&scenes] {
        auto* g = dynamic_cast<game*>(scenes.getScene("game"));
        if (!g || g->isDayOver) return;
        bool anyWaiting = false;
        for (auto& c : g->friends) anyWaiting = anyWaiting || (c->sitDown && !c->isEating);
        if (anyWaiting) g->expressDelivery();
      },
      0);
  measure("day", ms);
  serve.cancel();
  platform::Engine::shutdown();
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
