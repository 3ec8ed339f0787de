/*
 * Keeps a player's saved game in SQLite, partly as one JSON object and partly as tables. The
 * object, settings, stays in memory; its setters change it first and then call saveSettings, which
 * writes the whole object to row 1 of settingsTable. Hints, express counts, daily sales, items,
 * coupons and friends have tables of their own, read and written by SQL through run, with no copy
 * held here. Getters take a missing or wrongly typed setting as a default, so a damaged file still
 * loads. A write that succeeds yet changes no row leads either to an insert of the missing row or,
 * through refusedInSilence, to a switch to memory and another try.
 */
#include "dbManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "dbDetail.h"
#include "platform/scene/SceneManager.h"
#include "platform/util/Json.h"
#include "platform/util/Random.h"
#include "platform/util/Saturate.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace dbDetail;

// --- the settings object ---

bool dbManager::flag(const char* key) const {
  // The type is tested before get, which throws on a mismatch, so an absent key, a 1 or a "true"
  // text all read as false.
  auto it = settings.find(key);
  return it != settings.end() && it->is_boolean() && it->get<bool>();
}

// Text that decodes to an array or a plain value is refused like broken text, because the lookups
// and assignments by key in this class need an object.
std::optional<json> dbManager::decodeSettings(std::string_view text) {
  auto decoded = platform::json::decode(text);
  if (!decoded || !decoded->is_object()) return std::nullopt;
  return decoded;
}

long long dbManager::numberOf(const json& value) {
  if (!value.is_number()) return 0;
  // Unsigned values come first because nlohmann's is_number_integer is true for them too, and a
  // plain conversion would turn large ones negative. For example, 9223372036854775808 is one above
  // the signed maximum and comes back as 9223372036854775807.
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    return u > uint64_t(platform::numbers::kMaxInt64) ? platform::numbers::kMaxInt64
                                                      : static_cast<long long>(u);
  }
  if (value.is_number_integer()) return value.get<long long>();
  return platform::numbers::clampToInt64(value.get<double>());
}

long long dbManager::number(const char* key) const {
  auto it = settings.find(key);
  return it == settings.end() ? 0 : numberOf(*it);
}

// Writes the whole settings object, so a setter may change several keys and save them together
// with one call. Without an open database the changes stay in memory only.
void dbManager::saveSettings() {
  if (!db) return;
  const std::string text = dumpJson(settings);
  // SQLite counts a row that an UPDATE matches as changed even when the new value equals the old
  // one. Zero changes therefore means that row 1 is missing or that the write was set aside, and
  // the SELECT below tells the two apart.
  if (!run("UPDATE settingsTable SET settings = ? WHERE id = 1", {text}) || sqlite3_changes(db) > 0) return;
  if (hasRow("SELECT 1 FROM settingsTable WHERE id = 1")) {
    if (refusedInSilence()) saveSettings();
    return;
  }
  // A file without row 1 would otherwise drop every later change in silence.
  run("INSERT INTO settingsTable (id, settings) VALUES (?, ?)", {1, text});
}

// A query that fails without giving a row also answers false, the same as an empty result.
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
  // The result steers saveSettings and writeCounter: on true they call themselves again with the
  // same value, on false they give up.
  return switchToMemory();
}

bool dbManager::isTutorialRan(long long stepId) const {
  auto it = settings.find("tutorials");
  if (it == settings.end() || !it->is_array()) return false;
  for (const auto& v : *it)
    if (v.is_number() && numberOf(v) == stepId) return true;
  return false;
}

// A step already listed causes no write, which keeps the list free of duplicates.
void dbManager::setTutorialRan(long long stepId) {
  if (isTutorialRan(stepId)) return;
  // Indexing an absent key creates a null, so this one test covers both a missing list and a value
  // of another type; either is replaced by an empty array before push_back.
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

// Tells "never stored" (no value) apart from a stored 0, which number alone can't do.
std::optional<long long> dbManager::getEnterTime() const {
  if (!settings.contains("enterTime") || !settings["enterTime"].is_number()) return std::nullopt;
  return number("enterTime");
}
// A missing or non-numeric value counts as 0, so the first call stores 1.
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

// Sound is on unless a real false is stored; a missing key or a value of another type leaves it
// on. isMusicOn follows the same rule.
bool dbManager::isSoundOn() const {
  auto it = settings.find("isSoundOn");
  return !(it != settings.end() && it->is_boolean() && !it->get<bool>());
}
// Only the exact text "on" switches sound on; anything else, "ON" included, stores false. setMusic
// compares in the same way.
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

// Not const, because it adds the missing key. A key that is present with a non-numeric value reads
// as 0 but is left as it stands.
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

// Sets a counter held in row 1 of its table, using three statements that must name the same table:
// the update, a test for the row, and the insert. With no row 1, a count of 7 makes the update
// change 0 rows, the test finds nothing, and the insert stores (1, 7). If the row is there but did
// not change, the write was set aside and is tried again only after a switch to memory.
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
// Reads the stored count and writes back the sum, so a missing row 1 counts as 0 and is created by
// writeCounter.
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

// The day now being played, one past the last day with recorded sales. On an empty table MAX still
// gives one row holding NULL, which SQLite reads as the integer 0, so the first day is 1; with a
// highest day of 3 the answer is 4.
long long dbManager::getDay() {
  long long top = 0;
  run("SELECT MAX(day) FROM dailySalesTable", {},
      [&](sqlite3_stmt* st) { top = sqlite3_column_int64(st, 0); });
  return platform::numbers::saturatingAdd(top, 1);
}

// The day column is left for the table to fill; the number from getDay is not passed in.
void dbManager::insertDailySales(long long sales) {
  run("INSERT INTO dailySalesTable (sales) VALUES (?)", {sales});
}

// Gives the latest days, newest first, not the days with the highest sales. SQLite takes a
// negative LIMIT as no limit, so a negative count returns all the days.
std::vector<DailySale> dbManager::getTopDaysSales(long long count) {
  std::vector<DailySale> out;
  run("SELECT day, sales FROM dailySalesTable ORDER BY day DESC LIMIT ?", {count}, [&](sqlite3_stmt* st) {
    out.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)});
  });
  return out;
}

// The date is JSON text stored inside a settings string, as setLastRun writes it, so it is decoded
// a second time here. If any of the three parts is missing or not a number, the whole date counts
// as absent.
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
    // The clamp must come before the cast to int: a stored year of 3000000000 becomes 2147483647
    // where int has 32 bits.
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

// The list is kept as JSON text inside a settings string, matching saveRewards. Whatever does not
// decode to an array gives an empty array, so callers can loop over the result without a check.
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

// Pays 1000 for a post at most once per local calendar day and network. The day is identified by
// the time of its local noon: posts at 09:00 and 23:30 on one day both give the same stamp, and
// the next day gives another. Network names other than "facebook" and "twitter" do nothing.
void dbManager::setPost(const std::string& network) {
  std::time_t now = wallClock();
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = 12;
  local.tm_min = 0;
  local.tm_sec = 0;
  // A negative value makes mktime work out whether summer time applies at noon, rather than
  // carrying over the answer for the current moment, which can differ on a day when the clocks
  // change.
  local.tm_isdst = -1;
  const long long noon = static_cast<long long>(std::mktime(&local));

  const char* key = network == "facebook" ? "fbPost" : network == "twitter" ? "twitterPost" : nullptr;
  if (!key) return;
  // The false that resetGame stores is not a number, so after a reset a post is rewarded again
  // even on the same day.
  auto it = settings.find(key);
  if (it != settings.end() && it->is_number() && number(key) == noon) return;
  if (showToast) showToast("You are rewarded €1,000!");
  // Set before addCash, which saves the settings, so that the stamp and the money go out in the
  // same write.
  settings[key] = noon;
  addCash(1000);
  saveSettings();
}

// Pays 2000 once, until resetGame clears the flag. As in setPost, the flag is set before addCash
// saves, so both are written together.
void dbManager::setLike() {
  if (flag("fbLike")) return;
  settings["fbLike"] = true;
  addCash(2000);
  saveSettings();
}

// Clears tutorials, post and like rewards, bought items and daily sales. Cash, total earnings,
// hints, express counts, coupons and friends are left alone.
void dbManager::resetGame() {
  settings["tutorials"] = json::array();
  settings["fbPost"] = false;
  settings["twitterPost"] = false;
  settings["fbLike"] = false;
  saveSettings();
  std::string keep;
  // Builds one placeholder per starting item, "?, ?, ?" for three, so the count follows
  // kStartItems. The bound list below is written out by hand and has to be kept in step with it.
  for (size_t i = 0; i < std::size(kStartItems); ++i) keep += i ? ", ?" : "?";
  // The fifteen starting ids are bound one by one.
  static const std::string sql = "DELETE FROM itemTable WHERE itemId NOT IN (" + keep + ")";
  run(sql.c_str(),
      {kStartItems[0][0], kStartItems[1][0], kStartItems[2][0], kStartItems[3][0], kStartItems[4][0],
       kStartItems[5][0], kStartItems[6][0], kStartItems[7][0], kStartItems[8][0], kStartItems[9][0],
       kStartItems[10][0], kStartItems[11][0], kStartItems[12][0], kStartItems[13][0], kStartItems[14][0]});
  run("UPDATE itemTable SET inUse = 1", {});
  // With the table empty, getDay starts again at 1.
  run("DELETE FROM dailySalesTable", {});
}

// --- owned items ---

std::vector<OwnedItem> dbManager::ownedItems(const char* sql, std::initializer_list<Value> params) {
  std::vector<OwnedItem> out;
  // The SELECT passed in must give itemId, type and inUse in that order, since columns are read by
  // position. Only a stored 1 counts as in use.
  run(sql, params, [&](sqlite3_stmt* st) {
    out.push_back({columnText(st, 0), columnText(st, 1), sqlite3_column_int64(st, 2) == 1});
  });
  return out;
}

// On a conflict with an existing row, REPLACE removes the old row first, so a column not named
// here, such as upgradeDT, does not keep its value.
void dbManager::addItem(const std::string& itemId, const std::string& type, bool inUse) {
  run("INSERT OR REPLACE INTO itemTable (itemId, type, inUse) VALUES (?, ?, ?)",
      {itemId, type, inUse ? 1 : 0});
}

// On a conflict the existing row stays untouched, so adding a recipe again does not switch it out
// of use, as addItem with false would.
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

// Returns only sides that are in use, grouped as wine, spaghetti, soup and sorted by itemId within
// each group. One query per type is what fixes that order.
std::vector<StoredItemRow> dbManager::getAllSides() {
  std::vector<StoredItemRow> out;
  for (const char* type : {"wine", "spaghetti", "soup"}) {
    run("SELECT itemId, type, inUse, upgradeDT FROM itemTable WHERE type = ? AND inUse = 1 ORDER BY itemId",
        {type}, [&](sqlite3_stmt* st) {
          StoredItemRow r{columnText(st, 0), columnText(st, 1), sqlite3_column_int64(st, 2), std::nullopt};
          // SQL NULL is kept apart from an empty text: only a non-null column fills upgradeDT.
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

// The result is the number of "operationtime" items in use, not a length of time read from them.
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

// REPLACE together with the fixed 0 means that storing a known friend again sets the spending back
// to zero. A missing birthday is stored as the four-letter text "NULL", not as an SQL NULL, so
// readers of the column get that text. A row that fails is logged and the caller goes on with the
// next.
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
  // IMMEDIATE takes the write lock at the start, so a locked database is noticed before any row is
  // written, and the sign-in flag stays as it was.
  if (!exec("BEGIN IMMEDIATE")) return;
  for (const auto& f : list) insertFriendRow(f.id, f.name, f.birthday, f.first_name, f.last_name);
  if (!exec("COMMIT")) {
    // A COMMIT that fails, for instance because the database is busy, can leave the transaction
    // open; the rollback ends it so that later writes do not fall inside it.
    exec("ROLLBACK");
    return;  // nothing was stored, so the sign-in is not recorded either
  }
  settings["facebookLogin"] = true;
  saveSettings();
}

// Accepts a non-empty id of limited byte length with no control characters and no slashes, and
// refuses "." and "..", so an accepted id cannot act as a path to another folder.
bool dbManager::isFriendId(const std::string& id) {
  if (id.empty() || id.size() > kMaxFriendIdLength || id == "." || id == "..") return false;
  // Read as unsigned so that UTF-8 bytes above 127 are not taken as negative, which would put them
  // below the space character and refuse them.
  for (unsigned char c : id)
    if (c < ' ' || c == '/' || c == '\\' || c == 127) return false;
  return true;
}

// An integer 12345 becomes the text "12345" and then passes the same check as a text id.
// Fractions, booleans and null give no id.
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

// Entries that are not objects or lack a usable id are dropped and the rest are kept. A missing
// name becomes an empty text, while the other missing fields stay unset for insertFriendRow to
// fill.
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
  // Checked here as well as in friendRecords: an empty record list would still commit and mark the
  // player as signed in, so a wrong type has to stop before that. A genuine empty array does
  // record the sign-in.
  if (!list.is_array()) return;
  insertFriends(friendRecords(list));
}

namespace {
// Reads by position, so both SELECTs that use it must keep the order id, name, birthday,
// firstName, lastName, spending.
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
  // Without friends the range below would run from 0 to -1, so this case has to leave first.
  if (count == 0) return std::nullopt;
  // With 5 friends the index runs from 0 to 4 and is used as the number of rows to skip; ordering
  // by rowid ties each index to one row.
  const long long index = platform::Random::integer(0, count - 1);
  std::optional<FriendRow> row;
  run("SELECT id, name, birthday, firstName, lastName, spending FROM friendsTable ORDER BY rowid LIMIT 1 "
      "OFFSET ?",
      {index}, [&](sqlite3_stmt* st) { row = friendFrom(st); });
  return row;
}

// The sum is made inside the UPDATE, so no earlier read is needed; an unknown id changes nothing.
void dbManager::increaseSpending(const std::string& id, long long amount) {
  run("UPDATE friendsTable SET spending = spending + ? WHERE id = ?", {amount, id});
}

// Removes the friends together with their spending. The player's own details from insertOwnInfo
// stay in the settings.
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

// Loads friends from a local file shaped like {"data": [...]}. A missing file or another shape is
// passed over quietly; a good one takes the normal insertFriends path and so also marks the player
// as signed in.
void dbManager::mockWriteFriends() {
  std::ifstream in(folder_ / "friendsJson.txt", std::ios::binary);
  if (!in) return;
  std::stringstream buf;
  buf << in.rdbuf();
  auto doc = platform::json::decode(buf.str());
  if (!doc || !doc->is_object() || !doc->contains("data") || !(*doc)["data"].is_array()) return;
  insertFriends((*doc)["data"]);
}

// The object is looked up in the scene manager's state under kStateKey, and the caller shares
// ownership of it through the returned pointer.
std::shared_ptr<dbManager> dbManager::shared() {
  return platform::sceneManager().state().object<dbManager>(kStateKey);
}
