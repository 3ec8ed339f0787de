#pragma once
// The day's rules that need no screen: how many seats and where, the tip a customer adds, and the
// strict hit tests of a dragged dish against a customer, the dustbin and the oven.
#include <cstdint>

namespace dayRules {

// How many seats the eating table has: five on a tablet or a tall screen once the day seats five
// at a time, else four.
int seatCount(bool tabletOrTall, int maxCustomer);
// The x of seat i (1-based) of n on a content width W: (2i - 1) W / 2n - 0.1 W / n + 5.
double seatX(int i, int n, double contentWidth);
// The tip of a customer of satisfaction s (0..3) whose accessories add r percent, on a price:
// 0 when s is 0, else ceil(((s - 1) x 0.05 + r / 100) x price) in 64-bit floating point, in
// exactly that order (the result may be one above exact arithmetic; that is what is paid).
int64_t tipsFor(int s, double r, double price);

// Hit tests in the desk's coordinates (x is the screen's x, y 0 the desk's top edge); every
// comparison is strict.
struct Box {
  double x, y, w, h;  // centre and size
};
// The object is within 50 of a customer standing at customerX and above the desk's top edge.
bool overCustomerAt(double objX, double objY, double customerX);
bool overDustbin(double objX, double objY, const Box& dustbin);
// (px, py) the pizza's centre and (pw, ph) its group's size against the oven picture.
bool overOven(double px, double py, double pw, double ph, const Box& oven);

}  // namespace dayRules
