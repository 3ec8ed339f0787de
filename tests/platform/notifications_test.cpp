/*
 * Exercises the notification schedule in two forms: one kept in a JSON file under the folders
 * root, and one driven by a script with a settable clock. The desktop tests point that root at a
 * fresh temporary directory, schedule through one service object and read back through another, so
 * the file is the state they share. The scripted test checks listener delivery and fire times
 * without waiting for real time to pass.
 */
#include "platform/services/notifications/Notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/folders/Folders.h"
#include "platform/util/Json.h"
#include "platform/util/TextFile.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {
class DesktopSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the X's in place, so the template has to be a writable array, not a pointer
    // to a literal.
    char tmpl[] = "/tmp/brindosa-notify-XXXXXX";
    root_ = mkdtemp(tmpl);
    Folders::setRoot(root_.string());
  }
  void TearDown() override {
    Folders::setRoot("");
    fs::remove_all(root_);
  }
  json::Value file() const {
    // A file that can't be loaded and text that doesn't decode both give a default Value, so the
    // tests compare one result without unpacking optionals.
    auto text = loadTextFile(DesktopNotifications::kFileName);
    return text ? json::decode(*text).value_or(json::Value()) : json::Value();
  }
  fs::path root_;
};

NotificationOptions reminder() {
  NotificationOptions o;
  o.alert = "Serve your Friends the best Pizza";
  o.sound = "alarm.caf";
  o.badge = 0;
  o.custom = {{"foo", "bar"}};
  return o;
}
}  // namespace

TEST_F(DesktopSchedule, ScheduledNotificationsCanBeReadBackAndCancelled) {
  DesktopNotifications service;
  std::string atId = service.scheduleAt({2026, 12, 28, 12, 30, 7}, reminder());
  std::string afterId = service.scheduleAfter(3600, reminder());
  ASSERT_FALSE(atId.empty());
  // Both calls pass equal options, so the ids must differ by more than content.
  ASSERT_NE(atId, afterId);

  // The file in the documents folder says exactly what is pending.
  json::Value saved = file();
  ASSERT_TRUE(saved.is_array());
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0]["fireTime"], "2026-12-28T12:30:07Z");
  EXPECT_EQ(saved[0]["alert"], "Serve your Friends the best Pizza");
  EXPECT_EQ(saved[0]["sound"], "alarm.caf");
  EXPECT_EQ(saved[0]["badge"], 0);
  EXPECT_EQ(saved[0]["custom"], (json::Value{{"foo", "bar"}}));
  EXPECT_EQ(saved[1]["delaySeconds"], 3600);

  // A later run sees the same schedule.
  DesktopNotifications nextRun;
  auto pending = nextRun.scheduled();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, atId);
  ASSERT_TRUE(pending[0].requestedAt.has_value());
  EXPECT_EQ(pending[0].requestedAt->minute, 30);
  EXPECT_EQ(pending[0].options.custom["foo"], "bar");
  EXPECT_EQ(pending[1].delaySeconds, 3600);
  // The delay was turned into an absolute time a moment earlier; if two seconds have passed the
  // difference is 3598, still within the tolerance of 5.
  EXPECT_NEAR(double(pending[1].fireTime - std::time(nullptr)), 3600.0, 5.0);

  nextRun.cancelAll();
  EXPECT_TRUE(nextRun.scheduled().empty());
  EXPECT_EQ(file(), json::Value::array());
  // Cancel and schedule again, as every start does: exactly one stays.
  nextRun.scheduleAt({2026, 12, 29, 12, 30, 0}, reminder());
  // The first object sees what the second one cancelled and wrote: two entries gone, one added. A
  // list cached in memory would still show two.
  EXPECT_EQ(service.scheduled().size(), 1u);
}

TEST_F(DesktopSchedule, InvalidMomentsAreRefusedAndADamagedFileIsStartedAfresh) {
  DesktopNotifications service;
  // One field is out of range in each: April 31, month 13, February 29 in a common year, hour 24,
  // minute 60.
  UtcDateTime invalid[] = {{2026, 4, 31, 12, 30, 0},
                           {2026, 13, 1, 0, 0, 0},
                           {2026, 2, 29, 0, 0, 0},
                           {2026, 1, 1, 24, 0, 0},
                           {2026, 1, 1, 12, 60, 0}};
  for (const auto& when : invalid)
    EXPECT_EQ(service.scheduleAt(when, reminder()), "") << when.month << "/" << when.day;
  EXPECT_TRUE(service.scheduled().empty());
  EXPECT_FALSE(service.scheduleAt({2028, 2, 29, 23, 59, 59}, reminder()).empty());  // a leap day is fine

  ASSERT_TRUE(saveTextFile(DesktopNotifications::kFileName, "{half a file"));
  // Text that does not parse reads as an empty schedule, although a valid entry was stored just
  // before.
  EXPECT_TRUE(service.scheduled().empty());
  // A record with a field of the wrong type is skipped; the good one next to it stays.
  ASSERT_TRUE(saveTextFile(DesktopNotifications::kFileName,
                           R"([{"id":"a","fireTimeSeconds":5,"alert":7},{"id":"b","fireTimeSeconds":6}])"));
  // Record "a" has a number as its alert and is dropped. Record "b" has no alert at all, which is
  // accepted.
  ASSERT_EQ(service.scheduled().size(), 1u);
  EXPECT_EQ(service.scheduled()[0].id, "b");
  service.cancelAll();
  EXPECT_FALSE(service.scheduleAfter(60, reminder()).empty());
  EXPECT_EQ(service.scheduled().size(), 1u);
}

TEST(ScriptedNotifications, SendsRegistrationTokensToListeners) {
  ScriptedNotifications service;
  std::vector<std::string> tokens;
  int stays = service.addListener([&](const NotificationEvent& e) {
    if (e.type == "remoteRegistration") tokens.push_back(e.token);
  });
  int leaves =
      service.addListener([&](const NotificationEvent&) { tokens.push_back("removed listener ran"); });
  service.removeListener(leaves);
  service.sendRemoteRegistration("a1b2c3");
  service.sendRemote("hello");
  // The second message is not a registration, so the remaining listener ignores it, and the
  // removed one would have added its own text here.
  EXPECT_EQ(tokens, (std::vector<std::string>{"a1b2c3"}));
  service.removeListener(stays);

  service.setNow(1000);
  service.scheduleAfter(90, reminder());
  ASSERT_EQ(service.scheduled().size(), 1u);
  // Fire time is the set clock plus the delay: 1000 + 90 = 1090.
  EXPECT_EQ(service.scheduled()[0].fireTime, 1090);
  service.cancelAll();
  EXPECT_TRUE(service.scheduled().empty());
  EXPECT_EQ(service.cancelAllCalls(), 1);
}
