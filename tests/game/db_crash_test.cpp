// A process killed in the middle of saving must leave a file that opens whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dbManager.h"

namespace fs = std::filesystem;

namespace {

// The kill points: a file layer under SQLite that counts every write and sync the store makes
// and kills the process outright at the chosen one, so each seed dies at its own exact place.
long killAt = 0;
long ioCalls = 0;
sqlite3_vfs* realVfs = nullptr;

struct KillFile {
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
void countIo() {
  if (++ioCalls == killAt) raise(SIGKILL);
}
KillFile* kf(sqlite3_file* f) {
  return reinterpret_cast<KillFile*>(f);
}

int kClose(sqlite3_file* f) {
  return kf(f)->real()->pMethods->xClose(kf(f)->real());
}
int kRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return kf(f)->real()->pMethods->xRead(kf(f)->real(), b, n, o);
}
int kWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  countIo();
  return kf(f)->real()->pMethods->xWrite(kf(f)->real(), b, n, o);
}
int kTruncate(sqlite3_file* f, sqlite3_int64 n) {
  return kf(f)->real()->pMethods->xTruncate(kf(f)->real(), n);
}
// A killed process loses nothing the kernel already holds, so the sync itself is skipped: the test
// stays quick and the file after the kill is exactly what a kill leaves.
int kSync(sqlite3_file*, int) {
  countIo();
  return SQLITE_OK;
}
int kSize(sqlite3_file* f, sqlite3_int64* n) {
  return kf(f)->real()->pMethods->xFileSize(kf(f)->real(), n);
}
int kLock(sqlite3_file* f, int l) {
  return kf(f)->real()->pMethods->xLock(kf(f)->real(), l);
}
int kUnlock(sqlite3_file* f, int l) {
  return kf(f)->real()->pMethods->xUnlock(kf(f)->real(), l);
}
int kCheck(sqlite3_file* f, int* r) {
  return kf(f)->real()->pMethods->xCheckReservedLock(kf(f)->real(), r);
}
int kControl(sqlite3_file* f, int op, void* a) {
  return kf(f)->real()->pMethods->xFileControl(kf(f)->real(), op, a);
}
int kSector(sqlite3_file* f) {
  return kf(f)->real()->pMethods->xSectorSize(kf(f)->real());
}
int kDevice(sqlite3_file* f) {
  return kf(f)->real()->pMethods->xDeviceCharacteristics(kf(f)->real());
}
int kShmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
  return kf(f)->real()->pMethods->xShmMap(kf(f)->real(), pg, sz, ext, p);
}
int kShmLock(sqlite3_file* f, int off, int n, int flags) {
  return kf(f)->real()->pMethods->xShmLock(kf(f)->real(), off, n, flags);
}
void kShmBarrier(sqlite3_file* f) {
  kf(f)->real()->pMethods->xShmBarrier(kf(f)->real());
}
int kShmUnmap(sqlite3_file* f, int del) {
  return kf(f)->real()->pMethods->xShmUnmap(kf(f)->real(), del);
}

const sqlite3_io_methods kMethods = {2,        kClose,      kRead,     kWrite,   kTruncate, kSync,   kSize,
                                     kLock,    kUnlock,     kCheck,    kControl, kSector,   kDevice, kShmMap,
                                     kShmLock, kShmBarrier, kShmUnmap, nullptr,  nullptr};

int kOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  KillFile* k = kf(f);
  int rc = realVfs->xOpen(realVfs, name, k->real(), flags, outFlags);
  k->base.pMethods = k->real()->pMethods ? &kMethods : nullptr;
  return rc;
}

// Puts the file layer under every store opened from now on; `at` < 1 never kills.
void installKillPoint(long at) {
  static sqlite3_vfs vfs;
  if (!realVfs) {
    realVfs = sqlite3_vfs_find(nullptr);
    vfs = *realVfs;
    vfs.zName = "killpoint";
    vfs.szOsFile = static_cast<int>(sizeof(KillFile)) + realVfs->szOsFile;
    vfs.xOpen = kOpen;
    sqlite3_vfs_register(&vfs, 1);
  }
  killAt = at;
  ioCalls = 0;
}

// The child: from a new file on, an endless run of setters and friend imports in an order drawn
// from `seed`, dying at its kill point.
[[noreturn]] void hammer(const fs::path& dir, unsigned seed, long at) {
  installKillPoint(at);
  dbManager s(dir);
  std::mt19937 rng(seed);
  for (long n = 0;; ++n) {
    switch (rng() % 6) {
      case 0:
        s.addCash(static_cast<long long>(rng() % 1000));
        break;
      case 1:
        s.setTutorialRan(static_cast<long long>(rng() % 16));
        break;
      case 2:
        s.addNumberOfHints(1);
        break;
      case 3:
        s.insertDailySales(static_cast<long long>(rng() % 5000));
        break;
      case 4:
        s.addItem("glass_" + std::to_string(rng() % 6 + 1), "glass", false);
        break;
      default: {
        std::vector<FriendRecord> friends;
        for (int i = 0; i < 300; ++i)
          friends.push_back({std::to_string(rng() % 1000), "Friend \"" + std::to_string(n) + "'s\"",
                             std::nullopt, std::string("F"), std::nullopt});
        s.insertFriends(friends);
      }
    }
  }
}

std::string check(const fs::path& file) {
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(h);
    return "cannot open";
  }
  std::string result;
  auto one = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      auto t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "<null>";
    }
    sqlite3_finalize(st);
    return out;
  };
  result = one("PRAGMA quick_check");
  // Killed before the first commit, the file holds no table yet: still whole.
  if (result == "ok" && one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'settingsTable'") == "1") {
    auto j = nlohmann::json::parse(one("SELECT settings FROM settingsTable WHERE id = 1"), nullptr, false);
    if (!j.is_object() || !j["totalCash"].is_number()) result = "settings do not decode";
  }
  sqlite3_close(h);
  return result;
}

}  // namespace

namespace {

// Runs the child until it dies at its kill point, then checks the file it left and starts on it.
void killAndCheck(const fs::path& dir, unsigned seed, long at) {
  SCOPED_TRACE("seed " + std::to_string(seed) + ", kill point " + std::to_string(at));
  fs::remove_all(dir);
  fs::create_directories(dir);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) hammer(dir, seed, at);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  installKillPoint(0);  // the checks below skip the syncs too
  if (fs::exists(dir / "data.db")) {
    EXPECT_EQ(check(dir / "data.db"), "ok");
  }
  dbManager s(dir);  // the game starts on it without setting anything aside
  EXPECT_FALSE(s.damagedCopy());
  EXPECT_EQ(check(dir / "data.db"), "ok");
  EXPECT_GE(s.getTotalCash(), 1500);
  EXPECT_GE(s.getNumberOfHints(), 5);  // a start cut short never leaves the counters without a row
  EXPECT_EQ(s.getNumberOfExpress(), 5);
}

fs::path crashFolder() {
  return fs::temp_directory_path() / ("brindosa-crash-" + std::to_string(getpid()));
}

}  // namespace

// Every kill point of the first start, one after the other.
TEST(StoreCrash, KilledWhileTheFileIsFirstBuilt) {
  for (long at = 1; at <= 48; ++at) killAndCheck(crashFolder(), 1, at);
  fs::remove_all(crashFolder());
}

// Kill points drawn from each seed, deep in a run of setters and friend imports.
TEST(StoreCrash, KilledMidRunLeavesAWholeFile) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::mt19937 pick(seed * 7919u);
    killAndCheck(crashFolder(), seed, 50 + static_cast<long>(pick() % 3000));
  }
  fs::remove_all(crashFolder());
}
