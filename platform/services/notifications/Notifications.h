#pragma once
// Local notifications (schedule with alert, sound, badge and custom data, at a UTC date and time
// or after a number of seconds; cancel all) and the notification events of the run, among them
// the remote-registration event that carries the device token.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/util/Json.h"

namespace platform {

struct UtcDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct NotificationOptions {
  std::string alert;
  std::string sound;
  int badge = 0;
  json::Value custom = json::Value::object();
};

struct ScheduledNotification {
  std::string id;
  int64_t fireTime = 0;                    // seconds since 1970, UTC
  std::optional<int64_t> delaySeconds;     // set when scheduled after a delay
  std::optional<UtcDateTime> requestedAt;  // set when scheduled at a date and time
  NotificationOptions options;
};

struct NotificationEvent {
  std::string type;    // "remoteRegistration", "remote" or "local"
  std::string token;   // remoteRegistration: the device token
  std::string alert;   // remote, local
  json::Value custom;  // remote, local
};

class Notifications {
 public:
  using Listener = std::function<void(const NotificationEvent&)>;
  virtual ~Notifications() = default;

  // The id of the new notification, or "" when the date and time is no valid UTC moment.
  virtual std::string scheduleAt(const UtcDateTime& when, const NotificationOptions& options) = 0;
  virtual std::string scheduleAfter(int64_t seconds, const NotificationOptions& options) = 0;
  virtual void cancelAll() = 0;
  // What is pending, in the order it was scheduled.
  virtual std::vector<ScheduledNotification> scheduled() const = 0;

  // Listeners hear every notification event for as long as they stay added.
  int addListener(Listener listener);
  void removeListener(int id);

 protected:
  void emit(const NotificationEvent& event);

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

// Keeps the schedule in "notifications.json" in the documents folder, so that a test or the
// player can read back what is pending. The desktop gets no device token: it never sends a
// remote-registration event.
class DesktopNotifications : public Notifications {
 public:
  static constexpr const char* kFileName = "notifications.json";
  std::string scheduleAt(const UtcDateTime& when, const NotificationOptions& options) override;
  std::string scheduleAfter(int64_t seconds, const NotificationOptions& options) override;
  void cancelAll() override;
  std::vector<ScheduledNotification> scheduled() const override;

 private:
  std::string add(ScheduledNotification n);
};

// For tests: keeps the schedule in memory and sends the events a test asks for.
class ScriptedNotifications : public Notifications {
 public:
  std::string scheduleAt(const UtcDateTime& when, const NotificationOptions& options) override;
  std::string scheduleAfter(int64_t seconds, const NotificationOptions& options) override;
  void cancelAll() override;
  std::vector<ScheduledNotification> scheduled() const override { return pending_; }

  void sendRemoteRegistration(const std::string& token);
  void sendRemote(const std::string& alert, const json::Value& custom = json::Value::object());
  int cancelAllCalls() const { return cancelAllCalls_; }
  // Fixes "now" for scheduleAfter (seconds since 1970, UTC); the real clock by default.
  void setNow(int64_t utcSeconds) { now_ = utcSeconds; }

 private:
  std::vector<ScheduledNotification> pending_;
  int cancelAllCalls_ = 0;
  int nextId_ = 1;
  std::optional<int64_t> now_;
};

// The service of the run: the desktop one unless a test installed another.
Notifications& notifications();
// nullptr goes back to the desktop service.
void installNotifications(std::shared_ptr<Notifications> service);

// Seconds since 1970 of a UTC date and time, or nothing when it is not a valid one.
std::optional<int64_t> utcSeconds(const UtcDateTime& when);
// "2026-12-28T12:30:00Z".
std::string formatUtc(int64_t utcSeconds);

}  // namespace platform
