/*
 * Pure arithmetic on the numbers passed in: nothing here reads the screen or keeps state, so equal
 * arguments give equal results.
 */
#include "scenes/gameRules.h"

#include <cmath>

namespace dayRules {

int seatCount(bool tabletOrTall, int maxCustomer) {
  return tabletOrTall && maxCustomer == 5 ? 5 : 4;
}

double seatX(int i, int n, double w) {
  return (2.0 * i - 1) * w / (2.0 * n) - 0.1 * w / n + 5;
}

// At s = 2, r = 0 and price 30 the rate is 0.05, and 1.5 is rounded up to 2.
int64_t tipsFor(int s, double r, double price) {
  if (s == 0) return 0;
  const double rate = (s - 1) * 0.05 + r / 100;
  return static_cast<int64_t>(std::ceil(rate * price));
}

bool overCustomerAt(double objX, double objY, double customerX) {
  return customerX > objX - 50 && customerX < objX + 50 && objY < 0;
}

// The bin's left and top edges are the limits; to the right and below the area is open.
bool overDustbin(double objX, double objY, const Box& d) {
  const double right = d.x + d.w / 2;
  const double top = d.y - d.h / 2;
  return objX > right - d.w && objY > top;
}

bool overOven(double px, double py, double pw, double ph, const Box& o) {
  return px + pw / 2 > o.x && py + ph / 2 > o.y && px < o.x + o.w / 2 && py < o.y + o.h;
}

}  // namespace dayRules
