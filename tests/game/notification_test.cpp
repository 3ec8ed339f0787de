/*
 * Checks what a game start leaves with the notification service: a local reminder for the next
 * 12:30 and, once a device token arrives, a registration posted to a push server. The fixture pins
 * the process to one time zone and installs a scripted service, so calendar arithmetic and
 * scheduling repeat exactly. A test feeds in a start moment, through fireTime or the replaceable
 * clock, and reads back what the service recorded; the push tests use a local server and pump
 * frames until a request comes. Zone, clock, service and push host are shared by the whole
 * process, so they are put back afterwards.
 */
#include "core/Notification.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "config/content.h"
#include "config/global.h"
#include "config/keys.h"
#include "platform/services/notifications/Notifications.h"
#include "platform/testing/Harness.h"
#include "platform/util/Json.h"
#include "support/LocalServer.h"

namespace {

// Central European time: standard offset +1 h, summer time from the last Sunday of March.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

// Takes the date as written, so 27 December 2026 becomes tm_year 126 and tm_mon 11. The result
// depends on the TZ set in SetUp.
std::time_t localMoment(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value lets mktime work out whether summer time is in force on that date; zero would
  // claim standard time and shift summer moments by an hour.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// The reverse of localMoment: splits a moment into calendar fields in the same zone, writing to
// its own struct instead of the C library's shared one.
std::tm local(std::time_t t) {
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied into a string before setenv runs, since that call may invalidate the pointer from
    // getenv. An empty optional records that TZ was not set at all, which differs from an empty
    // value.
    oldZone_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", kZone, 1);
    // Makes the C library read TZ again; localtime_r need not do so by itself.
    tzset();
    // The test keeps its own reference, so it can read the scheduled reminders and play remote
    // events into the game.
    service_ = std::make_shared<platform::ScriptedNotifications>();
    platform::installNotifications(service_);
  }
  void TearDown() override {
    platform::installNotifications(nullptr);
    // A test may have left a clock that returns one fixed moment, which would freeze the time for
    // whatever runs next in this process.
    Notification::clock() = [] { return std::time(nullptr); };
    if (oldZone_) {
      setenv("TZ", oldZone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> oldZone_;
  std::shared_ptr<platform::ScriptedNotifications> service_;
};

// A start before 12:30 fires the same day, but 12:30:42 itself already moves on to the next day.
// The last case crosses the change to summer time: from 13:00 to 12:30 the next day is 22.5 real
// hours, so stepping by fixed 24-hour days would land an hour off.
TEST_F(NotificationTest, FiresAtTheNext1230WithTheSecondsOfTheStart) {
  struct Case {
    int month, day, hour, minute;
    int fireYear, fireMonth, fireDay;
  };
  const Case cases[] = {
      {12, 27, 9, 0, 2026, 12, 27},   {12, 27, 12, 29, 2026, 12, 27}, {12, 27, 12, 30, 2026, 12, 28},
      {12, 27, 13, 10, 2026, 12, 28}, {12, 27, 23, 59, 2026, 12, 28}, {12, 31, 23, 59, 2027, 1, 1},
      {3, 28, 13, 0, 2026, 3, 29},  // the night summer time starts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                 std::to_string(c.minute));
    const std::time_t now = localMoment(2026, c.month, c.day, c.hour, c.minute, 42);
    const std::tm fire = local(Notification::fireTime(now));
    EXPECT_EQ(fire.tm_year + 1900, c.fireYear);
    EXPECT_EQ(fire.tm_mon + 1, c.fireMonth);
    EXPECT_EQ(fire.tm_mday, c.fireDay);
    EXPECT_EQ(fire.tm_hour, 12);
    EXPECT_EQ(fire.tm_min, 30);
    EXPECT_EQ(fire.tm_sec, 42);
  }
}

// Two objects stand for two starts in a row, and one pending reminder must remain. From 12:29:10
// the next firing is 12:30:10, which the Android device receives as a delay of 60 seconds and the
// iPhone as an absolute time in UTC.
TEST_F(NotificationTest, EachStartLeavesOneEnglishReminder) {
  struct Case {
    const char* device;
    bool afterDelay;
  };
  const Case cases[] = {{"android-1280x720", true}, {"iphone5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    platform::testing::Harness h(c.device, config::contentFor);
    loadGlobal();
    language.reset();  // start-up chooses the language only afterwards
    const std::time_t now = localMoment(2026, 12, 27, 12, 29, 10);
    Notification::clock() = [now] { return now; };

    Notification first;
    first.registerNotification();
    Notification second;
    second.registerNotification();

    const auto pending = service_->scheduled();
    ASSERT_EQ(pending.size(), 1u);
    const auto& n = pending.front();
    EXPECT_EQ(n.options.alert, "Serve your Friends the best Pizza");
    EXPECT_EQ(n.options.sound, "alarm.caf");
    EXPECT_EQ(n.options.badge, 0);
    EXPECT_EQ(n.options.custom, (platform::json::Value{{"foo", "bar"}}));
    if (c.afterDelay) {
      ASSERT_TRUE(n.delaySeconds.has_value());
      EXPECT_EQ(*n.delaySeconds, 60);
    } else {
      ASSERT_TRUE(n.requestedAt.has_value());
      // 12:30:10 in the winter is 11:30:10 UTC.
      const auto& at = *n.requestedAt;
      EXPECT_EQ((std::vector<int>{at.year, at.month, at.day, at.hour, at.minute, at.second}),
                (std::vector<int>{2026, 12, 27, 11, 30, 10}));
    }
    // A fresh service for the next device, or the reminder left by this one would be counted
    // again.
    service_ = std::make_shared<platform::ScriptedNotifications>();
    platform::installNotifications(service_);
  }
}

// The token reaches the game only after registerNotification has run, as on a device. The captured
// request doubles as the arrival flag for the frame pump.
TEST_F(NotificationTest, RegistersEachDeviceTokenWithThePushService) {
  testsupport::LocalServer server;
  std::optional<httplib::Request> got;
  server.server.Post("/json/1.1/registerDevice", [&](const httplib::Request& req, httplib::Response& res) {
    got = req;
    res.status = 500;  // the answer is ignored
  });
  server.start();

  platform::testing::Harness h("iphone5", config::contentFor);
  loadGlobal();
  const std::string savedHost = config::services().pushService;
  config::services().pushService = server.url("");
  config::editableKeys().PUSHWOOSH["iPhone OS"] = "A1B2C-3D4E5";

  Notification n;
  n.registerNotification();
  service_->sendRemoteRegistration("device-token-42");
  const bool arrived = testsupport::pumpFramesUntil([&] { return got.has_value(); });
  // Restored before the assertion, because a failing ASSERT_TRUE leaves the test at once and would
  // keep the local address in the shared configuration.
  config::services().pushService = savedHost;
  ASSERT_TRUE(arrived);

  EXPECT_EQ(got->get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(got->get_header_value("Accept-Language"), "en-US");
  const auto body = platform::json::decode(got->body);
  ASSERT_TRUE(body.has_value());
  // The timezone is in seconds: 3600 is the one-hour standard offset of kZone.
  const platform::json::Value expected = {{"request",
                                           {{"application", "A1B2C-3D4E5"},
                                            {"device_id", "device-token-42"},
                                            {"language", "en"},
                                            {"hw_id", platform::currentDevice().deviceId},
                                            {"timezone", 3600},
                                            {"device_type", 1}}}};
  EXPECT_EQ(*body, expected);

  // A remote notification while the game runs does nothing.
  got.reset();
  service_->sendRemote("hello");
  // Waiting for something that must not happen needs a bound; the pump stops earlier if a request
  // does arrive.
  testsupport::pumpFramesUntil([&] { return got.has_value(); }, 100);
  EXPECT_FALSE(got.has_value());
  loadGlobal();  // puts the keys back
}

// The push code is looked up by platform name, so a device whose platform has no entry must drop
// the token without contacting the server.
TEST_F(NotificationTest, NoPushCodeMeansNoRequest) {
  testsupport::LocalServer server;
  int requests = 0;
  server.server.Post("/json/1.1/registerDevice",
                     [&](const httplib::Request&, httplib::Response&) { ++requests; });
  server.start();
  platform::testing::Harness h("android-1280x720", config::contentFor);  // only "iPhone OS" has a code
  loadGlobal();
  const std::string savedHost = config::services().pushService;
  config::services().pushService = server.url("");
  Notification n;
  n.registerNotification();
  service_->sendRemoteRegistration("device-token-42");
  testsupport::pumpFramesUntil([&] { return requests > 0; }, 200);
  config::services().pushService = savedHost;
  EXPECT_EQ(requests, 0);
}

}  // namespace
