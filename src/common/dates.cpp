/*
 * Gives a date as a plain record, read from the device clock or decoded from a JSON answer.
 * getNetworkTime only starts the request; its listener is expected to pass the text to
 * parseServerDateTime. There, no text at all means the local date, while a text that can't be used
 * means no date.
 */
#include "common/dates.h"

#include <ctime>
#include <limits>

#include "config/keys.h"
#include "platform/util/Json.h"
#include "platform/util/Saturate.h"

namespace commonFunctions {

DateTimeRecord localDate() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // The C library counts years from 1900 and months from 0, so 125 and 0 stand for January 2025.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

uint64_t getNetworkTime(platform::network::Listener listener) {
  platform::network::Params params;
  params.maxBytes = kMaxTimeAnswerBytes;
  params.timeoutMs = kTimeServiceTimeoutMs;
  return platform::network::request(config::services().timeService, "GET", std::move(listener), params);
}

std::optional<DateTimeRecord> parseServerDateTime(const std::optional<std::string>& answer) {
  if (!answer) return localDate();
  auto decoded = platform::json::decode(*answer);
  if (!decoded || !decoded->is_object()) return std::nullopt;
  const auto& v = *decoded;
  // Each part held to the range of a whole number, so that a hostile answer never wraps round
  // (whether the parts make a date is the reader's to check).
  auto number = [&v](const char* key) -> std::optional<int> {
    auto it = v.find(key);
    // A number in quotes counts as missing, just like an absent key.
    if (it == v.end() || !it->is_number()) return std::nullopt;
    // Clamped before the cast, because converting a double beyond int's range is undefined; 1e12
    // becomes 2147483647.
    return static_cast<int>(platform::numbers::clampToRange(
        it->get<double>(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  auto year = number("year"), month = number("month"), day = number("day");
  if (!year || !month || !day) return std::nullopt;
  return DateTimeRecord{*year,
                        *month,
                        *day,
                        number("hour").value_or(0),
                        number("minute").value_or(0),
                        number("second").value_or(0)};
}

}  // namespace commonFunctions
