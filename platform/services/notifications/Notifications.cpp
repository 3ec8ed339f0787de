/*
 * Schedules notifications in one of two stores and passes events to listeners. The desktop service
 * keeps its schedule in a JSON file, read in full for each query and rewritten for each change, so
 * it outlasts the run. The scripted service keeps its list in memory and lets a test send remote
 * events through emit(). Both turn a calendar date into UTC seconds with utcSeconds() and refuse
 * an impossible one with an empty id.
 */
#include "platform/services/notifications/Notifications.h"

#include <chrono>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/util/TextFile.h"

namespace platform {
namespace {

int64_t nowUtcSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The fireTime text is for people reading the file; fromJson takes the time from fireTimeSeconds.
// The delay and the requested date are written only when set, so reading back can tell which way
// the notification was scheduled.
json::Value toJson(const ScheduledNotification& n) {
  json::Value v = {{"id", n.id},
                   {"fireTime", formatUtc(n.fireTime)},
                   {"fireTimeSeconds", n.fireTime},
                   {"alert", n.options.alert},
                   {"sound", n.options.sound},
                   {"badge", n.options.badge},
                   {"custom", n.options.custom}};
  if (n.delaySeconds) v["delaySeconds"] = *n.delaySeconds;
  if (n.requestedAt) {
    const UtcDateTime& t = *n.requestedAt;
    v["at"] = {{"year", t.year}, {"month", t.month},   {"day", t.day},
               {"hour", t.hour}, {"minute", t.minute}, {"second", t.second}};
  }
  return v;
}

// A record the file holds with a wrong type in it is skipped, never thrown out of.
std::optional<ScheduledNotification> fromJson(const json::Value& v) try {
  // The id and the time in seconds are required; the other fields have defaults.
  if (!v.is_object() || !v.contains("id") || !v["id"].is_string() || !v.contains("fireTimeSeconds") ||
      !v["fireTimeSeconds"].is_number_integer())
    return std::nullopt;
  ScheduledNotification n;
  n.id = v["id"];
  n.fireTime = v["fireTimeSeconds"];
  // value() uses the default for a missing key but throws when the key holds an incompatible type.
  // A "badge" of "3" as text therefore drops the whole record through the catch below.
  n.options.alert = v.value("alert", "");
  n.options.sound = v.value("sound", "");
  n.options.badge = v.value("badge", 0);
  n.options.custom = v.value("custom", json::Value::object());
  // A delay of the wrong type is left unset and the record is kept, unlike the fields above.
  if (v.contains("delaySeconds") && v["delaySeconds"].is_number_integer()) n.delaySeconds = v["delaySeconds"];
  if (v.contains("at") && v["at"].is_object()) {
    const auto& a = v["at"];
    n.requestedAt = UtcDateTime{a.value("year", 1970), a.value("month", 1),  a.value("day", 1),
                                a.value("hour", 0),    a.value("minute", 0), a.value("second", 0)};
  }
  return n;
} catch (const json::Value::exception&) {
  return std::nullopt;
}

std::vector<ScheduledNotification> readSchedule() {
  std::vector<ScheduledNotification> list;
  // No file means that nothing was scheduled yet, so this case is not logged.
  auto text = loadTextFile(DesktopNotifications::kFileName);
  if (!text) return list;
  auto v = json::decode(*text);
  if (!v || !v->is_array()) {
    logMessage(LogCategory::System, "notifications: the schedule file is damaged; starting an empty one");
    return list;
  }
  for (const auto& item : *v)
    if (auto n = fromJson(item)) list.push_back(std::move(*n));
  return list;
}

void writeSchedule(const std::vector<ScheduledNotification>& list) {
  json::Value v = json::Value::array();
  for (const auto& n : list) v.push_back(toJson(n));
  // The replace handler turns invalid UTF-8 in an alert or sound into a replacement character; by
  // default dump would throw.
  if (!saveTextFile(DesktopNotifications::kFileName,
                    v.dump(2, ' ', false, json::Value::error_handler_t::replace)))
    logMessage(LogCategory::System, "notifications: could not save the schedule");
}

// Joins the clock in milliseconds with a counter. add() passes the list's size plus one, so two
// notifications added within one millisecond still get different ids as the list grows.
std::string newId(int counter) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  return "n" + std::to_string(ms) + "-" + std::to_string(counter);
}

std::shared_ptr<Notifications>& installed() {
  static std::shared_ptr<Notifications> s;
  return s;
}
}  // namespace

std::optional<int64_t> utcSeconds(const UtcDateTime& t) {
  // Rejects values outside the general ranges, as timegm would quietly carry them over. A day up
  // to 31 passes for each month here; the test after timegm catches the short months.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59)
    return std::nullopt;
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 5 March 2024 becomes 124, 2 and 5.
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // Reads the fields as UTC whatever the device's time zone, and rewrites tm in normal form. 29
  // February 2023 comes back as month 2, day 1, which no longer matches the input.
  time_t s = timegm(&tm);
  // timegm rolls 31 April over into 1 May; such a date is not one.
  if (tm.tm_mday != t.day || tm.tm_mon != t.month - 1) return std::nullopt;
  return int64_t(s);
}

// Gives ISO 8601 text in UTC: 0 becomes "1970-01-01T00:00:00Z".
std::string formatUtc(int64_t seconds) {
  time_t s = time_t(seconds);
  std::tm tm{};
  gmtime_r(&s, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// Returns the id for removeListener. The counter only goes up here, so a removed listener's id is
// not given to a later one.
int Notifications::addListener(Listener listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void Notifications::removeListener(int id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->id == id) {
      // erase makes the iterator invalid, so the loop must end here. An unknown id changes
      // nothing.
      listeners_.erase(it);
      return;
    }
}

void Notifications::emit(const NotificationEvent& event) {
  // A listener removed during the event therefore still receives it, and one added during it waits
  // for the next.
  auto snapshot = listeners_;  // a listener may add or remove listeners
  for (auto& e : snapshot)
    if (e.fn) e.fn(event);
}

// Desktop.

std::string DesktopNotifications::add(ScheduledNotification n) {
  auto list = readSchedule();
  // Replaces whatever id the caller's copy held. The list has to be read first, since its size
  // goes into the id.
  n.id = newId(int(list.size()) + 1);
  list.push_back(n);
  writeSchedule(list);
  return n.id;
}

std::string DesktopNotifications::scheduleAt(const UtcDateTime& when, const NotificationOptions& options) {
  auto seconds = utcSeconds(when);
  // Nothing is written for an impossible date. A valid date in the past is accepted and stored.
  if (!seconds) return {};
  ScheduledNotification n;
  n.fireTime = *seconds;
  n.requestedAt = when;
  n.options = options;
  return add(std::move(n));
}

std::string DesktopNotifications::scheduleAfter(int64_t seconds, const NotificationOptions& options) {
  ScheduledNotification n;
  // The time is fixed at the moment of the call; the delay is kept beside it as a record of what
  // was asked.
  n.fireTime = nowUtcSeconds() + seconds;
  n.delaySeconds = seconds;
  n.options = options;
  return add(std::move(n));
}

void DesktopNotifications::cancelAll() {
  // Leaves a file with an empty array instead of deleting it.
  writeSchedule({});
}

std::vector<ScheduledNotification> DesktopNotifications::scheduled() const {
  return readSchedule();
}

// Scripted.

std::string ScriptedNotifications::scheduleAt(const UtcDateTime& when, const NotificationOptions& options) {
  auto seconds = utcSeconds(when);
  // Returns before an id is taken or anything is added to pending_.
  if (!seconds) return {};
  ScheduledNotification n;
  n.id = "scripted-" + std::to_string(nextId_++);
  n.fireTime = *seconds;
  n.requestedAt = when;
  n.options = options;
  pending_.push_back(n);
  return n.id;
}

std::string ScriptedNotifications::scheduleAfter(int64_t seconds, const NotificationOptions& options) {
  ScheduledNotification n;
  n.id = "scripted-" + std::to_string(nextId_++);
  // A test can set now_ to get exact times: with now_ at 1000, a delay of 60 gives 1060. Otherwise
  // the system clock is used.
  n.fireTime = (now_ ? *now_ : nowUtcSeconds()) + seconds;
  n.delaySeconds = seconds;
  n.options = options;
  pending_.push_back(n);
  return n.id;
}

void ScriptedNotifications::cancelAll() {
  // Counts the call even when nothing was pending.
  ++cancelAllCalls_;
  pending_.clear();
}

// Calls the listeners directly, so they have run by the time this returns; sendRemote does the
// same.
void ScriptedNotifications::sendRemoteRegistration(const std::string& token) {
  NotificationEvent e;
  e.type = "remoteRegistration";
  e.token = token;
  emit(e);
}

void ScriptedNotifications::sendRemote(const std::string& alert, const json::Value& custom) {
  NotificationEvent e;
  e.type = "remote";
  e.alert = alert;
  e.custom = custom;
  emit(e);
}

Notifications& notifications() {
  auto& s = installed();
  if (!s) s = std::make_shared<DesktopNotifications>();
  return *s;
}

// Listeners are stored in the service object, so those added to the previous one do not carry
// over. With nullptr, the next notifications() call creates a new desktop service, which reads the
// same schedule file.
void installNotifications(std::shared_ptr<Notifications> service) {
  installed() = std::move(service);
}

}  // namespace platform
