/*
 * Turns numbers into grouped text by formatting the magnitude alone, placing commas in its whole
 * digits and adding the sign last, so the grouping never meets a minus.
 */
#include "platform/util/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace platform::numbers {
namespace {
std::string groupDigits(const std::string& digits) {
  std::string out;
  size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // n - i digits are still to come, so "1600000" (n = 7) gets commas at i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}
}  // namespace

std::string withSeparators(int64_t value) {
  // Work on the magnitude as unsigned so that the smallest int64 does not overflow.
  uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  std::string grouped = groupDigits(std::to_string(magnitude));
  return value < 0 ? "-" + grouped : grouped;
}

double roundTo(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals <= 0) return std::round(value);
  double scale = std::pow(10.0, decimals);
  double scaled = value * scale;
  // Scaling can overflow, as with 1e308 to 2 places; a number that large has no fraction, so it
  // goes back unchanged.
  if (!std::isfinite(scaled)) return value;
  return std::round(scaled) / scale;
}

std::string withSeparators(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  if (decimals < 0) decimals = 0;
  double rounded = roundTo(value, decimals);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(rounded));
  std::string text(buf);
  size_t dot = text.find('.');
  std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : text.substr(dot);
  // A value that rounds to zero gets no minus: -0.004 to 2 places gives "0.00".
  bool negative = rounded < 0 && text.find_first_not_of("0.") != std::string::npos;
  return (negative ? "-" : "") + groupDigits(whole) + frac;
}

}  // namespace platform::numbers
