#include "platform/time/Easing.h"

#include <cmath>

namespace platform::easing {
namespace {
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
}  // namespace

double linear(double p) {
  return p;
}

double inQuad(double p) {
  return p * p;
}
double outQuad(double p) {
  return p * (2 - p);
}
double inOutQuad(double p) {
  return p < 0.5 ? 2 * p * p : -1 + (4 - 2 * p) * p;
}

double inCubic(double p) {
  return p * p * p;
}
double outCubic(double p) {
  double q = p - 1;
  return q * q * q + 1;
}
double inOutCubic(double p) {
  if (p < 0.5) return 4 * p * p * p;
  double q = 2 * p - 2;
  return 0.5 * q * q * q + 1;
}

// The exponential curves are pinned at their ends so that a move lands exactly on its value.
double inExpo(double p) {
  return p <= 0 ? 0 : std::pow(2, 10 * (p - 1));
}
double outExpo(double p) {
  return p >= 1 ? 1 : 1 - std::pow(2, -10 * p);
}
double inOutExpo(double p) {
  if (p <= 0) return 0;
  if (p >= 1) return 1;
  if (p < 0.5) return 0.5 * std::pow(2, 20 * p - 10);
  return 1 - 0.5 * std::pow(2, -20 * p + 10);
}

double inBack(double p) {
  return p * p * ((kBack + 1) * p - kBack);
}
double outBack(double p) {
  double q = p - 1;
  return q * q * ((kBack + 1) * q + kBack) + 1;
}
double inOutBack(double p) {
  double q = 2 * p;
  if (q < 1) return 0.5 * (q * q * ((kBackInOut + 1) * q - kBackInOut));
  q -= 2;
  return 0.5 * (q * q * ((kBackInOut + 1) * q + kBackInOut) + 2);
}

}  // namespace platform::easing
