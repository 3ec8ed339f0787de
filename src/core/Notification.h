#pragma once
// The daily reminder (a local notification at 12:30 local time) and the push registration that
// follows each device token the platform delivers.
#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class Notification {
 public:
  Notification() = default;
  ~Notification();
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  // Replaces every scheduled reminder of the game with one at the next 12:30, and listens to
  // the platform's notification events for the rest of the run (or the life of this object).
  void registerNotification();

  // The moment the reminder fires for a start at `now`: today at 12:30 when started before
  // 12:30, else the next calendar day at 12:30; the seconds are those of `now`.
  static std::time_t fireTime(std::time_t now);
  // The body of the registration request for a device token.
  static nlohmann::json registrationBody(const std::string& applicationCode, const std::string& token,
                                         const std::string& hardwareId);
  // The local zone's standard offset from UTC in seconds, east positive, summer time not added.
  static long standardOffsetSeconds();

  // The current time (tests fix it).
  static std::function<std::time_t()>& clock();

 private:
  void sendRegistration(const std::string& token);
  int listenerId_ = 0;
};
