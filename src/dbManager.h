#pragma once
// The one persistent store: the SQLite file "data.db" in the documents folder, its tables and
// migrations, the settings object, and every operation on saved state. Every setter writes at once.
// The file's life (open, damage rules, memory fallback, statements, checkpoint, close) is in
// dbFile.cpp, the queries in dbManager.cpp; saveLock keeps a second copy of the game off the file.
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/time/CallbackOwner.h"

struct sqlite3;
struct sqlite3_stmt;

// A row of itemTable as the item queries return it.
struct OwnedItem {
  std::string itemId;
  std::string type;
  bool inUse = false;
};

// A row of itemTable as stored (getAllSides returns these).
struct StoredItemRow {
  std::string itemId;
  std::string type;
  long long inUse = 0;
  std::optional<std::string> upgradeDT;
};

// A friend as the social network hands it over; the last three may be missing.
struct FriendRecord {
  std::string id;
  std::string name;
  std::optional<std::string> birthday;
  std::optional<std::string> first_name;
  std::optional<std::string> last_name;
};

// A row of friendsTable.
struct FriendRow {
  std::string id;
  std::string name;
  std::string birthday;
  std::string firstName;
  std::string lastName;
  long long spending = 0;
};

struct DailySale {
  long long day = 0;
  long long sales = 0;
};

// A calendar date as the daily reward keeps it in `lastRun`.
struct DateRecord {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const DateRecord&) const = default;
};

class dbManager {
 public:
  // The running game's store sits in the scene manager's shared state under this key: start-up
  // puts it there before the first scene (a test puts its own).
  static constexpr const char* kStateKey = "dbManager";
  // That store, the one way every scene and dialog reaches it; null only before anything was put
  // there.
  static std::shared_ptr<dbManager> shared();

  // Opens (or creates) "data.db" in `folder`, creates what is missing, loads the settings object,
  // migrates the file and closes it on the application's exit event. A file that SQLite finds
  // corrupt or no database, or that fails its quick check, is kept beside the new one as
  // "data.db.damaged-<unix time>". Any other failure (a full disk, a file or journal that may not be
  // opened or written) leaves the file where it is, untouched: the game plays on a copy in memory
  // (or a new game when not even a copy can be read), and the cannot-save listener hears of it.
  explicit dbManager(std::filesystem::path folder = documentsFolder());
  ~dbManager();
  dbManager(const dbManager&) = delete;
  dbManager& operator=(const dbManager&) = delete;

  // The platform's documents folder.
  static std::filesystem::path documentsFolder();

  // The open handle (nullptr once closed). Every operation on a closed store reads absent
  // values and writes nothing to the file.
  sqlite3* db = nullptr;
  // The settings object; the in-memory copy is the truth, row 1 of settingsTable only its image.
  nlohmann::json settings = nlohmann::json::object();

  // Shows the post-reward toast; start-up connects it to the shared toast helper.
  std::function<void(const std::string& message)> showToast;
  // Wall-clock time for the once-a-day post rewards (tests replace it).
  std::function<std::time_t()> wallClock = [] { return std::time(nullptr); };

  // Called once per run, at the first sign that progress is not being kept (the file cannot be
  // opened for writing, or a write failed for a reason of the file or the disk, or for any reason
  // but the keys the game's tables declare, such as a trigger the file carries). A listener set
  // after that hears of it at once.
  void setCannotSaveListener(std::function<void()> listener);
  bool cannotSave() const { return cannotSave_; }

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path path() const { return folder_ / "data.db"; }
  // Where a damaged file (or a copy of one whose settings could not be decoded) was kept this run.
  const std::optional<std::filesystem::path>& damagedCopy() const { return damagedCopy_; }

  // The settings object from its saved text: nothing when the text is no JSON object (or is
  // nested too deep to be one the game wrote).
  static std::optional<nlohmann::json> decodeSettings(std::string_view text);
  // A saved or received number as a whole number, held at the 64-bit limits; 0 when no number.
  static long long numberOf(const nlohmann::json& value);

  void applyUpdate(sqlite3* handle);
  void close();
  bool isOpen() const { return db != nullptr; }
  // Copies the write-ahead log into "data.db" and empties it, so that the file alone holds the
  // game (a player may copy it to keep or move the game). Runs on the application's suspend and
  // exit events and at each end of day; false when the log could not be copied in full.
  bool checkpoint();

  // --- the settings object ---
  void saveSettings();
  bool isTutorialRan(long long stepId) const;
  void setTutorialRan(long long stepId);
  bool isAdRemoved() const;
  void setAdRemoved();
  std::optional<long long> getEnterTime() const;
  void incrementEnter();
  void setEnterCount(long long count);
  bool isSoundOn() const;
  void setSound(const std::string& onOff);
  bool isMusicOn() const;
  void setMusic(const std::string& onOff);
  std::optional<std::string> getUserLanguage() const;
  void setUserLanguage(const std::string& code);
  bool isGameStarted() const;
  void setGameStarted(bool started);
  void incrementAppRunCount();
  long long getAppRunCount();
  bool isFacebookLiked() const;
  void setFacebookLiked();
  bool isTwitterLiked() const;
  void setTwitterLiked();
  long long getEndOfDayCount();
  void incrementEndOfDayCount();
  long long getCoinPopupCount();
  void incrementCoinPopupCount();
  long long getHintPopupCount();
  void incrementHintPopupCount();

  // --- cash, counters, day and sales ---
  long long getTotalCash() const;
  void saveTotalCash(long long cash);
  void addCash(long long amount);
  void addTotalEarning(long long amount);
  long long getTotalEarning() const;
  long long getNumberOfHints();
  void setNumberOfHints(long long count);
  void addNumberOfHints(long long count);
  long long getNumberOfExpress();
  void setNumberOfExpress(long long count);
  void addNumberOfExpress(long long count);
  long long getDay();
  void insertDailySales(long long sales);
  std::vector<DailySale> getTopDaysSales(long long count);
  std::optional<DateRecord> getLastRun() const;
  void setLastRun(const DateRecord& date);
  long long getRewardDay() const;
  void setRewardDay(long long day);
  nlohmann::json getPreviousRewards() const;
  void saveRewards(const nlohmann::json& list);
  void setPost(const std::string& network);
  void setLike();
  void resetGame();

  // --- owned items ---
  void addItem(const std::string& itemId, const std::string& type, bool inUse);
  // Records the recipe (a pizza's itemId) as owned, out of use; a recipe owned already stays as it is.
  void addFood(const std::string& recipeId);
  void setUseItem(const std::string& itemId, bool inUse);
  std::vector<OwnedItem> getItemsByType(const std::string& type, bool inUseOnly = false);
  std::vector<OwnedItem> getAllIngredients();
  std::vector<OwnedItem> getInUseIngredients();
  std::vector<OwnedItem> getInUsePatties();
  std::vector<OwnedItem> getAllPizzas();
  std::vector<StoredItemRow> getAllSides();
  std::vector<OwnedItem> getAllItems();
  std::vector<OwnedItem> getInUseItems();
  long long getPurchasedOperationTime();

  // --- redeemed coupon codes ---
  bool isCouponUsed(const std::string& code);
  void setCouponUsed(const std::string& code);

  // --- friends and sign-in ---
  bool isEmpty();
  void insertFriends(const std::vector<FriendRecord>& list);
  // The same from the social network's JSON list (members id, name, birthday, first_name, last_name).
  // Records whose id is not a usable friend id are left out.
  void insertFriends(const nlohmann::json& list);
  // The friend records of such a list, as insertFriends stores them.
  static std::vector<FriendRecord> friendRecords(const nlohmann::json& list);
  // Friend ids name the picture files "<id>.png": a plain short text of printable characters.
  static constexpr size_t kMaxFriendIdLength = 64;
  static bool isFriendId(const std::string& id);
  // A received id (a text, or a whole number some answers send) when it is a usable friend id.
  static std::optional<std::string> friendIdOf(const nlohmann::json& value);
  void insertFriendRow(const std::string& id, const std::string& name,
                       const std::optional<std::string>& birthday,
                       const std::optional<std::string>& firstName,
                       const std::optional<std::string>& lastName);
  std::optional<FriendRow> getFriendData(const std::string& id);
  std::optional<FriendRow> getRandomFriend();
  void increaseSpending(const std::string& id, long long amount);
  void logout();
  bool isFacebookLogin() const;
  void insertOwnInfo(const std::string& id, const std::string& name, const std::string& gender);
  void mockWriteFriends();

 private:
  struct Value;
  using RowFn = std::function<void(sqlite3_stmt*)>;

  // The save file's life (dbFile.cpp).
  enum class OpenResult { ok, damaged, failed };
  void openFile();
  OpenResult openAt(const std::filesystem::path& file);
  void openInMemory(const std::filesystem::path& file);
  void noteCannotSave();
  bool noteFailure(int sqliteCode, bool write);
  static void dropTriggers(sqlite3* handle);
  bool switchToMemory();
  bool moveAside(const std::filesystem::path& file);
  void copyAside();
  std::string damagedName() const;
  bool tableExists(const char* table);
  void createMissing(const char* table);
  void loadSettings();
  bool run(const char* sql, std::initializer_list<Value> params, const RowFn& onRow = {});
  bool exec(const char* sql);
  sqlite3_stmt* statement(const char* sql, bool* switched = nullptr);
  // Query helpers (dbManager.cpp).
  std::vector<OwnedItem> ownedItems(const char* sql, std::initializer_list<Value> params);
  long long readCounter(const char* sql);
  void writeCounter(const char* update, const char* present, const char* insert, long long count);
  bool hasRow(const char* sql);
  bool refusedInSilence();
  long long countAbsentZero(const char* key);
  void incrementKey(const char* key);
  bool flag(const char* key) const;
  long long number(const char* key) const;

  std::filesystem::path folder_;
  std::optional<std::filesystem::path> damagedCopy_;
  bool cannotSave_ = false;
  bool inMemory_ = false;
  std::function<void()> onCannotSave_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  int exitListener_ = 0;
  platform::CallbackOwner callbacks_;
};
