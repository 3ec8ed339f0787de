#include "commonFunctions.h"

#include <ctime>

#include "config/keys.h"
#include "core/utility.h"
#include "platform/util/Json.h"

namespace commonFunctions {

DateTimeRecord localDate() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

uint64_t getNetworkTime(platform::network::Listener listener) {
  return platform::network::request(config::services().timeService, "GET", std::move(listener));
}

std::optional<DateTimeRecord> parseServerDateTime(const std::optional<std::string>& answer) {
  if (!answer) return localDate();
  auto decoded = platform::json::decode(*answer);
  if (!decoded || !decoded->is_object()) return std::nullopt;
  const auto& v = *decoded;
  auto number = [&v](const char* key) -> std::optional<int> {
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return std::nullopt;
    return static_cast<int>(it->get<double>());
  };
  auto year = number("year"), month = number("month"), day = number("day");
  if (!year || !month || !day) return std::nullopt;
  return DateTimeRecord{*year, *month, *day, number("hour").value_or(0), number("minute").value_or(0),
                        number("second").value_or(0)};
}

std::vector<std::string> split(const std::string& text, char separator) { return utility::split(text, separator); }

}  // namespace commonFunctions
