#pragma once
// The one random generator of the run. Start-up seeds it from the time; tests seed it fixed.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static void seed(uint64_t seed);
  // A whole number from lo to hi, both included (lo when hi < lo).
  static int64_t integer(int64_t lo, int64_t hi);
  // From 1 to n, both included.
  static int64_t integer(int64_t n) { return integer(1, n); }
  // In [0, 1).
  static double real();
  // For shuffles and distributions of one's own; main thread only.
  static std::mt19937_64& engine();
};

}  // namespace platform
