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
KillFile* kf(sqlite3_file* f) { return reinterpret_cast<KillFile*>(f); }

int kClose(sqlite3_file* f) { return kf(f)->real()->pMethods->xClose(kf(f)->real()); }
int kRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return kf(f)->real()->pMethods->xRead(kf(f)->real(), b, n, o);
}
int kWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  countIo();
  return kf(f)->real()->pMethods->xWrite(kf(f)->real(), b, n, o);
}
int kTruncate(sqlite3_file* f, sqlite3_int64 n) { return kf(f)->real()->pMethods->xTruncate(kf(f)->real(), n); }
int kSync(sqlite3_file* f, int flags) {
  countIo();
  return kf(f)->real()->pMethods->xSync(kf(f)->real(), flags);
}
int kSize(sqlite3_file* f, sqlite3_int64* n) { return kf(f)->real()->pMethods->xFileSize(kf(f)->real(), n); }
int kLock(sqlite3_file* f, int l) { return kf(f)->real()->pMethods->xLock(kf(f)->real(), l); }
int kUnlock(sqlite3_file* f, int l) { return kf(f)->real()->pMethods->xUnlock(kf(f)->real(), l); }
int kCheck(sqlite3_file* f, int* r) { return kf(f)->real()->pMethods->xCheckReservedLock(kf(f)->real(), r); }
int kControl(sqlite3_file* f, int op, void* a) { return kf(f)->real()->pMethods->xFileControl(kf(f)->real(), op, a); }
int kSector(sqlite3_file* f) { return kf(f)->real()->pMethods->xSectorSize(kf(f)->real()); }
int kDevice(sqlite3_file* f) { return kf(f)->real()->pMethods->xDeviceCharacteristics(kf(f)->real()); }
int kShmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
  return kf(f)->real()->pMethods->xShmMap(kf(f)->real(), pg, sz, ext, p);
}
int kShmLock(sqlite3_file* f, int off, int n, int flags) {
  return kf(f)->real()->pMethods->xShmLock(kf(f)->real(), off, n, flags);
}
void kShmBarrier(sqlite3_file* f) { kf(f)->real()->pMethods->xShmBarrier(kf(f)->real()); }
int kShmUnmap(sqlite3_file* f, int del) { return kf(f)->real()->pMethods->xShmUnmap(kf(f)->real(), del); }

const sqlite3_io_methods kMethods = {2,      kClose,   kRead,   kWrite,  kTruncate, kSync,        kSize,
                                     kLock,  kUnlock,  kCheck,  kControl, kSector,  kDevice,      kShmMap,
                                     kShmLock, kShmBarrier, kShmUnmap, nullptr, nullptr};

int kOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  KillFile* k = kf(f);
  int rc = realVfs->xOpen(realVfs, name, k->real(), flags, outFlags);
  k->base.pMethods = k->real()->pMethods ? &kMethods : nullptr;
  return rc;
}

void installKillPoint(long at) {
  static sqlite3_vfs vfs;
  realVfs = sqlite3_vfs_find(nullptr);
  vfs = *realVfs;
  vfs.zName = "killpoint";
  vfs.szOsFile = static_cast<int>(sizeof(KillFile)) + realVfs->szOsFile;
  vfs.xOpen = kOpen;
  killAt = at;
  sqlite3_vfs_register(&vfs, 1);
}

// The child: from a new file on, an endless run of setters and friend imports in an order drawn
// from `seed`, dying at its kill point.
[[noreturn]] void hammer(const fs::path& dir, unsigned seed, long at) {
  installKillPoint(at);
  dbManager s(dir);
  std::mt19937 rng(seed);
  for (long n = 0;; ++n) {
    switch (rng() % 6) {
      case 0: s.addCash(static_cast<long long>(rng() % 1000)); break;
      case 1: s.setTutorialRan(static_cast<long long>(rng() % 16)); break;
      case 2: s.addNumberOfHints(1); break;
      case 3: s.insertDailySales(static_cast<long long>(rng() % 5000)); break;
      case 4: s.addItem("glass_" + std::to_string(rng() % 6 + 1), "glass", false); break;
      default: {
        std::vector<FriendRecord> friends;
        for (int i = 0; i < 300; ++i)
          friends.push_back({std::to_string(rng() % 1000), "Friend \"" + std::to_string(n) + "'s\"", std::nullopt,
                             std::string("F"), std::nullopt});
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

TEST(StoreCrash, KilledMidRunLeavesAWholeFile) {
  const fs::path dir = fs::temp_directory_path() / ("brindosa-crash-" + std::to_string(getpid()));
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The first seeds die while the new file is being built, the others deep in the run.
    std::mt19937 pick(seed * 7919u);
    const long at = seed <= 10 ? static_cast<long>(seed) * 11 : 120 + static_cast<long>(pick() % 3000);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) hammer(dir, seed, at);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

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
  fs::remove_all(dir);
}
