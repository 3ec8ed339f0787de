#pragma once
// The date: from the device clock, or asked of the time service and decoded from its answer.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/Network.h"

namespace commonFunctions {

// A date and time as the time service or the device clock gives it.
struct DateTimeRecord {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTimeRecord&) const = default;
};

// The device's current local date and time.
DateTimeRecord localDate();

// One GET, without headers or body, to the time service; its completion goes to `listener`.
uint64_t getNetworkTime(platform::network::Listener listener);
// The most the time service's answer may bring: a date is a few hundred bytes.
constexpr uint64_t kMaxTimeAnswerBytes = 16 * 1024;
// How long a time-service request may take, connection included. Start-up holds the first scene
// for it, and its failure falls back to the local date.
constexpr int kTimeServiceTimeoutMs = 5000;

// Without a text: the local date. With one: the decoded answer when it is JSON holding the
// numbers `year`, `month` and `day` (and `hour`, `minute`, `second` when present); a text that is
// no JSON, or JSON without those numbers, gives no date.
std::optional<DateTimeRecord> parseServerDateTime(const std::optional<std::string>& answer);

}  // namespace commonFunctions
