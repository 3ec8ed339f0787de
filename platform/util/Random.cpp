#include "platform/util/Random.h"

namespace platform {

std::mt19937_64& Random::engine() {
  static std::mt19937_64 e(0x5eed);
  return e;
}

void Random::seed(uint64_t seed) {
  engine().seed(seed);
}

int64_t Random::integer(int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  // Unbiased rejection sampling of our own rather than std::uniform_int_distribution, so that a
  // seed gives the same draws with every standard library.
  uint64_t span = uint64_t(hi) - uint64_t(lo) + 1;
  if (span == 0) return int64_t(engine()());  // the whole 64-bit range
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = engine()();
  while (r >= limit);
  return int64_t(uint64_t(lo) + r % span);
}

double Random::real() {
  return double(engine()() >> 11) * 0x1.0p-53;
}

}  // namespace platform
