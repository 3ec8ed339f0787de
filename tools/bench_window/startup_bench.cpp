// bench_window --startup: the time from exec to the first frame with content, in a real window
// (xvfb-run on a machine without a display), for the game on a new save and on a save with days
// played, and for a bare SDL2 window showing one picture (bench_bare_window) as the reference.
// The three are started in turn, round after round, each warm (its files in the page cache) and
// cold (the files it read last time dropped from the page cache first).
//
// The first frame with content is watched on the display itself: the root window is made black,
// and rows across the middle of the screen are read back until one pixel is not black.
#include "startup_bench.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "datatables/ingredient.h"
#include "dbManager.h"
#include "platform/system/DeviceProfile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path selfDir() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// Reads rows across the middle of the screen; true when one pixel of them is not black.
class Watcher {
 public:
  explicit Watcher(int windowHeight) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    const int screen = DefaultScreen(display_);
    root_ = RootWindow(display_, screen);
    width_ = DisplayWidth(display_, screen);
    const int cy = DisplayHeight(display_, screen) / 2;
    for (double f : {-0.4, -0.25, -0.1, 0.0, 0.1, 0.25, 0.4})
      rows_.push_back(cy + static_cast<int>(f * windowHeight));
    XSetWindowBackground(display_, root_, BlackPixel(display_, screen));
    XClearWindow(display_, root_);
    XSync(display_, False);
  }
  ~Watcher() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }
  bool showsContent() {
    for (int y : rows_) {
      XImage* row = XGetImage(display_, root_, 0, y, static_cast<unsigned>(width_), 1, AllPlanes, ZPixmap);
      if (!row) continue;
      bool found = false;
      for (int x = 0; x < width_ && !found; ++x) found = (XGetPixel(row, x, 0) & 0xffffff) != 0;
      XDestroyImage(row);
      if (found) return true;
    }
    return false;
  }

 private:
  Display* display_ = nullptr;
  Window root_ = 0;
  int width_ = 0;
  std::vector<int> rows_;
};

// Drops a file's pages from the page cache (those no other process has mapped).
void dropFromPageCache(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fdatasync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
}

// The regular files a running process has mapped or open.
std::set<std::string> filesOf(pid_t pid) {
  std::set<std::string> files;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash != std::string::npos) files.insert(line.substr(slash));
  }
  std::error_code ec;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code linkError;
    const fs::path target = fs::read_symlink(it->path(), linkError);
    if (!linkError && target.is_absolute() && fs::is_regular_file(target, linkError)) files.insert(target);
  }
  return files;
}

struct Kind {
  std::string name;               // "bare", "new", "played"
  std::vector<std::string> argv;  // what is started
  fs::path save;                  // the save copied into the run's data folder (played)
  std::set<std::string> files;    // what the last run read, dropped before a cold run
};

struct Outcome {
  double ms = -1;  // -1: no content within the time allowed
};

class Bench {
 public:
  Bench(const StartupBenchOptions& o, fs::path root, int windowHeight)
      : options_(o), root_(std::move(root)), watcher_(windowHeight) {}

  bool ok() const { return watcher_.ok(); }

  Outcome run(Kind& kind, bool cold) {
    const fs::path data = root_ / ("data-" + std::to_string(++runs_));
    fs::create_directories(data / "brindosa");
    if (!kind.save.empty()) {
      fs::copy(kind.save, data / "brindosa",
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      for (const auto& f : fs::recursive_directory_iterator(data)) dropFromPageCache(f.path());
    }
    if (cold)
      for (const auto& f : kind.files) dropFromPageCache(f);
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
      if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + data.string());
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto& a : kind.argv) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (root_ / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    Outcome out;
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      std::fprintf(stderr, "bench_window: cannot start %s\n", argv[0]);
      return out;
    }
    const auto limit = t0 + std::chrono::seconds(30);
    while (Clock::now() < limit) {
      if (watcher_.showsContent()) {
        out.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        break;
      }
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = 0;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    if (pid) {
      // Every file it read so far; the game keeps starting for a moment after its first frame.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      for (const auto& f : filesOf(pid)) kind.files.insert(f);
      kill(pid, SIGTERM);
      if (waitpid(pid, nullptr, 0) != pid) kill(pid, SIGKILL);
    }
    // The next window starts on a black screen again.
    for (int i = 0; i < 200 && watcher_.showsContent(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::error_code ec;
    fs::remove_all(data, ec);
    return out;
  }

 private:
  const StartupBenchOptions& options_;
  fs::path root_;
  Watcher watcher_;
  int runs_ = 0;
};

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double rounded(double v) {
  return std::round(v * 10) / 10;
}

// A save of nine days played, last run today (so that its start asks no time service).
void makePlayedSave(const fs::path& folder) {
  dbManager store(folder);
  playNineDays(store);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  store.setLastRun({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace

int runStartupBench(const StartupBenchOptions& options) {
  const fs::path bin = selfDir();
  const fs::path game = options.game.empty() ? bin / "brindosa" : fs::path(options.game);
  const fs::path bare = bin / "bench_bare_window";
  // The window's size as the game opens it: the device's pixels, landscape.
  const auto& device = platform::currentDevice();
  const int w = std::max(device.pixelWidth, device.pixelHeight),
            h = std::min(device.pixelWidth, device.pixelHeight);
  // The picture the first scene stands on, in the variant the game draws at this size.
  const fs::path resources = game.parent_path() / "resources";
  fs::path picture = resources / "media/daily/bg@2.png";
  if (!fs::exists(picture)) picture = resources / "media/daily/bg.png";

  const fs::path root = fs::path(std::getenv("XDG_DATA_HOME")) / "startup";
  fs::create_directories(root);
  fs::path played;
  if (!options.data.empty()) {
    played = options.data;
  } else {
    played = root / "played";
    makePlayedSave(played);
  }

  Bench bench(options, root, h);
  if (!bench.ok()) {
    std::fprintf(stderr, "bench_window: no display (run it under xvfb-run)\n");
    return 1;
  }
  std::vector<Kind> kinds = {
      {"bare", {bare.string(), std::to_string(w), std::to_string(h), picture.string()}, {}, {}},
      {"new", {game.string()}, {}, {}},
      {"played", {game.string()}, played, {}},
  };
  if (!options.compare.empty()) {
    kinds.push_back({"new compare", {options.compare}, {}, {}});
    kinds.push_back({"played compare", {options.compare}, played, {}});
  }
  // One start of each first: it fills the renderer's answer in the cache folder (as any start
  // after a player's first) and names the files a cold start has to read.
  for (auto& k : kinds) bench.run(k, false);

  std::map<std::string, std::vector<double>> times;  // "<kind> <warm|cold>"
  int failed = 0;
  for (int round = 0; round < options.rounds; ++round)
    for (bool cold : {false, true})
      for (auto& k : kinds) {
        const Outcome o = bench.run(k, cold);
        if (o.ms < 0) {
          ++failed;
          continue;
        }
        times[k.name + (cold ? " cold" : " warm")].push_back(o.ms);
      }
  for (const char* start : {"warm", "cold"}) {
    const double reference = median(times[std::string("bare ") + start]);
    for (const auto& k : kinds) {
      const auto& t = times[k.name + " " + start];
      const bool compared = k.name.find(" compare") != std::string::npos;
      nlohmann::ordered_json line = {
          {"phase", "startup"},
          {"program", k.name == "bare" ? "bare SDL2 window"
                      : compared       ? options.compare
                                       : game.string()},
          {"save", k.name == "bare" ? "-" : k.name.substr(0, k.name.find(' '))},
          {"start", start},
          {"runs", t.size()},
          {"median_ms", rounded(median(t))},
          {"min_ms", rounded(t.empty() ? -1 : *std::min_element(t.begin(), t.end()))},
          {"max_ms", rounded(t.empty() ? -1 : *std::max_element(t.begin(), t.end()))}};
      if (k.name != "bare" && reference > 0) line["vs_bare"] = std::round(100 * median(t) / reference) / 100;
      std::printf("%s\n", line.dump().c_str());
    }
  }
  std::fflush(stdout);
  if (failed) std::fprintf(stderr, "bench_window: %d starts showed nothing within 30 s\n", failed);
  return failed ? 1 : 0;
}

void playNineDays(dbManager& store) {
  for (int i = 0; i < 9; ++i) store.insertDailySales(200);
  store.setTutorialRan(1);
  store.setTutorialRan(14);
  int n = 0;
  for (const auto& row : datatables::ingredient().list)
    if (n++ < 12) store.addItem(row->itemId, "ingredient", true);
}
