#include "dbManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <variant>

#include "config/keys.h"
#include "platform/app/AppEvents.h"
#include "platform/core/Log.h"
#include "platform/folders/Folders.h"
#include "platform/scene/SceneManager.h"
#include "platform/util/Json.h"
#include "platform/util/Random.h"
#include "platform/util/Saturate.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

void logLine(const std::string& text) {
  platform::logMessage(platform::LogCategory::Save, "[dbManager] %s", text.c_str());
}

std::string dumpJson(const json& j) {
  // Names from the social network may hold broken UTF-8; replacing it keeps the save going.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string columnText(sqlite3_stmt* st, int col) {
  const unsigned char* t = sqlite3_column_text(st, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, col)))
           : std::string();
}

// The starting items, in the order a new file inserts them.
const char* const kStartItems[][2] = {
    {"wine_1", "wine"},
    {"spaghetti_1", "spaghetti"},
    {"plate_1", "plate"},
    {"cutlery_1", "cutlery"},
    {"glass_1", "glass"},
    {"mat_1", "mat"},
    {"salt_1", "salt"},
    {"pepper_1", "pepper"},
    {"napkin_1", "napkin"},
    {"background_1", "background"},
    {"ingredient_1", "ingredient"},
    {"ingredient_15", "ingredient"},
    {"cheftable_1", "cheftable"},
    {"pizza_1", "pizza"},
    {"pizza_2", "pizza"},
};

}  // namespace

// One bound parameter: nothing, a whole number, a real number or a text.
struct dbManager::Value {
  std::variant<std::monostate, long long, double, std::string> v;
  Value(int x) : v(static_cast<long long>(x)) {}
  Value(long long x) : v(x) {}
  Value(double x) : v(x) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
};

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
    logLine(file.string() + (c == Check::damaged ? " is damaged: " : " cannot be read: ") + sqlite3_errmsg(h));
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

// --- the settings object ---

bool dbManager::flag(const char* key) const {
  auto it = settings.find(key);
  return it != settings.end() && it->is_boolean() && it->get<bool>();
}

std::optional<json> dbManager::decodeSettings(std::string_view text) {
  auto decoded = platform::json::decode(text);
  if (!decoded || !decoded->is_object()) return std::nullopt;
  return decoded;
}

long long dbManager::numberOf(const json& value) {
  if (!value.is_number()) return 0;
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    return u > uint64_t(platform::numbers::kMaxInt64) ? platform::numbers::kMaxInt64 : static_cast<long long>(u);
  }
  if (value.is_number_integer()) return value.get<long long>();
  return platform::numbers::clampToInt64(value.get<double>());
}

long long dbManager::number(const char* key) const {
  auto it = settings.find(key);
  return it == settings.end() ? 0 : numberOf(*it);
}

void dbManager::saveSettings() {
  if (!db) return;
  const std::string text = dumpJson(settings);
  if (!run("UPDATE settingsTable SET settings = ? WHERE id = 1", {text}) || sqlite3_changes(db) > 0) return;
  if (hasRow("SELECT 1 FROM settingsTable WHERE id = 1")) {
    if (refusedInSilence()) saveSettings();
    return;
  }
  // A file without row 1 would otherwise drop every later change in silence.
  run("INSERT INTO settingsTable (id, settings) VALUES (?, ?)", {1, text});
}

bool dbManager::hasRow(const char* sql) {
  bool any = false;
  run(sql, {}, [&](sqlite3_stmt*) { any = true; });
  return any;
}

// A write that went through and changed nothing where the game's own statements always change a
// row: something in the file (a trigger that ignores it) set it aside, and does so with every later
// one. As a refused write: told, and the run goes on from the copy, where it is written again.
bool dbManager::refusedInSilence() {
  logLine("the saved file set a write aside");
  noteCannotSave();
  return switchToMemory();
}

bool dbManager::isTutorialRan(long long stepId) const {
  auto it = settings.find("tutorials");
  if (it == settings.end() || !it->is_array()) return false;
  for (const auto& v : *it)
    if (v.is_number() && numberOf(v) == stepId) return true;
  return false;
}

void dbManager::setTutorialRan(long long stepId) {
  if (isTutorialRan(stepId)) return;
  if (!settings["tutorials"].is_array()) settings["tutorials"] = json::array();
  settings["tutorials"].push_back(stepId);
  saveSettings();
}

bool dbManager::isAdRemoved() const {
  return flag("isAdRemoved");
}
void dbManager::setAdRemoved() {
  settings["isAdRemoved"] = true;
  saveSettings();
}

std::optional<long long> dbManager::getEnterTime() const {
  if (!settings.contains("enterTime") || !settings["enterTime"].is_number()) return std::nullopt;
  return number("enterTime");
}
void dbManager::incrementKey(const char* key) {
  settings[key] = platform::numbers::saturatingAdd(number(key), 1);
  saveSettings();
}
void dbManager::incrementEnter() {
  incrementKey("enterTime");
}
void dbManager::setEnterCount(long long count) {
  settings["enterTime"] = count;
  saveSettings();
}

bool dbManager::isSoundOn() const {
  auto it = settings.find("isSoundOn");
  return !(it != settings.end() && it->is_boolean() && !it->get<bool>());
}
void dbManager::setSound(const std::string& onOff) {
  settings["isSoundOn"] = onOff == "on";
  saveSettings();
}
bool dbManager::isMusicOn() const {
  auto it = settings.find("isMusicOn");
  return !(it != settings.end() && it->is_boolean() && !it->get<bool>());
}
void dbManager::setMusic(const std::string& onOff) {
  settings["isMusicOn"] = onOff == "on";
  saveSettings();
}

std::optional<std::string> dbManager::getUserLanguage() const {
  auto it = settings.find("language");
  if (it == settings.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
void dbManager::setUserLanguage(const std::string& code) {
  settings["language"] = code;
  saveSettings();
}

bool dbManager::isGameStarted() const {
  return flag("isGameStarted");
}
void dbManager::setGameStarted(bool started) {
  settings["isGameStarted"] = started;
  saveSettings();
}

long long dbManager::countAbsentZero(const char* key) {
  if (!settings.contains(key)) settings[key] = 0;  // kept in memory; the next save writes it
  return number(key);
}
void dbManager::incrementAppRunCount() {
  incrementKey("appRunCount");
}
long long dbManager::getAppRunCount() {
  return countAbsentZero("appRunCount");
}
long long dbManager::getEndOfDayCount() {
  return countAbsentZero("endOfDayCount");
}
void dbManager::incrementEndOfDayCount() {
  incrementKey("endOfDayCount");
}
long long dbManager::getCoinPopupCount() {
  return countAbsentZero("coinPopupCount");
}
void dbManager::incrementCoinPopupCount() {
  incrementKey("coinPopupCount");
}
long long dbManager::getHintPopupCount() {
  return countAbsentZero("hintPopupCount");
}
void dbManager::incrementHintPopupCount() {
  incrementKey("hintPopupCount");
}

bool dbManager::isFacebookLiked() const {
  return flag("isFacebookLiked");
}
void dbManager::setFacebookLiked() {
  settings["isFacebookLiked"] = true;
  saveSettings();
}
bool dbManager::isTwitterLiked() const {
  return flag("isTwitterLiked");
}
void dbManager::setTwitterLiked() {
  settings["isTwitterLiked"] = true;
  saveSettings();
}

// --- cash, counters, day and sales ---

long long dbManager::getTotalCash() const {
  return number("totalCash");
}
void dbManager::saveTotalCash(long long cash) {
  settings["totalCash"] = cash;
  saveSettings();
}
void dbManager::addCash(long long amount) {
  settings["totalCash"] = platform::numbers::saturatingAdd(number("totalCash"), amount);
  saveSettings();
}
void dbManager::addTotalEarning(long long amount) {
  settings["totalEarning"] = platform::numbers::saturatingAdd(number("totalEarning"), amount);
  saveSettings();
}
long long dbManager::getTotalEarning() const {
  return number("totalEarning");
}

long long dbManager::readCounter(const char* sql) {
  long long n = 0;  // a file without row 1 reads 0
  run(sql, {}, [&](sqlite3_stmt* st) { n = sqlite3_column_int64(st, 0); });
  return n;
}

void dbManager::writeCounter(const char* update, const char* present, const char* insert, long long count) {
  if (!run(update, {count}) || sqlite3_changes(db) > 0) return;
  if (hasRow(present)) {
    if (refusedInSilence()) writeCounter(update, present, insert, count);
    return;
  }
  // A damaged file without row 1 gets it back, so bought hints and deliveries are not lost.
  run(insert, {1, count});
}

long long dbManager::getNumberOfHints() {
  return readCounter("SELECT numHints FROM hintsTable WHERE id = 1");
}
void dbManager::setNumberOfHints(long long count) {
  writeCounter("UPDATE hintsTable SET numHints = ? WHERE id = 1", "SELECT 1 FROM hintsTable WHERE id = 1",
               "INSERT INTO hintsTable (id, numHints) VALUES (?, ?)", count);
}
void dbManager::addNumberOfHints(long long count) {
  setNumberOfHints(platform::numbers::saturatingAdd(getNumberOfHints(), count));
}
long long dbManager::getNumberOfExpress() {
  return readCounter("SELECT numExpress FROM expressTable WHERE id = 1");
}
void dbManager::setNumberOfExpress(long long count) {
  writeCounter("UPDATE expressTable SET numExpress = ? WHERE id = 1",
               "SELECT 1 FROM expressTable WHERE id = 1",
               "INSERT INTO expressTable (id, numExpress) VALUES (?, ?)", count);
}
void dbManager::addNumberOfExpress(long long count) {
  setNumberOfExpress(platform::numbers::saturatingAdd(getNumberOfExpress(), count));
}

long long dbManager::getDay() {
  long long top = 0;
  run("SELECT MAX(day) FROM dailySalesTable", {},
      [&](sqlite3_stmt* st) { top = sqlite3_column_int64(st, 0); });
  return platform::numbers::saturatingAdd(top, 1);
}

void dbManager::insertDailySales(long long sales) {
  run("INSERT INTO dailySalesTable (sales) VALUES (?)", {sales});
}

std::vector<DailySale> dbManager::getTopDaysSales(long long count) {
  std::vector<DailySale> out;
  run("SELECT day, sales FROM dailySalesTable ORDER BY day DESC LIMIT ?", {count}, [&](sqlite3_stmt* st) {
    out.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)});
  });
  return out;
}

std::optional<DateRecord> dbManager::getLastRun() const {
  auto it = settings.find("lastRun");
  if (it == settings.end() || !it->is_string()) return std::nullopt;
  auto decoded = platform::json::decode(it->get<std::string>());
  if (!decoded || !decoded->is_object()) return std::nullopt;
  const json& d = *decoded;
  for (const char* k : {"year", "month", "day"})
    if (!d.contains(k) || !d[k].is_number()) return std::nullopt;
  // Held to the range of a whole number, so that a damaged value never wraps round.
  auto part = [&](const char* k) {
    return static_cast<int>(std::clamp<long long>(numberOf(d[k]), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
  };
  return DateRecord{part("year"), part("month"), part("day")};
}

void dbManager::setLastRun(const DateRecord& date) {
  settings["lastRun"] = dumpJson(json{{"year", date.year}, {"month", date.month}, {"day", date.day}});
  saveSettings();
}

long long dbManager::getRewardDay() const {
  return number("rewardDay");
}
void dbManager::setRewardDay(long long day) {
  settings["rewardDay"] = day;
  saveSettings();
}

json dbManager::getPreviousRewards() const {
  auto it = settings.find("rewards");
  if (it == settings.end() || !it->is_string()) return json::array();
  auto list = platform::json::decode(it->get<std::string>());
  return list && list->is_array() ? *list : json::array();
}

void dbManager::saveRewards(const json& list) {
  settings["rewards"] = dumpJson(list);
  saveSettings();
}

void dbManager::setPost(const std::string& network) {
  std::time_t now = wallClock();
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = 12;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;
  const long long noon = static_cast<long long>(std::mktime(&local));

  const char* key = network == "facebook" ? "fbPost" : network == "twitter" ? "twitterPost" : nullptr;
  if (!key) return;
  auto it = settings.find(key);
  if (it != settings.end() && it->is_number() && number(key) == noon) return;
  if (showToast) showToast("You are rewarded €1,000!");
  settings[key] = noon;
  addCash(1000);
  saveSettings();
}

void dbManager::setLike() {
  if (flag("fbLike")) return;
  settings["fbLike"] = true;
  addCash(2000);
  saveSettings();
}

void dbManager::resetGame() {
  settings["tutorials"] = json::array();
  settings["fbPost"] = false;
  settings["twitterPost"] = false;
  settings["fbLike"] = false;
  saveSettings();
  std::string keep;
  for (size_t i = 0; i < std::size(kStartItems); ++i) keep += i ? ", ?" : "?";
  // The fifteen starting ids are bound one by one.
  static const std::string sql = "DELETE FROM itemTable WHERE itemId NOT IN (" + keep + ")";
  run(sql.c_str(),
      {kStartItems[0][0], kStartItems[1][0], kStartItems[2][0], kStartItems[3][0], kStartItems[4][0],
       kStartItems[5][0], kStartItems[6][0], kStartItems[7][0], kStartItems[8][0], kStartItems[9][0],
       kStartItems[10][0], kStartItems[11][0], kStartItems[12][0], kStartItems[13][0], kStartItems[14][0]});
  run("UPDATE itemTable SET inUse = 1", {});
  run("DELETE FROM dailySalesTable", {});
}

// --- owned items ---

std::vector<OwnedItem> dbManager::ownedItems(const char* sql, std::initializer_list<Value> params) {
  std::vector<OwnedItem> out;
  run(sql, params, [&](sqlite3_stmt* st) {
    out.push_back({columnText(st, 0), columnText(st, 1), sqlite3_column_int64(st, 2) == 1});
  });
  return out;
}

void dbManager::addItem(const std::string& itemId, const std::string& type, bool inUse) {
  run("INSERT OR REPLACE INTO itemTable (itemId, type, inUse) VALUES (?, ?, ?)",
      {itemId, type, inUse ? 1 : 0});
}

void dbManager::addFood(const std::string& recipeId) {
  run("INSERT OR IGNORE INTO itemTable (itemId, type, inUse) VALUES (?, 'pizza', 0)", {recipeId});
}

void dbManager::setUseItem(const std::string& itemId, bool inUse) {
  run("UPDATE itemTable SET inUse = ? WHERE itemId = ?", {inUse ? 1 : 0, itemId});
}

std::vector<OwnedItem> dbManager::getItemsByType(const std::string& type, bool inUseOnly) {
  if (inUseOnly)
    return ownedItems(
        "SELECT itemId, type, inUse FROM itemTable WHERE type = ? AND inUse = 1 ORDER BY itemId", {type});
  return ownedItems("SELECT itemId, type, inUse FROM itemTable WHERE type = ? ORDER BY itemId", {type});
}
std::vector<OwnedItem> dbManager::getAllIngredients() {
  return getItemsByType("ingredient");
}
std::vector<OwnedItem> dbManager::getInUseIngredients() {
  return getItemsByType("ingredient", true);
}
std::vector<OwnedItem> dbManager::getInUsePatties() {
  return getItemsByType("patty", true);
}
std::vector<OwnedItem> dbManager::getAllPizzas() {
  return getItemsByType("pizza");
}

std::vector<StoredItemRow> dbManager::getAllSides() {
  std::vector<StoredItemRow> out;
  for (const char* type : {"wine", "spaghetti", "soup"}) {
    run("SELECT itemId, type, inUse, upgradeDT FROM itemTable WHERE type = ? AND inUse = 1 ORDER BY itemId",
        {type}, [&](sqlite3_stmt* st) {
          StoredItemRow r{columnText(st, 0), columnText(st, 1), sqlite3_column_int64(st, 2), std::nullopt};
          if (sqlite3_column_type(st, 3) != SQLITE_NULL) r.upgradeDT = columnText(st, 3);
          out.push_back(std::move(r));
        });
  }
  return out;
}

std::vector<OwnedItem> dbManager::getAllItems() {
  return ownedItems("SELECT itemId, type, inUse FROM itemTable", {});
}
std::vector<OwnedItem> dbManager::getInUseItems() {
  return ownedItems("SELECT itemId, type, inUse FROM itemTable WHERE inUse = 1", {});
}

long long dbManager::getPurchasedOperationTime() {
  return static_cast<long long>(getItemsByType("operationtime", true).size());
}

// --- coupons ---

bool dbManager::isCouponUsed(const std::string& code) {
  bool used = false;
  run("SELECT 1 FROM couponTable WHERE id = ? LIMIT 1", {code}, [&](sqlite3_stmt*) { used = true; });
  return used;
}
void dbManager::setCouponUsed(const std::string& code) {
  run("INSERT INTO couponTable (id) VALUES (?)", {code});
}

// --- friends ---

bool dbManager::isEmpty() {
  bool any = false;
  run("SELECT 1 FROM friendsTable LIMIT 1", {}, [&](sqlite3_stmt*) { any = true; });
  return !any;
}

void dbManager::insertFriendRow(const std::string& id, const std::string& name,
                                const std::optional<std::string>& birthday,
                                const std::optional<std::string>& firstName,
                                const std::optional<std::string>& lastName) {
  if (!run("INSERT OR REPLACE INTO friendsTable (id, name, birthday, firstName, lastName, spending) "
           "VALUES (?, ?, ?, ?, ?, ?)",
           {id, name, birthday.value_or("NULL"), firstName.value_or(""), lastName.value_or(""), 0}))
    logLine("could not store the friend " + name);
}

void dbManager::insertFriends(const std::vector<FriendRecord>& list) {
  if (!exec("BEGIN IMMEDIATE")) return;
  for (const auto& f : list) insertFriendRow(f.id, f.name, f.birthday, f.first_name, f.last_name);
  if (!exec("COMMIT")) {
    exec("ROLLBACK");
    return;  // nothing was stored, so the sign-in is not recorded either
  }
  settings["facebookLogin"] = true;
  saveSettings();
}

bool dbManager::isFriendId(const std::string& id) {
  if (id.empty() || id.size() > kMaxFriendIdLength || id == "." || id == "..") return false;
  for (unsigned char c : id)
    if (c < ' ' || c == '/' || c == '\\' || c == 127) return false;
  return true;
}

std::optional<std::string> dbManager::friendIdOf(const json& value) {
  std::string id;
  if (value.is_string())
    id = value.get<std::string>();
  else if (value.is_number_integer())  // some answers send the numeric id as a number
    id = value.dump();
  else
    return std::nullopt;
  if (!isFriendId(id)) return std::nullopt;
  return id;
}

std::vector<FriendRecord> dbManager::friendRecords(const json& list) {
  std::vector<FriendRecord> records;
  if (!list.is_array()) return records;
  // Names are texts; anything else in their place (a number, a list) counts as missing.
  auto text = [](const json& rec, const char* key) { return platform::json::stringMember(rec, key); };
  for (const auto& rec : list) {
    if (!rec.is_object()) continue;
    auto id = rec.contains("id") ? friendIdOf(rec["id"]) : std::nullopt;
    if (!id) {
      logLine("a friend without a usable id is left out");
      continue;
    }
    records.push_back({*id, text(rec, "name").value_or(""), text(rec, "birthday"), text(rec, "first_name"),
                       text(rec, "last_name")});
  }
  return records;
}

void dbManager::insertFriends(const json& list) {
  if (!list.is_array()) return;
  insertFriends(friendRecords(list));
}

namespace {
FriendRow friendFrom(sqlite3_stmt* st) {
  return {columnText(st, 0), columnText(st, 1), columnText(st, 2),
          columnText(st, 3), columnText(st, 4), sqlite3_column_int64(st, 5)};
}
}  // namespace

std::optional<FriendRow> dbManager::getFriendData(const std::string& id) {
  std::optional<FriendRow> row;
  run("SELECT id, name, birthday, firstName, lastName, spending FROM friendsTable WHERE id = ?", {id},
      [&](sqlite3_stmt* st) { row = friendFrom(st); });
  return row;
}

std::optional<FriendRow> dbManager::getRandomFriend() {
  long long count = 0;
  run("SELECT COUNT(*) FROM friendsTable", {},
      [&](sqlite3_stmt* st) { count = sqlite3_column_int64(st, 0); });
  if (count == 0) return std::nullopt;
  const long long index = platform::Random::integer(0, count - 1);
  std::optional<FriendRow> row;
  run("SELECT id, name, birthday, firstName, lastName, spending FROM friendsTable ORDER BY rowid LIMIT 1 "
      "OFFSET ?",
      {index}, [&](sqlite3_stmt* st) { row = friendFrom(st); });
  return row;
}

void dbManager::increaseSpending(const std::string& id, long long amount) {
  run("UPDATE friendsTable SET spending = spending + ? WHERE id = ?", {amount, id});
}

void dbManager::logout() {
  settings["facebookLogin"] = false;
  saveSettings();
  run("DELETE FROM friendsTable", {});
}

bool dbManager::isFacebookLogin() const {
  return flag("facebookLogin");
}

void dbManager::insertOwnInfo(const std::string& id, const std::string& name, const std::string& gender) {
  settings["ownId"] = id;
  settings["ownName"] = name;
  settings["ownGender"] = gender;
  saveSettings();
}

void dbManager::mockWriteFriends() {
  std::ifstream in(folder_ / "friendsJson.txt", std::ios::binary);
  if (!in) return;
  std::stringstream buf;
  buf << in.rdbuf();
  auto doc = platform::json::decode(buf.str());
  if (!doc || !doc->is_object() || !doc->contains("data") || !(*doc)["data"].is_array()) return;
  insertFriends((*doc)["data"]);
}

std::shared_ptr<dbManager> dbManager::shared() {
  return platform::sceneManager().state().object<dbManager>(kStateKey);
}
