#pragma once
// Small operations many screens share: the toast, the affordable-items badge, the coach-mark
// runner, the in-use rules, and the date from the time service.
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// Without a text: the local date. With one: the decoded answer when it is JSON holding the
// numbers `year`, `month` and `day` (and `hour`, `minute`, `second` when present); a text that is
// no JSON, or JSON without those numbers, gives no date.
std::optional<DateTimeRecord> parseServerDateTime(const std::optional<std::string>& answer);

// The first item of `items` whose `type` equals `type`, or an empty value. Callers pass the
// catalogue rows in use and ask for the cutlery, plate, napkin and so on.
template <class List>
auto getInUseAccessories(const std::string& type, const List& items) -> typename List::value_type {
  for (const auto& item : items) {
    if (item && item->type == type) return item;
  }
  return {};
}

// The same text splitter as utility::split.
std::vector<std::string> split(const std::string& text, char separator);

}  // namespace commonFunctions
