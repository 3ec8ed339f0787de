#pragma once
// Whole numbers that stop at the 64-bit limits instead of wrapping round: saved and received
// values may be anything, and a sum of two of them must never turn a fortune into a debt.
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::numbers {

constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinInt64 = std::numeric_limits<int64_t>::min();

// a + b, held at the limits.
constexpr int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? kMaxInt64 : kMinInt64;
  return out;
}

// The value without its fraction, held at the limits; NaN counts as 0.
inline int64_t clampToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is the first double beyond the range; everything below it converts exactly.
  if (value >= 9223372036854775808.0) return kMaxInt64;
  if (value <= -9223372036854775808.0) return kMinInt64;
  return static_cast<int64_t>(value);
}

// The same into [lo, hi].
inline int64_t clampToRange(double value, int64_t lo, int64_t hi) {
  int64_t v = clampToInt64(value);
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace platform::numbers
