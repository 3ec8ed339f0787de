// The save file's life: opening it (or a copy in memory when it takes no writes), the damage
// rules, creating what is missing, the migrations, the statements and their failures, the
// checkpoint and the close. The queries are in dbManager.cpp.
#include <sqlite3.h>

#include <system_error>

#include "config/keys.h"
#include "dbDetail.h"
#include "dbManager.h"
#include "platform/app/AppEvents.h"
#include "platform/folders/Folders.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace dbDetail;

fs::path dbManager::documentsFolder() {
  return fs::path(platform::Folders::documents());
}

dbManager::dbManager(fs::path folder) : folder_(std::move(folder)) {
  openFile();
  // Settings text that cannot be decoded is overwritten by the next save: keep the file as it was.
  if (tableExists("settingsTable")) {
    bool readable = true;
    run("SELECT settings FROM settingsTable", {}, [&](sqlite3_stmt* st) {
      if (!decodeSettings(columnText(st, 0))) readable = false;
    });
    if (!readable) copyAside();
  }
  // Creation and migration run as one transaction, so that a start cut short never leaves a table
  // without its first rows (a present table is never refilled).
  exec("BEGIN IMMEDIATE");
  for (const char* t : {"friendsTable", "settingsTable", "hintsTable", "expressTable"}) createMissing(t);
  loadSettings();
  for (const char* t : {"dailySalesTable", "itemTable", "couponTable"}) createMissing(t);
  applyUpdate(db);
  exec("COMMIT");

  exitListener_ = platform::AppEvents::addListener(callbacks_.guarded([this](const platform::AppEvent& e) {
    if (!db) return;
    if (e.type == "applicationSuspend") checkpoint();
    if (e.type == "applicationExit") {
      checkpoint();
      close();
    }
  }));
}

bool dbManager::checkpoint() {
  if (!db) return false;
  int logFrames = -1, copied = -1;
  const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
  if (rc != SQLITE_OK) {
    // Another reader holds the log (a second copy of the game): what is in it stays safe there.
    logLine(std::string("cannot copy the write-ahead log into the save: ") + sqlite3_errmsg(db));
    return false;
  }
  return true;
}

dbManager::~dbManager() {
  platform::AppEvents::removeListener(exitListener_);
  callbacks_.cancelOwned();
  close();
}

void dbManager::close() {
  for (auto& [sql, st] : statements_) sqlite3_finalize(st);
  statements_.clear();
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

// --- opening, damage and creation ---

namespace {
enum class Check { ok, damaged, busy, failed };

// Only SQLite's own verdict makes a file damaged; a full disk, a missing right or a journal that
// cannot be opened say nothing about what the file holds.
bool isDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

Check failureOf(int rc) {
  if (isDamage(rc)) return Check::damaged;
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? Check::busy : Check::failed;
}

// quick_check on an open handle.
Check quickCheck(sqlite3* h) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    return failureOf(sqlite3_extended_errcode(h));
  }
  bool allOk = true;
  int rows = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++rows;
    if (columnText(st, 0) != "ok") allOk = false;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return failureOf(rc);
  return allOk && rows == 1 ? Check::ok : Check::damaged;
}
}  // namespace

dbManager::OpenResult dbManager::openAt(const fs::path& file) {
  sqlite3* h = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    logLine("cannot open " + file.string() + ": " + (h ? sqlite3_errmsg(h) : sqlite3_errstr(rc)));
    sqlite3_close_v2(h);
    return isDamage(rc) ? OpenResult::damaged : OpenResult::failed;
  }
  sqlite3_busy_timeout(h, 2000);
  Check c = quickCheck(h);
  if (c == Check::damaged || c == Check::failed) {
    logLine(file.string() + (c == Check::damaged ? " is damaged: " : " cannot be read: ") +
            sqlite3_errmsg(h));
    sqlite3_close_v2(h);
    return c == Check::damaged ? OpenResult::damaged : OpenResult::failed;
  }
  // Held by another process: nothing says the file is damaged, so it is used as it is.
  if (c == Check::busy) logLine(file.string() + " is busy: " + sqlite3_errmsg(h));
  // Each save is one append to the write-ahead log and one sync: it survives a killed process and
  // a power cut, and costs well under a millisecond.
  sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(h, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  // A write-protected file opens for reading only: the game is played from a copy instead, so
  // that the whole run goes on consistently, and nothing is kept.
  if (sqlite3_db_readonly(h, "main") == 1) {
    logLine(file.string() + " is read-only; progress will not be saved");
    sqlite3_close_v2(h);
    return OpenResult::failed;
  }
  db = h;
  return OpenResult::ok;
}

// Moves the file (and its journal files) to "<name>.damaged-<unix time>" so that nothing readable
// is destroyed, and the next open starts a new file.
bool dbManager::moveAside(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return false;
  const std::string target = damagedName();
  fs::rename(file, target, ec);
  if (ec) {
    logLine("cannot move " + file.string() + " aside: " + ec.message());
    return false;
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    fs::path from = file.string() + side;
    if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, target + side, ec);
  }
  logLine("kept the damaged file as " + target + " and started a new one");
  damagedCopy_ = target;
  return true;
}

std::string dbManager::damagedName() const {
  std::error_code ec;
  std::string base =
      path().string() + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
  return target;
}

void dbManager::copyAside() {
  const std::string target = damagedName();
  sqlite3* out = nullptr;
  bool ok = sqlite3_open(target.c_str(), &out) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* b = sqlite3_backup_init(out, "main", db, "main");
    ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
    sqlite3_backup_finish(b);
  }
  sqlite3_close_v2(out);
  if (!ok) {
    logLine("could not keep a copy of " + path().string());
    return;
  }
  logLine("kept a copy of the file as " + target);
  damagedCopy_ = target;
}

// The saved game, read without writing a byte to it, into a store that lives for this run only;
// a new game when not even that can be read.
void dbManager::openInMemory(const fs::path& file) {
  sqlite3* h = nullptr;
  sqlite3_open(":memory:", &h);
  db = h;
  inMemory_ = true;
  std::error_code ec;
  bool copied = false;
  // Read as it is; failing that (its journal cannot be opened either), as an unchanging file
  // without its journal, which is what it held at its last checkpoint.
  for (const std::string& name : {file.string(), "file:" + file.string() + "?immutable=1"}) {
    if (copied || !fs::is_regular_file(file, ec)) break;
    sqlite3* saved = nullptr;
    if (sqlite3_open_v2(name.c_str(), &saved, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_backup* b = sqlite3_backup_init(h, "main", saved, "main");
      copied = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
      sqlite3_backup_finish(b);
    }
    sqlite3_close_v2(saved);
  }
  if (copied) dropTriggers(h);
  logLine(copied ? "playing on a copy of the saved game; nothing is saved this run"
                 : "playing without a saved file this run");
  noteCannotSave();
}

void dbManager::openFile() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path file = path();
  OpenResult r = openAt(file);
  if (r == OpenResult::ok) return;
  if (r == OpenResult::damaged && moveAside(file) && openAt(file) == OpenResult::ok) return;
  // Not damage (or nowhere to start anew): the file stays as it is, untouched.
  openInMemory(file);
}

void dbManager::noteCannotSave() {
  if (cannotSave_) return;
  cannotSave_ = true;
  if (onCannotSave_) onCannotSave_();
}

void dbManager::setCannotSaveListener(std::function<void()> listener) {
  onCannotSave_ = std::move(listener);
  if (cannotSave_ && onCannotSave_) onCannotSave_();
}

// The game goes on from a copy in memory of what the file holds now; the file is left alone.
// Not inside a transaction, whose work the copy would not hold.
bool dbManager::switchToMemory() {
  if (!db || inMemory_ || sqlite3_get_autocommit(db) == 0) return false;
  sqlite3* mem = nullptr;
  if (sqlite3_open(":memory:", &mem) != SQLITE_OK) {
    sqlite3_close_v2(mem);
    return false;
  }
  sqlite3_backup* b = sqlite3_backup_init(mem, "main", db, "main");
  bool copied = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
  sqlite3_backup_finish(b);
  if (!copied) {
    sqlite3_close_v2(mem);
    return false;
  }
  for (auto& [sql, st] : statements_) sqlite3_finalize(st);
  statements_.clear();
  sqlite3_close_v2(db);
  db = mem;
  inMemory_ = true;
  dropTriggers(db);
  logLine("the saved file takes no more writes; playing on a copy in memory, nothing is saved this run");
  return true;
}

namespace {
// Failures that say the file is not taking what the game writes, whatever the statement.
bool isFileFailure(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return true;
    default:
      return false;
  }
}

// The only failures a write of the game's own can meet on a sound file: the keys its tables
// declare. Anything else (a trigger that aborts, a check or a column the game never made) comes
// from what the file holds, and keeps every later write out as well.
bool isDeclaredConstraint(int rc) {
  return rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE ||
         rc == SQLITE_CONSTRAINT_ROWID;
}

// Every statement that is not a query writes.
bool writes(const char* sql) {
  const std::string_view text(sql);
  if (text.starts_with("SELECT")) return false;
  if (text.starts_with("PRAGMA")) return text.find('=') != std::string_view::npos;
  return true;
}
}  // namespace

// The game's schema has no triggers; one that a file carries would refuse the copy the writes
// the file refused. The file itself is left as it is.
void dbManager::dropTriggers(sqlite3* handle) {
  std::vector<std::string> names;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'trigger'", -1, &st, nullptr) ==
      SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) names.push_back(columnText(st, 0));
  sqlite3_finalize(st);
  for (const std::string& name : names) {
    // The name comes from the file: quoted as an identifier, never pasted as it is.
    char* sql = sqlite3_mprintf("DROP TRIGGER \"%w\"", name.c_str());
    if (sql && sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      logLine(std::string("cannot drop a trigger from the copy in memory: ") + sqlite3_errmsg(handle));
    sqlite3_free(sql);
  }
}

// A failed statement that means the file is not taking what the game writes: the run goes on
// from a copy in memory (true when it switched to one just now).
bool dbManager::noteFailure(int rc, bool write) {
  if (!isFileFailure(rc) && !(write && !isDeclaredConstraint(rc))) return false;
  noteCannotSave();
  return switchToMemory();
}

bool dbManager::tableExists(const char* table) {
  bool present = false;
  run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table},
      [&](sqlite3_stmt*) { present = true; });
  return present;
}

void dbManager::createMissing(const char* table) {
  if (tableExists(table)) return;
  const std::string t = table;
  if (t == "friendsTable") {
    exec(
        "CREATE TABLE friendsTable (id PRIMARY KEY, name, birthday, firstName, lastName, "
        "spending INTEGER DEFAULT 0)");
    exec("CREATE UNIQUE INDEX id_index ON friendsTable (id)");
  } else if (t == "settingsTable") {
    exec("CREATE TABLE settingsTable (id PRIMARY KEY, settings)");
    run("INSERT INTO settingsTable (id, settings) VALUES (?, ?)",
        {1, dumpJson(json{{"totalCash", config::keys().initialMoney}})});
  } else if (t == "hintsTable") {
    exec("CREATE TABLE hintsTable (id INTEGER PRIMARY KEY, numHints INTEGER)");
    run("INSERT INTO hintsTable (id, numHints) VALUES (?, ?)", {1, config::keys().initialHints});
  } else if (t == "expressTable") {
    exec("CREATE TABLE expressTable (id INTEGER PRIMARY KEY, numExpress INTEGER)");
    run("INSERT INTO expressTable (id, numExpress) VALUES (?, ?)", {1, config::keys().initialExpress});
  } else if (t == "dailySalesTable") {
    exec("CREATE TABLE dailySalesTable (day INTEGER PRIMARY KEY, sales INTEGER)");
  } else if (t == "itemTable") {
    exec("CREATE TABLE itemTable (itemId TEXT PRIMARY KEY, type, inUse INTEGER, upgradeDT TEXT)");
    for (auto& item : kStartItems)
      run("INSERT INTO itemTable (itemId, type, inUse) VALUES (?, ?, ?)", {item[0], item[1], 1});
  } else if (t == "couponTable") {
    exec("CREATE TABLE couponTable (id)");
  }
}

void dbManager::loadSettings() {
  run("SELECT settings FROM settingsTable", {}, [&](sqlite3_stmt* st) {
    if (auto decoded = decodeSettings(columnText(st, 0)))
      settings = std::move(*decoded);
    else
      logLine("the saved settings are not a JSON object; they are left out");
  });
}

void dbManager::applyUpdate(sqlite3* handle) {
  if (!handle) return;
  long long version = 0;
  run("PRAGMA user_version", {}, [&](sqlite3_stmt* st) { version = sqlite3_column_int64(st, 0); });
  if (version == 0) {
    exec("PRAGMA user_version = 1");
    version = 1;
  }
  if (version == 1) {
    run("DELETE FROM itemTable WHERE itemId = ? OR itemId = ?", {"pizza_1", "pizza_2"});
    exec("PRAGMA user_version = 2");
    version = 2;
  }
  if (version == 2) {
    if (getDay() > 1) {
      settings["isGameStarted"] = true;
      saveSettings();
    }
    exec("PRAGMA user_version = 3");
  }
}

// --- statements ---

sqlite3_stmt* dbManager::statement(const char* sql, bool* switched) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    logLine(std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db));
    const int rc = sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    const bool moved = noteFailure(rc, writes(sql));
    if (switched) *switched = moved;
    return nullptr;
  }
  statements_.emplace(sql, st);
  return st;
}

bool dbManager::run(const char* sql, std::initializer_list<Value> params, const RowFn& onRow) {
  if (!db) return false;
  bool switched = false;
  sqlite3_stmt* st = statement(sql, &switched);
  // A write the file could not even prepare (a trigger of the file's in the way) is tried on the copy.
  if (!st) return switched && run(sql, params, onRow);
  int i = 1;
  for (const Value& p : params) {
    if (auto* n = std::get_if<long long>(&p.v))
      sqlite3_bind_int64(st, i, *n);
    else if (auto* d = std::get_if<double>(&p.v))
      sqlite3_bind_double(st, i, *d);
    else if (auto* s = std::get_if<std::string>(&p.v))
      sqlite3_bind_text(st, i, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(st, i);
    ++i;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (onRow) onRow(st);
  bool ok = rc == SQLITE_DONE;
  if (!ok) {
    rc = sqlite3_extended_errcode(db);
    logLine(std::string("\"") + sql + "\" failed: " + sqlite3_errmsg(db));
  }
  const bool write = sqlite3_stmt_readonly(st) == 0;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  // Once on the copy in memory, the statement that found the file closed to writes is run again there.
  if (!ok && noteFailure(rc, write)) return run(sql, params, onRow);
  // Each insert of the game's adds a row, but the one that may find it there already.
  if (ok && std::string_view(sql).starts_with("INSERT") &&
      !std::string_view(sql).starts_with("INSERT OR IGNORE") && sqlite3_changes(db) == 0 &&
      refusedInSilence())
    return run(sql, params, onRow);
  return ok;
}

bool dbManager::exec(const char* sql) {
  if (!db) return false;
  char* err = nullptr;
  if (int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err); rc != SQLITE_OK) {
    logLine(std::string("\"") + sql + "\" failed: " + (err ? err : "?"));
    sqlite3_free(err);
    if (noteFailure(sqlite3_extended_errcode(db), true)) return exec(sql);
    return false;
  }
  return true;
}
