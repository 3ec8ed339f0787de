/*
 * Runs the store against real files in a temporary folder and checks what a start builds or
 * migrates, what the setters leave on disk, and how the game goes on when the file is damaged,
 * blocked, read-only or refuses writes. Most tests change something through one store and read it
 * back through a newly opened one or a plain SQLite handle, so they see the file and not the first
 * store's memory. Others edit the file with raw SQL between two starts. The last tests cover
 * SaveLock, which lets one copy of the game hold a save, and use a child process when run as root.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "dbManager.h"
#include "platform/app/AppEvents.h"
#include "platform/util/Random.h"
#include "saveLock.h"
#include "support/StderrCapture.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A fresh documents folder per test.
class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("brindosa-db-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Used as a bare statement, open() destroys the store at the end of the line and leaves a built,
  // closed file for raw() to edit. A store that is kept has its settings in memory and does not
  // see later edits to that row.
  std::unique_ptr<dbManager> open() { return std::make_unique<dbManager>(dir); }

  // Runs SQL straight on the file, outside the store.
  void raw(const std::string& sql) {
    // This is a connection of its own, and sqlite3_exec runs several statements in one call, so a
    // test can pass a whole script.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data.db").c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
  }
  // Gives the first column of each row as text, so numbers compare as strings such as "3" and an
  // SQL NULL shows as "<null>". SQL that cannot be prepared leaves st null; stepping it yields no
  // row and the list comes back empty.
  std::vector<std::string> column(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3* h = nullptr;
    sqlite3_open((dir / "data.db").c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto t = sqlite3_column_text(st, 0);
      out.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
  }
  // A missing row gives a null value and text that does not parse gives a discarded one, both
  // without an exception, so the comparison in the test is what fails.
  json fileSettings() {
    auto rows = column("SELECT settings FROM settingsTable WHERE id = 1");
    return rows.empty() ? json() : json::parse(rows[0], nullptr, false);
  }

  fs::path dir;
};

std::vector<std::string> ids(const std::vector<OwnedItem>& items) {
  std::vector<std::string> out;
  for (auto& i : items) out.push_back(i.itemId);
  return out;
}

// The order matters: the first-start test compares it with the rows by rowid. The part before the
// underscore is also the item's type.
const std::vector<std::string> kStartIds = {
    "wine_1",   "spaghetti_1", "plate_1",      "cutlery_1",    "glass_1",       "mat_1",      "salt_1",
    "pepper_1", "napkin_1",    "background_1", "ingredient_1", "ingredient_15", "cheftable_1"};

}  // namespace

TEST_F(Store, FirstStartBuildsTheSchemaAndStartingState) {
  auto s = open();
  auto tables = column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  EXPECT_EQ(tables, (std::vector<std::string>{"couponTable", "dailySalesTable", "expressTable",
                                              "friendsTable", "hintsTable", "itemTable", "settingsTable"}));
  EXPECT_EQ(column("SELECT sql FROM sqlite_master WHERE name = 'id_index'").size(), 1u);
  EXPECT_EQ(column("PRAGMA user_version"), std::vector<std::string>{"3"});
  // The file and the object in memory are checked apart, because a setter or reader may change one
  // without the other.
  EXPECT_EQ(fileSettings(), (json{{"totalCash", 1500}}));
  EXPECT_EQ(s->settings, (json{{"totalCash", 1500}}));

  auto items = column("SELECT itemId || ':' || type || ':' || inUse FROM itemTable ORDER BY rowid");
  std::vector<std::string> want;
  // Builds the text the query above produces, for example "wine_1:wine:1": id, type and the in-use
  // flag.
  for (auto& id : kStartIds) want.push_back(id + ":" + id.substr(0, id.find('_')) + ":1");
  EXPECT_EQ(items, want);
  for (auto t : {"friendsTable", "dailySalesTable", "couponTable"})
    EXPECT_EQ(column(std::string("SELECT COUNT(*) FROM ") + t), std::vector<std::string>{"0"}) << t;

  EXPECT_EQ(s->getDay(), 1);
  EXPECT_EQ(s->getTotalCash(), 1500);
  EXPECT_EQ(s->getNumberOfHints(), 5);
  EXPECT_EQ(s->getNumberOfExpress(), 5);
  EXPECT_EQ(s->getTotalEarning(), 0);
  EXPECT_EQ(s->getRewardDay(), 0);
  EXPECT_EQ(s->getPreviousRewards(), json::array());
  EXPECT_FALSE(s->getLastRun());
  EXPECT_TRUE(s->isSoundOn());
  EXPECT_TRUE(s->isMusicOn());
  EXPECT_FALSE(s->isGameStarted());
  EXPECT_FALSE(s->isAdRemoved());
  EXPECT_FALSE(s->getUserLanguage());
  EXPECT_EQ(s->getAppRunCount(), 0);
  EXPECT_FALSE(s->isFacebookLogin());
  // isEmpty speaks of the friends alone: here settings and items exist, and after a logout it is
  // true again.
  EXPECT_TRUE(s->isEmpty());
  EXPECT_FALSE(s->getRandomFriend());
  EXPECT_FALSE(s->damagedCopy());
}

TEST_F(Store, SecondStartChangesNothing) {
  open()->saveTotalCash(777);
  // Deletes the hints row but leaves its table, switches off one starting item and adds a pizza. A
  // start that repaired or migrated a current file would undo at least one of these.
  raw("DELETE FROM hintsTable; UPDATE itemTable SET inUse = 0 WHERE itemId = 'mat_1';"
      "INSERT INTO itemTable (itemId, type, inUse) VALUES ('pizza_1', 'pizza', 0)");
  auto s = open();
  EXPECT_EQ(s->getTotalCash(), 777);
  EXPECT_EQ(s->getNumberOfHints(), 0);  // a present table is never refilled
  EXPECT_EQ(ids(s->getAllPizzas()), std::vector<std::string>{"pizza_1"});
  EXPECT_FALSE(s->getItemsByType("mat")[0].inUse);
}

TEST_F(Store, MigrationsFromEachVersion) {
  struct Case {
    int version;
    int days;
    bool pizzasRemoved;
    // Two steps show in the table. Files of version 0 or 1 lose their pizzas, and files below
    // version 3 with at least one recorded day are marked as started. Version 2 with 2 days keeps
    // its pizzas and gets the mark; version 3 with 4 days gets neither change, as no step is left
    // to run.
    bool gameStarted;
  } cases[] = {
      {0, 0, true, false},  {0, 3, true, true},  {1, 4, true, true},   {1, 1, true, true},
      {2, 0, false, false}, {2, 2, false, true}, {3, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ", days " + std::to_string(c.days));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Builds a current file first; the SQL below then sets only its version number back, so the
    // next start migrates it.
    open();
    std::string sql = "PRAGMA user_version = " + std::to_string(c.version) +
                      "; INSERT INTO itemTable (itemId, type, inUse) VALUES ('pizza_1', 'pizza', 1), "
                      "('pizza_2', 'pizza', 0);";
    for (int d = 0; d < c.days; ++d) sql += "INSERT INTO dailySalesTable (sales) VALUES (100);";
    raw(sql);
    auto s = open();
    EXPECT_EQ(column("PRAGMA user_version"), std::vector<std::string>{"3"});
    EXPECT_EQ(s->getAllPizzas().empty(), c.pizzasRemoved);
    EXPECT_EQ(s->isGameStarted(), c.gameStarted);
    // For a game not started the member is absent from the file, not stored as false.
    EXPECT_EQ(fileSettings().contains("isGameStarted"), c.gameStarted);
    EXPECT_EQ(s->getDay(), c.days + 1);
  }
}

TEST_F(Store, SettingsSaveWholeObjectAndKeepUnknownMembers) {
  open();
  // "mystery" is a member the store has no method for. Each save writes the whole object, so it
  // survives only if the store keeps what it read.
  raw("UPDATE settingsTable SET settings = "
      "'{\"totalCash\":10,\"mystery\":{\"a\":[1,2]},\"isSoundOn\":false}'");
  auto s = open();
  EXPECT_FALSE(s->isSoundOn());
  // The setters take the words "on" and "off", but the file holds booleans.
  s->setSound("on");
  s->setMusic("off");
  s->setTutorialRan(7);
  s->addCash(5);
  s->incrementEnter();
  s->setUserLanguage("ja");
  json f = fileSettings();
  // The inner braces make a JSON array, so this expects {"a":[1,2]} as written above.
  EXPECT_EQ(f["mystery"], (json{{"a", {1, 2}}}));
  EXPECT_EQ(f["totalCash"], 15);
  EXPECT_EQ(f["isSoundOn"], true);
  EXPECT_EQ(f["isMusicOn"], false);
  EXPECT_EQ(f["enterTime"], 1);
  EXPECT_EQ(f["language"], "ja");

  auto again = open();
  EXPECT_TRUE(again->isSoundOn());
  EXPECT_FALSE(again->isMusicOn());
  EXPECT_EQ(again->getUserLanguage(), "ja");
  EXPECT_EQ(again->getEnterTime(), 1);
}

TEST_F(Store, TutorialMarkIsStoredOnceAndTheSecondCallWritesNothing) {
  auto s = open();
  s->setTutorialRan(7);
  raw("UPDATE settingsTable SET settings = '{}'");  // a second save would put the object back
  s->setTutorialRan(7);
  EXPECT_EQ(fileSettings(), json::object());
  // Memory still holds the mark; it is the check there that stops the second call before it saves.
  EXPECT_EQ(s->settings["tutorials"], json::array({7}));
  EXPECT_TRUE(s->isTutorialRan(7));
  EXPECT_FALSE(s->isTutorialRan(8));
}

TEST_F(Store, CounterReadersPutZeroInMemoryOnly) {
  auto s = open();
  EXPECT_EQ(s->getEndOfDayCount(), 0);
  EXPECT_EQ(s->getCoinPopupCount(), 0);
  // Reading a missing counter adds it as 0 to the object in memory without saving.
  EXPECT_FALSE(fileSettings().contains("endOfDayCount"));
  // The first save after that writes the whole object, so the two zeros reach the file together
  // with this counter.
  s->incrementHintPopupCount();
  json f = fileSettings();
  EXPECT_EQ(f["endOfDayCount"], 0);
  EXPECT_EQ(f["coinPopupCount"], 0);
  EXPECT_EQ(f["hintPopupCount"], 1);
  s->incrementAppRunCount();
  s->incrementAppRunCount();
  s->incrementEndOfDayCount();
  EXPECT_EQ(open()->getAppRunCount(), 2);
  EXPECT_EQ(open()->getEndOfDayCount(), 1);
}

TEST_F(Store, CashEarningAndCounters) {
  auto s = open();
  s->addCash(500);
  EXPECT_EQ(s->getTotalCash(), 2000);
  // Cash and earnings are separate sums: addCash leaves the earnings alone, and addTotalEarning
  // may lower them with a negative amount.
  EXPECT_EQ(s->getTotalEarning(), 0);
  s->addTotalEarning(100);
  s->addTotalEarning(-30);
  EXPECT_EQ(s->getTotalEarning(), 70);
  s->saveTotalCash(42);
  s->addNumberOfHints(3);
  s->setNumberOfExpress(1);
  s->addNumberOfExpress(-1);
  auto again = open();
  EXPECT_EQ(again->getTotalCash(), 42);
  EXPECT_EQ(again->getTotalEarning(), 70);
  // A new game has 5 hints, so adding 3 gives 8; the express count was set to 1 and then lowered
  // to 0.
  EXPECT_EQ(again->getNumberOfHints(), 8);
  EXPECT_EQ(again->getNumberOfExpress(), 0);
}

TEST_F(Store, DailySalesAdvanceTheDayAndListNewestFirst) {
  auto s = open();
  s->insertDailySales(420);
  // getDay is the day now being played, one past the last recorded one: the first sale is stored
  // as day 1 and moves the game to day 2.
  EXPECT_EQ(s->getDay(), 2);
  auto one = s->getTopDaysSales(5);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].day, 1);
  EXPECT_EQ(one[0].sales, 420);
  s->insertDailySales(10);
  s->insertDailySales(20);
  auto days = [](const std::vector<DailySale>& v) {
    std::vector<long long> out;
    for (auto& d : v) out.push_back(d.day);
    return out;
  };
  EXPECT_EQ(days(s->getTopDaysSales(5)), (std::vector<long long>{3, 2, 1}));
  EXPECT_EQ(days(s->getTopDaysSales(2)), (std::vector<long long>{3, 2}));
  EXPECT_EQ(s->getTopDaysSales(2)[0].sales, 20);
  EXPECT_EQ(s->getDay(), 4);
}

TEST_F(Store, LastRunKeepsOnlyTheDateAndRewardsRoundTrip) {
  auto s = open();
  s->setLastRun({2026, 12, 27});
  // The date is JSON text inside the settings JSON, so it has to be parsed a second time.
  EXPECT_EQ(json::parse(fileSettings()["lastRun"].get<std::string>()),
            (json{{"year", 2026}, {"month", 12}, {"day", 27}}));
  json rewards = json::array({{{"type", "coin"}, {"value", 500}}});
  s->saveRewards(rewards);
  s->setRewardDay(3);
  auto again = open();
  EXPECT_EQ(again->getLastRun(), (DateRecord{2026, 12, 27}));
  EXPECT_EQ(again->getPreviousRewards(), rewards);
  EXPECT_EQ(again->getRewardDay(), 3);
  // The settings object itself still parses here and only the texts inside two of its members are
  // broken, so the store must fall back member by member and not drop the whole object.
  raw("UPDATE settingsTable SET settings = '{\"lastRun\":\"not json\",\"rewards\":\"{\"}'");
  auto broken = open();
  EXPECT_FALSE(broken->getLastRun());
  EXPECT_EQ(broken->getPreviousRewards(), json::array());
}

TEST_F(Store, PostRewardPaysOncePerCalendarDayAndNetwork) {
  auto s = open();
  std::vector<std::string> toasts;
  s->showToast = [&](const std::string& m) { toasts.push_back(m); };
  // tm counts months from 0 and years from 1900, so this is 10 March 2026, 9:00. The -1 lets
  // mktime work out daylight saving time, which keeps the morning at 9:00 local time in any zone.
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 10;
  t.tm_hour = 9;
  t.tm_isdst = -1;
  std::time_t morning = std::mktime(&t);
  std::time_t now = morning;
  // The store reads this clock through a reference to now, so changing now moves its date without
  // reopening it.
  s->wallClock = [&] { return now; };

  // From the starting 1500 each paid post adds 1000. Facebook pays at +0 and again at +86400, a
  // new date, but not at +14 hours, which is 23:00 of the same day. Twitter keeps a date of its
  // own, so it pays in between, and an unknown network pays nothing.
  struct Step {
    long long secondsAfterMorning;
    const char* network;
    long long cashAfter;
  } steps[] = {
      {0, "facebook", 2500},
      {3600 * 14, "facebook", 2500},  // 23:00 the same day
      {60, "twitter", 3500},
      {60, "twitter", 3500},
      {60, "myspace", 3500},
      {86400, "facebook", 4500},  // next day
      {86400 + 7200, "facebook", 4500},
      {86400, "twitter", 5500},
  };
  for (const Step& st : steps) {
    now = morning + st.secondsAfterMorning;
    s->setPost(st.network);
    EXPECT_EQ(s->getTotalCash(), st.cashAfter) << st.network << " at +" << st.secondsAfterMorning;
  }
  // Four of the eight steps paid, and only those showed a message.
  EXPECT_EQ(toasts, std::vector<std::string>(4, "You are rewarded €1,000!"));
  EXPECT_EQ(open()->getTotalCash(), 5500);

  s->resetGame();
  s->setPost("facebook");  // a reset makes today's reward payable again
  EXPECT_EQ(s->getTotalCash(), 6500);
}

TEST_F(Store, LikeRewardPaysOnceUntilReset) {
  auto s = open();
  s->setLike();
  s->setLike();
  // The first like adds 2000 to the 1500 of a new game and the second adds nothing; after the
  // reset it pays 2000 again.
  EXPECT_EQ(s->getTotalCash(), 3500);
  s->resetGame();
  s->setLike();
  EXPECT_EQ(s->getTotalCash(), 5500);
  EXPECT_EQ(fileSettings()["fbLike"], true);
}

TEST_F(Store, ResetClearsProgressAndKeepsEverythingElse) {
  auto s = open();
  s->saveTotalCash(90000);
  s->addTotalEarning(1234);
  for (int i = 2; i <= 8; ++i) s->addItem("ingredient_" + std::to_string(i), "ingredient", false);
  for (auto t : {"glass_2", "mat_3", "cheftable_4"})
    s->addItem(t, std::string(t).substr(0, std::string(t).find('_')), false);
  s->addItem("pizza_1", "pizza", false);
  // Takes a starting item out of use, so the check below shows that a reset also switches the
  // starting set back on.
  s->setUseItem("wine_1", false);
  for (int d = 0; d < 7; ++d) s->insertDailySales(100);
  for (int t = 1; t <= 16; ++t) s->setTutorialRan(t);
  s->setSound("off");
  s->setUserLanguage("ja");
  s->setAdRemoved();
  s->incrementAppRunCount();
  s->incrementEndOfDayCount();
  s->setFacebookLiked();
  s->setLastRun({2026, 1, 2});
  s->setNumberOfHints(9);
  s->insertFriends(std::vector<FriendRecord>{{"1", "Ann", {}, {}, {}}});
  s->setCouponUsed("crust1987");
  s->setGameStarted(true);
  s->setPost("facebook");
  s->setLike();
  // Read after the post and like rewards, so that any difference found later comes from the reset
  // alone.
  const long long cash = s->getTotalCash();

  s->resetGame();
  auto r = open();  // what the file holds
  // The pizza is the one bought item that stays. It was added out of use, yet the loop below
  // expects it in use, so the reset turns on whatever it leaves.
  std::vector<std::string> want = kStartIds;
  want.push_back("pizza_1");
  std::set<std::string> owned;
  for (auto& i : r->getAllItems()) {
    owned.insert(i.itemId);
    EXPECT_TRUE(i.inUse) << i.itemId;
  }
  EXPECT_EQ(owned, std::set<std::string>(want.begin(), want.end()));
  EXPECT_EQ(r->getDay(), 1);
  for (int t = 1; t <= 16; ++t) EXPECT_FALSE(r->isTutorialRan(t));
  json f = fileSettings();
  // The reset writes false over the three reward marks, which is what makes the rewards payable
  // again; the members do not vanish.
  EXPECT_EQ(f["fbPost"], false);
  EXPECT_EQ(f["twitterPost"], false);
  EXPECT_EQ(f["fbLike"], false);
  EXPECT_EQ(r->getTotalCash(), cash);
  EXPECT_EQ(r->getTotalEarning(), 1234);
  EXPECT_FALSE(r->isSoundOn());
  EXPECT_EQ(r->getUserLanguage(), "ja");
  EXPECT_TRUE(r->isAdRemoved());
  EXPECT_EQ(r->getAppRunCount(), 1);
  EXPECT_EQ(r->getEndOfDayCount(), 1);
  EXPECT_TRUE(r->isFacebookLiked());
  EXPECT_EQ(r->getLastRun(), (DateRecord{2026, 1, 2}));
  EXPECT_EQ(r->getNumberOfHints(), 9);
  EXPECT_FALSE(r->isEmpty());
  EXPECT_TRUE(r->isFacebookLogin());
  EXPECT_TRUE(r->isCouponUsed("crust1987"));
  EXPECT_TRUE(r->isGameStarted());
}

TEST_F(Store, ItemQueriesFollowTextOrderAndFlags) {
  auto s = open();
  s->addItem("ingredient_2", "ingredient", false);
  s->addItem("ingredient_10", "ingredient", false);
  // Ids sort as text: "ingredient_10" comes before "ingredient_2" because '1' sorts before '2'.
  EXPECT_EQ(ids(s->getAllIngredients()),
            (std::vector<std::string>{"ingredient_1", "ingredient_10", "ingredient_15", "ingredient_2"}));
  EXPECT_EQ(ids(s->getInUseIngredients()), (std::vector<std::string>{"ingredient_1", "ingredient_15"}));
  EXPECT_TRUE(s->getInUsePatties().empty());

  s->setUseItem("ingredient_2", true);
  s->addItem("ingredient_2", "ingredient", false);  // adding an owned item takes it out of use
  EXPECT_EQ(ids(s->getInUseIngredients()), (std::vector<std::string>{"ingredient_1", "ingredient_15"}));
  s->setUseItem("ingredient_99", true);  // no row, no change
  EXPECT_EQ(s->getAllIngredients().size(), 4u);

  s->addItem("glass_2", "glass", false);
  // The second argument narrows the list to items in use; without it every owned item of the type
  // is listed.
  EXPECT_EQ(ids(s->getItemsByType("glass", true)), std::vector<std::string>{"glass_1"});
  EXPECT_EQ(ids(s->getItemsByType("glass")), (std::vector<std::string>{"glass_1", "glass_2"}));

  s->addItem("soup_2", "soup", false);
  s->setUseItem("soup_2", true);
  s->addItem("spaghetti_3", "spaghetti", false);
  s->setUseItem("spaghetti_3", true);
  s->setUseItem("spaghetti_1", false);
  s->addItem("wine_2", "wine", false);  // owned, not in use
  std::vector<std::string> sides;
  for (auto& r : s->getAllSides()) {
    sides.push_back(r.itemId);
    EXPECT_EQ(r.inUse, 1);
    EXPECT_FALSE(r.upgradeDT);
  }
  // The order is by kind, wine, spaghetti, soup, and not by name. wine_2 is owned but not in use,
  // and spaghetti_1 was switched off, so neither is listed.
  EXPECT_EQ(sides, (std::vector<std::string>{"wine_1", "spaghetti_3", "soup_2"}));

  for (int i = 1; i <= 3; ++i) s->addItem("operationtime_" + std::to_string(i), "operationtime", false);
  s->setUseItem("operationtime_1", true);
  s->setUseItem("operationtime_3", true);
  // Counts the items in use, 1 and 3, not the three that are owned.
  EXPECT_EQ(s->getPurchasedOperationTime(), 2);
  // 13 starting items, plus soup_2 and spaghetti_3, plus two operation times, less spaghetti_1,
  // makes 16. ingredient_2 does not count, since adding it again took it out of use.
  EXPECT_EQ(s->getInUseItems().size(), kStartIds.size() + 2 + 2 - 1);
}

TEST_F(Store, FriendsAreStoredAsGivenWithQuotesAndDefaults) {
  auto s = open();
  // The quotes and the SQL text in the third id would end a string literal early if the values
  // were pasted into a statement, so reading them back unchanged shows they are treated as data.
  s->insertFriends(std::vector<FriendRecord>{
      {"1001", "Ann O'Neil", std::string("01/02/1990"), std::string("Ann"), std::string("O'Neil")},
      {"1002", "Bob \"The Builder\"", std::nullopt, std::string("Bob"), std::nullopt},
      {"x'); DROP TABLE friendsTable; --", "Robert'); --", std::nullopt, std::nullopt, std::nullopt},
  });
  EXPECT_TRUE(s->isFacebookLogin());
  auto ann = s->getFriendData("1001");
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->name, "Ann O'Neil");
  EXPECT_EQ(ann->lastName, "O'Neil");
  EXPECT_EQ(ann->birthday, "01/02/1990");
  auto bob = s->getFriendData("1002");
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->name, "Bob \"The Builder\"");
  // A birthday that was not given reads back as the text "NULL", while missing first and last
  // names read back as empty text. Code that shows a birthday has to know this word.
  EXPECT_EQ(bob->birthday, "NULL");
  EXPECT_EQ(bob->lastName, "");
  EXPECT_EQ(bob->spending, 0);
  auto odd = s->getFriendData("x'); DROP TABLE friendsTable; --");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->name, "Robert'); --");
  EXPECT_EQ(odd->firstName, "");

  s->increaseSpending("1001", 35);
  s->increaseSpending("1001", 7);
  // An unknown id matches no row, so nothing is added; the lookup below still finds nobody.
  s->increaseSpending("nobody", 100);
  EXPECT_EQ(s->getFriendData("1001")->spending, 42);
  EXPECT_FALSE(s->getFriendData("nobody"));

  // A friend stored again starts over at 0.
  s->insertFriendRow("1001", "Ann", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(s->getFriendData("1001")->spending, 0);
  // Storing id 1001 again replaced its row, so there are still three friends and not four.
  EXPECT_EQ(column("SELECT COUNT(*) FROM friendsTable"), std::vector<std::string>{"3"});

  std::set<std::string> drawn;
  // A fixed seed makes the 40 draws the same in each run, so meeting all three friends cannot fail
  // by chance.
  platform::Random::seed(11);
  for (int i = 0; i < 40; ++i) drawn.insert(s->getRandomFriend()->id);
  EXPECT_EQ(drawn.size(), 3u);

  s->insertOwnInfo("me", "Me O'Me", "female");
  // Logging out removes the friends and the sign-in mark but keeps the player's own id, name and
  // gender.
  s->logout();
  EXPECT_TRUE(s->isEmpty());
  EXPECT_FALSE(s->isFacebookLogin());
  EXPECT_FALSE(s->getRandomFriend());
  json f = fileSettings();
  EXPECT_EQ(f["ownId"], "me");
  EXPECT_EQ(f["ownName"], "Me O'Me");
  EXPECT_EQ(f["ownGender"], "female");
}

TEST_F(Store, FriendImportFromJsonAndTheDesktopFile) {
  auto s = open();
  s->mockWriteFriends();  // no file: nothing stored, sign-in unchanged
  EXPECT_FALSE(fileSettings().contains("facebookLogin"));
  // "data" is there but is no list; this must not count as a sign-in.
  std::ofstream(dir / "friendsJson.txt") << "{\"data\":\"nope\"}";
  s->mockWriteFriends();
  EXPECT_FALSE(fileSettings().contains("facebookLogin"));
  std::ofstream(dir / "friendsJson.txt")
      << R"({"data":[{"id":"7","name":"Zoë \"Z\" D'Arc","first_name":"Zoë"},{"id":8,"name":"Eight","birthday":"12/12"}]})";
  s->mockWriteFriends();
  EXPECT_TRUE(s->isFacebookLogin());
  EXPECT_EQ(s->getFriendData("7")->name, "Zoë \"Z\" D'Arc");
  EXPECT_EQ(s->getFriendData("7")->birthday, "NULL");
  // The id was the number 8 in the file and is found under the text "8".
  EXPECT_EQ(s->getFriendData("8")->birthday, "12/12");
}

TEST_F(Store, CouponCodesMatchExactly) {
  auto s = open();
  s->setCouponUsed("Crust'1987\"");
  EXPECT_TRUE(s->isCouponUsed("Crust'1987\""));
  EXPECT_FALSE(s->isCouponUsed("crust'1987\""));
  EXPECT_FALSE(s->isCouponUsed("Crust"));
}

TEST_F(Store, MissingFirstRowsReadZeroAndSavesPutThemBack) {
  open();
  raw("DELETE FROM settingsTable; DELETE FROM hintsTable; DELETE FROM expressTable");
  auto s = open();
  EXPECT_EQ(s->settings, json::object());
  EXPECT_EQ(s->getTotalCash(), 0);
  EXPECT_EQ(s->getNumberOfHints(), 0);
  EXPECT_EQ(s->getNumberOfExpress(), 0);
  // With the row gone an update alone would change nothing, so the save has to insert one. The
  // count at the end shows that it stays a single row.
  s->addCash(250);
  s->addNumberOfHints(5);
  s->addNumberOfExpress(2);
  auto again = open();
  EXPECT_EQ(again->getTotalCash(), 250);
  EXPECT_EQ(again->getNumberOfHints(), 5);
  EXPECT_EQ(again->getNumberOfExpress(), 2);
  EXPECT_EQ(column("SELECT COUNT(*) FROM settingsTable"), std::vector<std::string>{"1"});
}

TEST_F(Store, DamagedFilesAreKeptAsideAndANewOneStarts) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"not a database",
       [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << std::string(5000, 'x'); }},
      {"torn pages",
       [](const fs::path& f) {
         // Opened for both reading and writing so that the rest of the file stays. The first page,
         // with the file header, is left intact, so the damage shows only when later pages are
         // read.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(4096);  // the header of the second page
         io << std::string(3000, '\x5a');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      // The inner scope closes the store before its file is damaged, so nothing it still holds can
      // be written over the damage.
      auto s = open();
      s->saveTotalCash(4321);
    }
    std::string before;
    c.damage(dir / "data.db");
    if (fs::is_regular_file(dir / "data.db")) {
      std::ifstream in(dir / "data.db", std::ios::binary);
      before.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto s = open();
    ASSERT_TRUE(s->damagedCopy());
    EXPECT_EQ(s->damagedCopy()->parent_path(), dir);
    // rfind with position 0 tests for a prefix: the result is 0 only if the name begins with this
    // text.
    EXPECT_EQ(s->damagedCopy()->filename().string().rfind("data.db.damaged-", 0), 0u);
    EXPECT_TRUE(fs::exists(*s->damagedCopy()));
    if (!before.empty()) {
      std::ifstream in(*s->damagedCopy(), std::ios::binary);
      // The copy must match the damaged file byte for byte, so that whatever could still be
      // rescued from it is not lost.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    }
    EXPECT_EQ(s->getTotalCash(), 1500);
    s->addCash(1);
    EXPECT_EQ(open()->getTotalCash(), 1501);  // the new file is real and kept
  }
}

namespace {
// Binary mode keeps each byte as it is; a file that cannot be opened gives an empty string.
std::string bytesOf(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Looks only in the folder itself for the mark that names of kept copies carry.
bool anyDamagedCopy(const fs::path& dir) {
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}
}  // namespace

// Errors that say nothing about what the file holds leave it where it is, untouched; the game
// plays on without saving and says so once.
TEST_F(Store, AFileThatCannotBeOpenedForWritingIsNotDamage) {
  // Each case blocks the save in one way and must be undone by its partner, so the same file can
  // be opened again. cashSeen is 4321 where the file can still be read and 1500 where a new game
  // has to stand in.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> block, unblock;
    long long cashSeen;  // what the game shows while blocked
  } cases[] = {
      {"a journal the game may not open",
       [](const fs::path& f) { fs::create_directories(f.string() + "-wal"); },
       [](const fs::path& f) { fs::remove_all(f.string() + "-wal"); }, 4321},
      {"a full disk",
       [](const fs::path&) {
         // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
         // signal ignored the write fails with an error, which is what a full disk looks like to
         // the store.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit none{};
         getrlimit(RLIMIT_FSIZE, &none);
         // Only the soft limit goes down; a process without privileges may raise that back to the
         // hard limit, but could not raise a lowered hard limit.
         none.rlim_cur = 0;
         setrlimit(RLIMIT_FSIZE, &none);
       },
       [](const fs::path&) {
         rlimit all{};
         getrlimit(RLIMIT_FSIZE, &all);
         all.rlim_cur = all.rlim_max;
         setrlimit(RLIMIT_FSIZE, &all);
         std::signal(SIGXFSZ, SIG_DFL);
       },
       4321},
      {"a folder in the file's place",
       [](const fs::path& f) {
         fs::rename(f, f.string() + ".real");
         // The folder has something in it, so a plain remove could not clear it away. The real
         // save waits under another name, which is why a new game's 1500 shows.
         fs::create_directories(f / "inside");
       },
       [](const fs::path& f) {
         fs::remove_all(f);
         fs::rename(f.string() + ".real", f);
       },
       1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    open()->saveTotalCash(4321);
    const std::string before = bytesOf(dir / "data.db");
    c.block(dir / "data.db");
    {
      auto s = open();
      int told = 0;
      // The failure came during opening, before a listener could be set, so setting one reports it
      // at once.
      s->setCannotSaveListener([&] { ++told; });
      EXPECT_EQ(told, 1);
      EXPECT_TRUE(s->cannotSave());
      EXPECT_FALSE(s->damagedCopy());
      EXPECT_EQ(s->getTotalCash(), c.cashSeen);
      s->addCash(10);  // plays on
      EXPECT_EQ(s->getTotalCash(), c.cashSeen + 10);
      EXPECT_EQ(told, 1);
    }
    c.unblock(dir / "data.db");
    EXPECT_FALSE(anyDamagedCopy(dir));
    // Taken after the store is closed, so this also covers anything written while it shut down.
    EXPECT_EQ(bytesOf(dir / "data.db"), before);
    auto back = open();
    EXPECT_FALSE(back->cannotSave());
    EXPECT_EQ(back->getTotalCash(), 4321);  // the player's game, as it was
  }
}

TEST_F(Store, AFullDiskIsToldOnceAndTheSaveIsKept) {
  open()->saveTotalCash(4321);
  auto s = open();
  int told = 0;
  s->setCannotSaveListener([&] { ++told; });
  // Opening went well, so the listener is silent until the first write fails.
  EXPECT_EQ(told, 0);
  // No file may grow from here on: every write of the save fails as on a full disk.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit none = old;
  none.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &none);
  // The first call fails on disk and moves the run to a copy in memory; the other four land there
  // without a second message. 4321 + 5 × 1000 gives the 9321 expected below.
  for (int i = 0; i < 5; ++i) s->addCash(1000);
  s->insertDailySales(300);
  // Put back before the checks, since the limit holds for the whole process and would also stop a
  // test log from growing.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(s->cannotSave());
  // The run goes on as if saved, from a copy in memory.
  EXPECT_EQ(s->getTotalCash(), 9321);
  EXPECT_EQ(s->getDay(), 2);
  // Closes the store first, so the new one reads what is really on disk.
  s.reset();
  auto again = open();
  EXPECT_FALSE(again->damagedCopy());
  EXPECT_FALSE(anyDamagedCopy(dir));
  EXPECT_EQ(again->getTotalCash(), 4321);  // nothing half-written, nothing moved aside
}

namespace {
// The settings row as the store's open handle holds it.
json settingsOf(dbManager& s) {
  // Uses the store's own handle. Once the run has moved to its copy in memory, this reads the
  // copy, while fileSettings would still show the file.
  sqlite3_stmt* st = nullptr;
  json out;
  if (sqlite3_prepare_v2(s.db, "SELECT settings FROM settingsTable WHERE id = 1", -1, &st, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    out = json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return out;
}
}  // namespace

// A save that carries a trigger of its own refuses the game's writes with errors the game's own
// statements never meet, or sets them aside without a word: told once, as a full disk is, and the
// run goes on from a copy in memory that takes every write, while the file stays as it was.
TEST_F(Store, WritesThatATriggerOfTheFileRefusesAreToldOnceAndPlayedOnACopy) {
  // The triggers stop a write in different ways: ABORT and FAIL return an error, a missing table
  // breaks the trigger itself, and IGNORE drops the row while the statement still reports success.
  // In the last case the result code alone does not show that nothing was stored.
  struct Case {
    const char* what;
    const char* trigger;
    std::function<void(dbManager&)> write;
    std::function<void(dbManager&)> kept;  // what the run shows afterwards
  } cases[] = {
      {"settings updates aborted",
       "CREATE TRIGGER keepCash BEFORE UPDATE ON settingsTable BEGIN SELECT RAISE(ABORT, 'locked'); END",
       [](dbManager& s) { s.addCash(1000); },
       [](dbManager& s) {
         // 4321 plus the 1000 of the write plus the 10 added afterwards. Cash comes from memory,
         // so the next line also reads the row to show that the copy took both saves.
         EXPECT_EQ(s.getTotalCash(), 5331);
         EXPECT_EQ(settingsOf(s)["totalCash"], 5331);
       }},
      {"settings updates set aside",
       "CREATE TRIGGER quietly BEFORE UPDATE ON settingsTable BEGIN SELECT RAISE(IGNORE); END",
       [](dbManager& s) { s.addCash(1000); },
       [](dbManager& s) { EXPECT_EQ(settingsOf(s)["totalCash"], 5331); }},
      {"counter updates set aside",
       "CREATE TRIGGER quietly BEFORE UPDATE ON expressTable BEGIN SELECT RAISE(IGNORE); END",
       [](dbManager& s) { s.addNumberOfExpress(3); },
       [](dbManager& s) { EXPECT_EQ(s.getNumberOfExpress(), 8); }},
      {"days set aside",
       "CREATE TRIGGER quietly BEFORE INSERT ON dailySalesTable BEGIN SELECT RAISE(IGNORE); END",
       [](dbManager& s) { s.insertDailySales(300); }, [](dbManager& s) { EXPECT_EQ(s.getDay(), 2); }},
      {"a day refused with FAIL",
       "CREATE TRIGGER noDays BEFORE INSERT ON dailySalesTable BEGIN SELECT RAISE(FAIL, 'no'); END",
       [](dbManager& s) { s.insertDailySales(300); }, [](dbManager& s) { EXPECT_EQ(s.getDay(), 2); }},
      {"a trigger that names a table the file lacks",
       "CREATE TRIGGER audit AFTER UPDATE ON hintsTable BEGIN INSERT INTO auditLog VALUES (1); END",
       [](dbManager& s) { s.setNumberOfHints(9); }, [](dbManager& s) { EXPECT_EQ(s.getNumberOfHints(), 9); }},
      {"a trigger whose name is itself SQL",
       "CREATE TRIGGER \"x\"\"; DROP TABLE itemTable; --\" BEFORE INSERT ON couponTable "
       "BEGIN SELECT RAISE(ABORT, 'kept'); END",
       [](dbManager& s) { s.setCouponUsed("PIZZA50"); },
       [](dbManager& s) {
         // The name holds a quote and a DROP TABLE, so taking the trigger off the copy works only
         // if the name is quoted properly. The 14 items are the 13 of a new game and wine_2.
         EXPECT_TRUE(s.isCouponUsed("PIZZA50"));
         EXPECT_EQ(s.getAllItems().size(), 14u);  // the copy lost its trigger, not a table
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      auto s = open();
      s->saveTotalCash(4321);
      s->addItem("wine_2", "wine", false);
      // The same writes on a file without the trigger tell nothing.
      auto probe = open();
      int told = 0;
      probe->setCannotSaveListener([&] { ++told; });
      c.write(*probe);
      EXPECT_EQ(told, 0);
    }
    fs::remove_all(dir);
    fs::create_directories(dir);
    open()->saveTotalCash(4321);
    open()->addItem("wine_2", "wine", false);
    // Added by raw SQL with no store open, so the next start finds the trigger as part of the
    // save.
    raw(c.trigger);
    const std::string before = bytesOf(dir / "data.db");
    {
      auto s = open();
      int told = 0;
      s->setCannotSaveListener([&] { ++told; });
      // A start on such a file writes nothing the trigger refuses, so there is nothing to tell
      // until the game itself writes.
      EXPECT_EQ(told, 0);
      c.write(*s);
      EXPECT_EQ(told, 1);
      EXPECT_TRUE(s->cannotSave());
      // A further write after the switch has to succeed on the copy and must not be told again.
      s->addCash(10);
      c.kept(*s);
      EXPECT_EQ(told, 1);
      EXPECT_FALSE(s->damagedCopy());
    }
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
    EXPECT_TRUE(bytesOf(dir / "data.db") == before);
    EXPECT_FALSE(anyDamagedCopy(dir));
    auto again = open();
    EXPECT_FALSE(again->cannotSave());  // the save as it was, trigger and all, until the next write
    EXPECT_EQ(again->getTotalCash(), 4321);
    EXPECT_EQ(again->getDay(), 1);
  }
}

TEST_F(Store, AReadOnlySaveShowsTheGameAndIsToldOnce) {
  open()->saveTotalCash(4321);
  // A trigger the file carries does not follow the game onto its copy.
  raw("CREATE TRIGGER noDays BEFORE INSERT ON dailySalesTable BEGIN SELECT RAISE(ABORT, 'no'); END");
  const fs::path file = dir / "data.db";
  const std::string before = bytesOf(file);
  // Root writes through permissions; the immutable flag stops it too.
  bool immutable =
      ::geteuid() == 0 && std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) == 0;
  if (!immutable) {
    // The flag could not be set and root writes through permissions, so the file would not be
    // read-only and the test would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "no way to make a file read-only for root here";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  {
    auto s = open();
    int told = 0;
    s->setCannotSaveListener([&] { ++told; });
    // Told already at the start, before any write was tried, because the file cannot be opened for
    // writing.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(s->getTotalCash(), 4321);
    // Eight days go in although the file's trigger aborts each insert, so the copy came without
    // it. They bring the game to day 9, and 4321 + 50 gives 4371.
    for (int day = 0; day < 8; ++day) s->insertDailySales(100);
    s->addCash(50);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(s->getDay(), 9);
    EXPECT_EQ(s->getTotalCash(), 4371);
    EXPECT_FALSE(s->damagedCopy());
  }
  // The write protection must come off whatever the checks found, or TearDown could not delete the
  // file.
  if (immutable)
    EXPECT_EQ(std::system(("chattr -i '" + file.string() + "'").c_str()), 0);
  else
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(bytesOf(file), before);
  EXPECT_FALSE(anyDamagedCopy(dir));
}

TEST_F(Store, WithoutAWritableFolderTheGameStillStarts) {
  // A plain file where a folder is needed stops even root from creating one, so this test needs no
  // special rights.
  std::ofstream(dir / "afile") << "x";
  dbManager s(dir / "afile" / "sub");  // no folder can be made there
  EXPECT_TRUE(s.cannotSave());
  // With no file at all the game still begins in the usual starting state, held in memory: 1500
  // cash, and 5 hints that become 7.
  EXPECT_EQ(s.getTotalCash(), 1500);
  s.addNumberOfHints(2);
  EXPECT_EQ(s.getNumberOfHints(), 7);
  EXPECT_EQ(s.getDay(), 1);
}

TEST_F(Store, UndecodableSettingsStartEmpty) {
  open();
  // The closing brace is missing. The database itself is sound; only the text in this one row
  // cannot be decoded.
  raw("UPDATE settingsTable SET settings = '{\"totalCash\": 12'");
  auto s = open();
  // The settings become an empty object and not those of a new game, so cash reads 0 and not 1500.
  EXPECT_EQ(s->getTotalCash(), 0);
  EXPECT_TRUE(s->isSoundOn());
  // This save overwrites the unreadable text in the row, so the copy has to exist before it.
  s->addCash(5);
  // The text that could not be read is still in the copy kept beside the file.
  ASSERT_TRUE(s->damagedCopy());
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(s->damagedCopy()->c_str(), &h), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT settings FROM settingsTable", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "{\"totalCash\": 12");
  sqlite3_finalize(st);
  sqlite3_close(h);
  EXPECT_EQ(open()->getTotalCash(), 5);
}

// The save is "data.db" alone: a copy of that one file taken after the application was suspended
// (the process may be killed there), or after an end of day, holds the game.
TEST_F(Store, AfterASuspendTheFileAloneHoldsTheGame) {
  auto s = open();
  s->saveTotalCash(4321);
  s->insertDailySales(250);
  s->setTutorialRan(3);
  const fs::path copy = dir / "copy";
  // Copies data.db without the -wal file beside it and opens the copy with a store of its own.
  // Changes still sitting in that journal would be missing from the values it returns.
  auto copyOnly = [&] {
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy_file(dir / "data.db", copy / "data.db");
    dbManager moved(copy);
    return std::make_tuple(moved.getTotalCash(), moved.getDay(), moved.isTutorialRan(3));
  };
  // Stands for the system sending the game to the background; the store has to move its journal
  // into data.db when this event comes.
  platform::AppEvents::emit("applicationSuspend");
  EXPECT_EQ(copyOnly(), std::make_tuple(4321LL, 2LL, true));
  EXPECT_TRUE(s->isOpen());
  // Still playing after the suspend: later saves reach the file at the next checkpoint.
  s->addCash(9);
  EXPECT_TRUE(s->checkpoint());
  EXPECT_EQ(std::get<0>(copyOnly()), 4330);
  // The checkpoint also cuts the journal to length 0, so nothing of the save is left outside the
  // main file.
  EXPECT_EQ(fs::file_size(dir / "data.db-wal"), 0u);
}

TEST_F(Store, ClosesOnApplicationExit) {
  auto s = open();
  platform::AppEvents::emit("applicationSuspend");
  EXPECT_TRUE(s->isOpen());
  platform::AppEvents::emit("applicationExit");
  EXPECT_FALSE(s->isOpen());
  // Closed: reads give absent values, writes change only memory, nothing fails.
  s->addCash(10);
  // Settings stay in memory after closing, so the 10 shows here. Hints and days come from tables,
  // so they fall back to 0 and day 1, and the file keeps 1500.
  EXPECT_EQ(s->getTotalCash(), 1510);
  EXPECT_EQ(s->getNumberOfHints(), 0);
  EXPECT_EQ(s->getDay(), 1);
  EXPECT_EQ(open()->getTotalCash(), 1500);
  s.reset();
  platform::AppEvents::emit("applicationExit");  // a destroyed store no longer listens
}

TEST_F(Store, SettingsNestedTooDeepAreKeptAsideAndTheGameStartsAgain) {
  open();
  // Valid JSON, but 70000 levels deep; a reader that recurses per level could run out of stack, so
  // the store has to turn it down as unreadable.
  const std::string deep =
      "{\"totalCash\":7,\"x\":" + std::string(70000, '[') + std::string(70000, ']') + "}";
  raw("UPDATE settingsTable SET settings = '" + deep + "'");
  // The first start keeps a copy and begins with empty settings, so its save leaves 5. The second
  // finds settings it can read and adds 5 more, which gives the 10 checked at the end.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    auto s = open();
    EXPECT_FALSE(s->settings.contains("x"));
    s->addCash(5);
    if (start == 0) {
      ASSERT_TRUE(s->damagedCopy());
      EXPECT_TRUE(fs::exists(*s->damagedCopy()));
    }
  }
  EXPECT_EQ(open()->getTotalCash(), 10);
}

TEST_F(Store, NumbersOutOfRangeAreHeldAtTheLimits) {
  // The rule for all cases: a number too large or too small stops at the nearest limit of its type
  // instead of wrapping round or being dropped.
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  struct Case {
    const char* saved;  // the settings text
    std::function<long long(dbManager&)> read;
    long long want;
  } cases[] = {
      {R"({"totalCash":1e300})", [](dbManager& s) { return s.getTotalCash(); }, kMax},
      {R"({"totalCash":-1e300})", [](dbManager& s) { return s.getTotalCash(); }, kMin},
      {R"({"totalCash":18446744073709551615})", [](dbManager& s) { return s.getTotalCash(); }, kMax},
      {R"({"totalCash":9223372036854775807})",
       [](dbManager& s) {
         s.addCash(1000);
         return s.getTotalCash();
       },
       kMax},
      {R"({"totalEarning":9223372036854775800})",
       [](dbManager& s) {
         // The saved value is 7 below the limit, so adding 100 would pass it by 93; the sum has to
         // stop at the limit, as signed overflow is undefined in C++.
         s.addTotalEarning(100);
         return s.getTotalEarning();
       },
       kMax},
      {R"({"appRunCount":9223372036854775807})",
       [](dbManager& s) {
         s.incrementAppRunCount();
         return s.getAppRunCount();
       },
       kMax},
      {R"({"rewardDay":1e300})", [](dbManager& s) { return s.getRewardDay(); }, kMax},
      {R"({"lastRun":"{\"year\":1e300,\"month\":-5,\"day\":1e9}"})",
       [](dbManager& s) {
         auto d = s.getLastRun();
         // Each part is limited by itself: 1e300 becomes the largest int, 2147483647, while -5 and
         // 1000000000 fit and stay as saved, even though they are no real month or day. -1 marks
         // any other result.
         return d && d->month == -5 && d->day == 1000000000 ? static_cast<long long>(d->year) : -1LL;
       },
       2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    fs::remove_all(dir);
    fs::create_directories(dir);
    open();
    raw(std::string("UPDATE settingsTable SET settings = '") + c.saved + "'");
    auto s = open();
    EXPECT_EQ(c.read(*s), c.want);
  }
  // The day number and the counters, at the limit of their columns.
  fs::remove_all(dir);
  fs::create_directories(dir);
  open();
  // One past this day would overflow, so getDay stays at the limit, and adding 3 hints leaves
  // their count there too.
  raw("INSERT INTO dailySalesTable (day, sales) VALUES (9223372036854775807, 1);"
      "UPDATE hintsTable SET numHints = 9223372036854775807");
  auto s = open();
  EXPECT_EQ(s->getDay(), kMax);
  s->addNumberOfHints(3);
  EXPECT_EQ(s->getNumberOfHints(), kMax);
}

TEST_F(Store, FriendsWhoseIdCannotNameAFileAreLeftOut) {
  auto s = open();
  // Common file systems allow 255 bytes in a file name, so 300 digits are too many even though
  // each one is harmless.
  const std::string longId(300, '7');
  const std::string nested = std::string(40, '[') + "1" + std::string(40, ']');
  s->insertFriends(json::parse(R"([
      {"id":"1001","name":"Kept"},
      {"id":12,"name":"Numeric"},
      {"id":")" + longId + R"(","name":"Too long"},
      {"id":)" + nested + R"(,"name":"Nested"},
      {"id":{"a":1},"name":"Object"},
      {"id":"../../etc","name":"Path"},
      {"id":"","name":"Empty"},
      {"name":"No id"},
      {"id":"1002","name":["not","text"],"first_name":5}
  ])"));
  // Leaving out some entries does not spoil the import: the sign-in counts and the usable friends
  // are stored.
  EXPECT_TRUE(s->isFacebookLogin());
  EXPECT_EQ(column("SELECT id FROM friendsTable ORDER BY id"),
            (std::vector<std::string>{"1001", "1002", "12"}));
  // Only the id decides whether a friend is kept; a name that is no text becomes empty.
  EXPECT_EQ(s->getFriendData("1002")->name, "");
  EXPECT_EQ(s->getFriendData("1002")->firstName, "");
}

TEST_F(Store, OneCopyOfTheGameHoldsTheSave) {
  // Held by pointer so that the test can release it midway with reset().
  auto first = std::make_unique<SaveLock>(dir);
  EXPECT_EQ(first->state(), SaveLock::State::held);
  EXPECT_EQ(first->file(), dir / "data.db.lock");
  {
    // Both locks live in one process, so the lock has to conflict between two openings of the file
    // and not only between processes.
    SaveLock second(dir);
    EXPECT_EQ(second.state(), SaveLock::State::busy);
  }
  // The lock belongs to a folder, and this one does not exist yet, so taking the lock has to
  // create it.
  EXPECT_EQ(SaveLock(dir / "elsewhere").state(), SaveLock::State::held);  // another save is free
  first.reset();
  EXPECT_EQ(SaveLock(dir).state(), SaveLock::State::held);  // free again once the first copy ends
}

namespace {

// What a player's copy of the game sees of the lock when the lock file beside the save has the
// given mode and is not the player's to change: another user's file in the player's own folder.
// Root opens every file for writing, so as root the player is a child process turned into an
// unprivileged user; otherwise it is this process, its own file stripped of the mode's missing
// bits. `meanwhile` runs while the player's copy holds what it took.
struct PlayerSees {
  SaveLock::State state = SaveLock::State::unavailable;
  std::string log;
};

PlayerSees lockAsPlayer(const fs::path& dir, mode_t mode, const std::function<void()>& meanwhile = {}) {
  const fs::path file = dir / "data.db.lock";
  // O_CREAT without O_EXCL keeps a lock file that is already there, so a lock held on it by a
  // running copy still counts.
  const int made = ::open(file.c_str(), O_RDONLY | O_CREAT, 0600);
  if (made >= 0) ::close(made);
  ::chmod(file.c_str(), mode);
  PlayerSees seen;
  if (::geteuid() != 0) {
    // Capturing starts before the lock is taken, because the message to check is printed while it
    // is being taken.
    testsupport::StderrCapture capture;
    SaveLock lock(dir);
    seen.state = lock.state();
    if (meanwhile) meanwhile();
    for (const auto& line : capture.read()) seen.log += line + "\n";
    return seen;
  }
  constexpr uid_t kPlayer = 65534;
  // Only the folder changes hands. The lock file stays root's, so its mode for other users decides
  // what the player may do with it.
  if (::chown(dir.c_str(), kPlayer, kPlayer) != 0) ADD_FAILURE() << "cannot hand the folder over";
  // Three pipes: the child reports its lock state on the first, waits on the second until the
  // parent is done, and sends its error output through the third.
  int state[2], go[2], err[2];
  if (::pipe(state) != 0 || ::pipe(go) != 0 || ::pipe(err) != 0) {
    ADD_FAILURE() << "no pipes";
    return seen;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(state[0]);
    ::close(go[1]);
    ::close(err[0]);
    ::dup2(err[1], 2);
    // The group goes first, because after setuid the process no longer has the right to change it.
    if (::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0) ::_exit(3);
    SaveLock lock(dir);
    const char c = static_cast<char>(lock.state());
    if (::write(state[1], &c, 1) != 1) ::_exit(4);
    char wait;
    // Blocks until the parent closes its end, which keeps the lock held while `meanwhile` runs.
    // The child closed its own copy of the write end above; with that still open the read would
    // not end.
    while (::read(go[0], &wait, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(state[1]);
  ::close(go[0]);
  ::close(err[1]);
  char c = -1;
  // The parent has closed its copy of the write end, so a child that dies early makes this read
  // return 0 instead of waiting for ever.
  if (::read(state[0], &c, 1) == 1)
    seen.state = static_cast<SaveLock::State>(c);
  else
    ADD_FAILURE() << "the player's copy said nothing";
  if (meanwhile) meanwhile();
  ::close(go[1]);
  char buf[512];
  // Reads until the child has exited and its end is closed, so the log is complete before the
  // child is collected.
  for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) seen.log.append(buf, static_cast<size_t>(n));
  ::close(state[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit codes 3 and 4 tell the failures apart: the user could not be changed, or the state could
  // not be sent.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return seen;
}

TEST_F(Store, ALockFileThePlayerMayOnlyReadStillKeepsOneCopy) {
  const std::string lockFile = (dir / "data.db.lock").string();
  {
    SaveLock first(dir);  // a copy of the game already running
    ASSERT_EQ(first.state(), SaveLock::State::held);
    // Mode 0444 allows reading only, and yet the player's copy must notice the lock the first copy
    // holds.
    EXPECT_EQ(lockAsPlayer(dir, 0444).state, SaveLock::State::busy);
  }
  // The player's copy comes first: it holds the save, and a second copy is turned away.
  SaveLock::State second = SaveLock::State::unavailable;
  // The lambda runs while the player's copy still holds the lock, so a second one taken at that
  // moment has to find it busy.
  const PlayerSees first = lockAsPlayer(dir, 0444, [&] { second = SaveLock(dir).state(); });
  EXPECT_EQ(first.state, SaveLock::State::held);
  EXPECT_EQ(second, SaveLock::State::busy);
  // Falling back to a read-only opening is no problem worth a message, so the log stays empty.
  EXPECT_EQ(first.log, "");
  EXPECT_EQ(SaveLock(dir).state(), SaveLock::State::held);  // and let go when it ended

  // Only a lock file that cannot be opened at all lets the game start unchecked, and says so.
  const PlayerSees shut = lockAsPlayer(dir, 0000);
  // unavailable differs from busy: no other copy was seen, the check just could not be made, and
  // the log names the file.
  EXPECT_EQ(shut.state, SaveLock::State::unavailable);
  EXPECT_NE(shut.log.find("[saveLock] cannot open " + lockFile), std::string::npos) << shut.log;
}

}  // namespace
