#pragma once
// Amounts as the player reads them: thousands separators ("1,600,000", "-1,250") and rounding.
#include <cstdint>
#include <string>

namespace platform::numbers {

// A whole number with "," between groups of three digits.
std::string withSeparators(int64_t value);
// A number rounded to `decimals` places (half away from zero) with separators in its whole part;
// trailing zeros are kept ("1,234.50" for 2 places). Non-finite values give "0".
std::string withSeparators(double value, int decimals);
// Rounds half away from zero to `decimals` places (0 gives a whole number).
double roundTo(double value, int decimals);

}  // namespace platform::numbers
