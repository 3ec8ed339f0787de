/*
 * Schedules the daily reminder and forwards push tokens to the push service. One registration call
 * replaces the scheduled reminder and installs a listener; each non-empty token that arrives later
 * leads to a request, provided the platform key has an application code.
 */
#include "core/Notification.h"

#include "config/keys.h"
#include "core/i18n.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"
#include "platform/services/notifications/Notifications.h"
#include "platform/system/DeviceProfile.h"
#include "platform/util/Json.h"

// Returns a reference, so assigning to it replaces the clock for every later registration.
std::function<std::time_t()>& Notification::clock() {
  static std::function<std::time_t()> c = [] { return std::time(nullptr); };
  return c;
}

// The listener holds a pointer to this object and must not outlive it.
Notification::~Notification() {
  if (listenerId_) platform::notifications().removeListener(listenerId_);
}

std::time_t Notification::fireTime(std::time_t now) {
  const auto& at = config::keys().notifyTime;
  std::tm local{};
  localtime_r(&now, &local);
  // The reminder minute itself no longer counts as before: with 12:30 set, a start at 12:29:40
  // fires today at 12:30:40, but one at 12:30:00 fires tomorrow, never with a zero delay.
  const bool beforeReminder = local.tm_hour < at.hour || (local.tm_hour == at.hour && local.tm_min < at.min);
  std::tm fire = local;
  fire.tm_hour = at.hour;
  fire.tm_min = at.min;
  if (!beforeReminder) fire.tm_mday += 1;  // mktime rolls the month and the year over
  fire.tm_isdst = -1;                      // the fire day may be on the other side of a clock change
  return std::mktime(&fire);
}

long Notification::standardOffsetSeconds() {
  // Loads the zone data that fills the timezone variable; for a zone nine hours east that variable
  // is -32400, so the result is 32400.
  tzset();
  return -timezone;  // glibc keeps the standard offset in seconds west of UTC
}

nlohmann::json Notification::registrationBody(const std::string& applicationCode, const std::string& token,
                                              const std::string& hardwareId) {
  return {{"request",
           {{"application", applicationCode},
            {"device_id", token},
            {"language", "en"},
            {"hw_id", hardwareId},
            {"timezone", standardOffsetSeconds()},
            {"device_type", 1}}}};
}

void Notification::registerNotification() {
  platform::NotificationOptions reminder;
  reminder.alert = i18n("servepizza");  // before the language is chosen: the English text
  reminder.sound = "alarm.caf";
  reminder.badge = 0;
  reminder.custom = {{"foo", "bar"}};

  auto& service = platform::notifications();
  // Without this, every start of the game would add another reminder.
  service.cancelAll();

  const std::time_t now = clock()();
  const std::time_t fire = fireTime(now);
  if (platform::currentDevice().platformName == "Android") {
    service.scheduleAfter(static_cast<int64_t>(fire - now), reminder);
  } else {
    // The calendar fields are passed in UTC, with the year counted from 1900 and the month from 0
    // corrected: 12:30 in a zone nine hours east goes out as 3:30.
    std::tm utc{};
    gmtime_r(&fire, &utc);
    service.scheduleAt({utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec},
                       reminder);
  }

  // Drops the listener of an earlier call, which would otherwise send each token twice. An id of 0
  // means none is installed.
  if (listenerId_) service.removeListener(listenerId_);
  listenerId_ = service.addListener([this](const platform::NotificationEvent& event) {
    if (event.type == "remoteRegistration" && !event.token.empty()) sendRegistration(event.token);
  });
}

void Notification::sendRegistration(const std::string& token) {
  const auto& keys = config::keys();
  const std::string* code = config::lookup(keys.PUSHWOOSH, keys.platform);
  // A missing row and an empty code both end here, before any request is made.
  if (!code || code->empty()) {
    platform::logMessage(platform::LogCategory::Net,
                         "push registration: no application code for %s; not registered",
                         keys.platform.c_str());
    return;
  }
  platform::network::Params params;
  params.headers = {{"Content-Type", "application/json"}, {"Accept-Language", "en-US"}};
  params.maxBytes = 16 * 1024;  // the answer is not read
  params.body = platform::json::encode(registrationBody(*code, token, platform::currentDevice().deviceId));
  // The answer, and any failure, change nothing in the game.
  platform::network::request(
      config::services().pushService + "/json/1.1/registerDevice", "POST",
      [](const platform::network::Event&) {}, params);
}
