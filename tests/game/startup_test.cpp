/*
 * Runs startup::run() inside a test harness and checks what a start settles: its date, the start
 * counter, the language and edition steps, the alert for a save that cannot be written, and a
 * fixed seed and save folder. The fixture registers a probe scene as the daily reward, so tests
 * can tell whether and when the first scene opens. Where the date matters, a test prepares the
 * last run and the time service's address before the start, pumps frames until the date appears in
 * the shared state, and then advances time to the scene. The address, edition and language are
 * globals, which the fixture puts back after each test.
 */
#include "startup.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "commonFunctions.h"
#include "config/content.h"
#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "platform/core/Clock.h"
#include "platform/display/Text.h"
#include "platform/native/Alert.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/notifications/Notifications.h"
#include "platform/testing/Harness.h"
#include "platform/util/Random.h"
#include "support/LocalServer.h"

namespace {

using commonFunctions::DateTimeRecord;

// Stands in for the first scene so that the test sees when, and whether, it opens.
struct FirstSceneProbe : platform::Scene {
  // Static because the scene manager creates the instance and the test never holds it. The values
  // outlive a scene, so entries has to be zeroed before each count.
  static inline int entries = 0;
  static inline uint64_t enteredAt = 0;
  void enter(const platform::ValueMap&) override {
    ++entries;
    enteredAt = platform::Clock::now();
  }
};

// Relies on mktime to normalise the fields: for 1 March 2031 the day becomes 0, which mktime turns
// into 28 February. The first of January goes back to 31 December of the year before in the same
// way.
DateRecord dayBefore(const DateTimeRecord& d) {
  std::tm t{};
  t.tm_year = d.year - 1900;
  t.tm_mon = d.month - 1;
  t.tm_mday = d.day - 1;
  // Noon leaves room for a daylight saving shift of an hour, which near midnight could move the
  // result to another date.
  t.tm_hour = 12;
  std::mktime(&t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SceneManager::registerScene("dailyRewards", [] { return std::make_unique<FirstSceneProbe>(); });
    FirstSceneProbe::entries = 0;
    // The address lives in the global configuration, so it is kept here and restored in TearDown;
    // otherwise later tests would ask a server that is gone.
    savedTimeService_ = config::services().timeService;
    notifications_ = std::make_shared<platform::ScriptedNotifications>();
    platform::installNotifications(notifications_);
  }
  void TearDown() override {
    config::services().timeService = savedTimeService_;
    platform::installNotifications(nullptr);
    // EditionSteps changes both the edition and the language, and the harness does not own them,
    // so they are put back here.
    setEdition(BRINDOSA_EDITION);
    language.reset();
  }

  // A store in the harness's documents folder whose last run was on `lastRun` (none: a first run).
  void prepareStore(platform::testing::Harness& h, std::optional<DateRecord> lastRun) {
    // Returning without creating a store leaves the documents folder with no save, which is what
    // makes the start a first run.
    if (!lastRun) return;
    // A local store, so it is destroyed before startup::run() opens its own on the same folder.
    dbManager store(h.documentsDir());
    store.setLastRun(*lastRun);
  }

  // Null until the start has settled its date. The returned pointer is kept alive only by the
  // shared state, so read it at once and do not hold it across another start.
  const DateTimeRecord* currentDt() {
    auto dt = platform::sceneManager().state().object<DateTimeRecord>("currentDt");
    return dt.get();
  }

  std::string savedTimeService_;
  std::shared_ptr<platform::ScriptedNotifications> notifications_;
};

TEST_F(StartupTest, TheDateOfThisStart) {
  testsupport::LocalServer server;
  int asked = 0;
  server.server.Get("/date", [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    res.set_content(R"({"year":2031,"month":5,"day":6,"hour":7})", "application/json");
  });
  // This answer and the next carry a well-formed date on purpose: a start that ignored the status
  // code would take 2031 and fail the case.
  server.server.Get("/missing", [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    res.status = 404;
    res.set_content(R"({"year":2031,"month":5,"day":6})", "application/json");
  });
  server.server.Get("/busy", [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    res.status = 503;
    res.set_content(R"({"year":2031,"month":5,"day":6})", "application/json");
  });
  server.server.Get("/page", [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    res.set_content("<html>It is Tuesday</html>", "text/html");
  });
  server.start();
  std::string refused;
  {
    // Started only to obtain a port that was really in use. The server is destroyed at the end of
    // this block, so nothing listens at the kept address and connections to it are refused.
    testsupport::LocalServer gone;
    gone.start();
    refused = gone.url("/date");
  }

  const DateTimeRecord today = commonFunctions::localDate();
  const DateRecord todayRecord{today.year, today.month, today.day};
  const DateRecord tomorrow = [&] {
    std::tm t{};
    // Day + 1 may run past the month; mktime then carries it over, so 31 December gives 1 January
    // of the next year.
    t.tm_year = today.year - 1900, t.tm_mon = today.month - 1, t.tm_mday = today.day + 1, t.tm_hour = 12;
    std::mktime(&t);
    return DateRecord{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
  }();
  const DateRecord served{2031, 5, 6};

  struct Case {
    const char* name;
    std::optional<DateRecord> lastRun;
    std::string address;
    bool asks;
    DateRecord date;
  };
  // The service is asked only if there is a last run and it is not today, whether earlier or
  // later. Every failed answer falls back to the local date. The refused case expects no request
  // because no handler is there to count one.
  const Case cases[] = {
      {"first run", std::nullopt, server.url("/date"), false, todayRecord},
      {"run today", todayRecord, server.url("/date"), false, todayRecord},
      {"another day, 200", dayBefore(today), server.url("/date"), true, served},
      {"a later day, 200", tomorrow, server.url("/date"), true, served},
      {"another day, 404", dayBefore(today), server.url("/missing"), true, todayRecord},
      {"another day, 503", dayBefore(today), server.url("/busy"), true, todayRecord},
      {"another day, refused", dayBefore(today), refused, false, todayRecord},
      {"another day, no JSON", dayBefore(today), server.url("/page"), true, todayRecord},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, so no save, scene or shared state carries over from the case
    // before.
    platform::testing::Harness h("android-1280x720", config::contentFor);
    prepareStore(h, c.lastRun);
    config::services().timeService = c.address;
    FirstSceneProbe::entries = 0;
    asked = 0;

    startup::run();
    // The start counter is raised on every start, before any answer.
    ASSERT_TRUE(startup::store());
    // Stays 1 in each case: the harness is new, and preparing the last run does not count as a
    // start.
    EXPECT_EQ(startup::store()->getAppRunCount(), 1);
    EXPECT_EQ(platform::sceneManager().state().object<dbManager>("dbManager"), startup::store());
    EXPECT_NE(platform::sceneManager().state().object<facebookUtil>("fbUtil"), nullptr);

    ASSERT_TRUE(testsupport::pumpFramesUntil([&] { return currentDt() != nullptr; }, 10000));
    // Virtual time at which the date was first seen, the base for timing the first scene below.
    const uint64_t dateAt = h.now();
    EXPECT_EQ(currentDt()->year, c.date.year);
    EXPECT_EQ(currentDt()->month, c.date.month);
    EXPECT_EQ(currentDt()->day, c.date.day);
    EXPECT_EQ(asked, c.asks ? 1 : 0);

    // Then the first scene, faded in over 400 ms.
    h.advance(200);
    EXPECT_EQ(FirstSceneProbe::entries, 0);
    h.advance(300);
    EXPECT_EQ(FirstSceneProbe::entries, 1);
    // The two counts place the entry between 200 and 500 ms after the date; this narrows it to no
    // earlier than 400 ms.
    EXPECT_GE(FirstSceneProbe::enteredAt - dateAt, 400u);
    EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "dailyRewards");
  }
}

TEST_F(StartupTest, TheStartCounterRisesEveryStartAndTheFirstSceneWaitsForTheAnswer) {
  testsupport::LocalServer server;
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  server.server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    // Runs on the server's thread and holds the answer until the test releases it. The five-second
    // limit keeps a failed test from leaving the server waiting for good.
    std::unique_lock<std::mutex> lock(m);
    cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
    res.set_content(R"({"year":2031,"month":5,"day":6})", "application/json");
  });
  server.start();
  config::services().timeService = server.url("/");

  platform::testing::Harness h("android-1280x720", config::contentFor);
  // Neither of these starts asks the service, as the store has no last run yet. Both still raise
  // the counter, and they leave a date and a scene behind.
  startup::run();
  startup::run();
  EXPECT_EQ(startup::store()->getAppRunCount(), 2);
  // Moves the last run to yesterday, so the third start has to ask and is caught by the held
  // answer.
  startup::store()->setLastRun(dayBefore(commonFunctions::localDate()));

  startup::run();
  EXPECT_EQ(startup::store()->getAppRunCount(), 3);
  h.advance(1000);
  // The earlier starts had set a date, so this also checks that a new start removes the old one
  // instead of leaving it to be read.
  EXPECT_EQ(currentDt(), nullptr) << "no date and no scene while the time service has not answered";
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "dailyRewards");  // from the earlier runs
  {
    // The flag is set under the mutex the handler waits on, so the wake-up cannot slip in between
    // its check and its wait.
    std::lock_guard<std::mutex> lock(m);
    release = true;
  }
  cv.notify_all();
  ASSERT_TRUE(testsupport::pumpFramesUntil([&] { return currentDt() != nullptr; }, 10000));
  EXPECT_EQ(currentDt()->year, 2031);
}

// A time service that takes the connection and then never says a word: the kernel completes the
// handshake on the listening socket, nobody ever reads or answers.
class SilentTimeService {
 public:
  SilentTimeService() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves the port at 0, which lets the kernel pick a free one; getsockname below reads
    // back which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The calls run from left to right and the first failure returns with port_ still 0, which the
    // test asserts against. A socket that was opened is still closed by the destructor.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    port_ = ntohs(addr.sin_port);
  }
  ~SilentTimeService() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Start-up on another day than the last run waits for the time service; a silent one must not
// keep the first scene out for long, and the date is then the local one.
TEST_F(StartupTest, ASilentTimeServiceHoldsTheFirstSceneForAFewSecondsAtMost) {
  SilentTimeService silent;
  ASSERT_GT(silent.port(), 0);
  config::services().timeService = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
  platform::testing::Harness h("android-1280x720", config::contentFor);
  const DateTimeRecord today = commonFunctions::localDate();
  // A last run of yesterday makes the start ask the service; a first run would take the local date
  // at once and wait for nothing.
  prepareStore(h, dayBefore(today));

  // Measured in real time, because the wait is on a real socket and virtual time would not show
  // how long a player sits there.
  const auto started = std::chrono::steady_clock::now();
  startup::run();
  // The allowance is well above the 5500 ms checked below, so a start that waits somewhat too long
  // fails with its measured time and not just as a timeout.
  ASSERT_TRUE(testsupport::pumpFramesUntil([&] { return currentDt() != nullptr; }, 20000));
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::printf("start-up waited %lld ms for a silent time service\n", static_cast<long long>(waited.count()));
  EXPECT_LE(waited.count(), 5500);
  EXPECT_EQ(currentDt()->year, today.year);
  EXPECT_EQ(currentDt()->month, today.month);
  EXPECT_EQ(currentDt()->day, today.day);
  // Long enough for the 400 ms fade, so the scene must have been entered by now, and once only.
  h.advance(500);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "dailyRewards");
  EXPECT_EQ(FirstSceneProbe::entries, 1);
}

// A save the game may not write is kept as it is, and the player is told once, in their language.
TEST_F(StartupTest, ASaveThatCannotBeWrittenIsToldOnceWithANativeAlert) {
  for (const char* lang : {"en", "ja"}) {
    SCOPED_TRACE(lang);
    platform::testing::Harness h("android-1280x720", config::contentFor);  // the saved language holds here
    {
      // The block closes this store before the journal's name is taken below, so the cash and the
      // language are already written and can be read back by the start.
      dbManager store(h.documentsDir());
      store.saveTotalCash(4321);
      store.setUserLanguage(lang);
    }
    // SQLite names its write-ahead journal after the database with -wal added. A directory under
    // that name cannot be opened as a file, which makes the save unwritable whatever user runs the
    // test.
    std::filesystem::create_directories(h.documentsDir() + "/data.db-wal");  // a journal it may not open
    startup::run();
    h.advance(1000);
    EXPECT_EQ(platform::shownAlertCount(), 1);
    auto message = std::dynamic_pointer_cast<platform::Text>(h.stage().find("alertMessage"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), i18n("cannotsave"));
    EXPECT_EQ(*language, lang);
    EXPECT_EQ(startup::store()->getTotalCash(), 4321);
    // Three more changes to the save after the alert: the count below must stay at 1, so further
    // writes do not tell the player again.
    for (int i = 0; i < 3; ++i) startup::store()->addCash(10);
    h.advance(1000);
    EXPECT_EQ(platform::shownAlertCount(), 1);
    std::filesystem::create_directories("screenshots");
    h.screenshot(std::string("screenshots/cannot-save-") + lang + ".png");
    // The alert count is shared by the whole process; without this the second language would start
    // from 1 and its first check would see 2.
    platform::resetAlerts();
  }
}

TEST_F(StartupTest, EditionSteps) {
  struct Case {
    const char* edition;
    const char* language;
    bool adsRemoved;
  };
  const Case cases[] = {{"standard", "en_US", false}, {"japan", "ja", false}, {"kindle", "en_US", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    // The edition has to be set before the harness and the start, and the language emptied, so
    // that the value checked below is this start's own choice and not the previous case's.
    setEdition(c.edition);
    language.reset();
    platform::testing::Harness h("android-1280x720", config::contentFor);
    // A fresh recorder for each case, so that the single notification expected below is the one
    // scheduled by this start.
    notifications_ = std::make_shared<platform::ScriptedNotifications>();
    platform::installNotifications(notifications_);
    startup::run();
    ASSERT_TRUE(language.has_value());
    EXPECT_EQ(*language, c.language);
    EXPECT_EQ(startup::store()->isAdRemoved(), c.adsRemoved);
    ASSERT_EQ(notifications_->scheduled().size(), 1u);
    EXPECT_EQ(notifications_->scheduled().front().options.alert, "Serve your Friends the best Pizza");
  }
}

// A replayed start (the play bot's) fixes the random numbers and where the game is saved; the
// rest of the start is the ordinary one.
TEST_F(StartupTest, AStartCanFixItsSeedAndItsSaveFolder) {
  platform::testing::Harness h("android-1280x720", config::contentFor);
  // Placed under the caches folder, away from the documents folder where a save normally goes, so
  // the checks below can tell which of the two was used.
  const std::filesystem::path folder = std::filesystem::path(h.cachesDir()) / "replayed";
  std::filesystem::create_directories(folder);
  // Starts the game and draws at once, with no frames run in between, so only the start itself can
  // have used random numbers before these eight.
  auto draws = [](uint64_t seed, const std::filesystem::path& where) {
    startup::Options o;
    o.seed = seed;
    o.storeFolder = where;
    startup::run(o);
    std::vector<int64_t> out;
    for (int i = 0; i < 8; ++i) out.push_back(platform::Random::integer(1, 1000000));
    return out;
  };
  const auto first = draws(42, folder);
  EXPECT_EQ(startup::store()->path(), folder / "data.db");
  EXPECT_TRUE(std::filesystem::exists(folder / "data.db"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(h.documentsDir()) / "data.db"));
  EXPECT_EQ(startup::store()->getAppRunCount(), 1);
  // The second start finds an existing save, unlike the first, and must still give the same eight
  // numbers: the sequence depends on the seed and not on what is stored.
  EXPECT_EQ(draws(42, folder), first);
  EXPECT_EQ(startup::store()->getAppRunCount(), 2) << "the same save, started again";
  // Same folder, other seed, so only the seed can account for the difference. Eight draws from a
  // million values make a match by chance practically impossible.
  EXPECT_NE(draws(43, folder), first);
}

}  // namespace
