// The day's rules on their own: the tip, the seats and the strict hit tests.
#include <gtest/gtest.h>

#include "scenes/gameRules.h"

namespace {

TEST(DayRules, TipsInFloatingPointInTheirOrder) {
  struct Case {
    int s;
    double r;
    double price;
    int64_t tips;
  };
  const Case cases[] = {
      {3, 0, 30, 3},
      {2, 0, 30, 2},
      {1, 0, 30, 0},
      {3, 4, 30, 5},
      {0, 25, 100, 0},  // no tip at all once satisfaction is gone
      // Floating point lands just above the whole number, and ceil pays one more than exact.
      {3, 20, 100, 31},
      {1, 7, 100, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayRules::tipsFor(c.s, c.r, c.price), c.tips)
        << "s " << c.s << " r " << c.r << " price " << c.price;
  }
}

TEST(DayRules, SeatsByScreenAndDay) {
  EXPECT_EQ(dayRules::seatCount(false, 5), 4);
  EXPECT_EQ(dayRules::seatCount(true, 4), 4);
  EXPECT_EQ(dayRules::seatCount(true, 5), 5);
  const double four[] = {53, 173, 293, 413};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(dayRules::seatX(i, 4, 480), four[i - 1], 1e-9);
  const double five[] = {50.44, 164.04, 277.64, 391.24, 504.84};
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(dayRules::seatX(i, 5, 568), five[i - 1], 1e-9);
}

TEST(DayRules, HitTestsAreStrict) {
  // A customer at x 200: the object must be strictly within 50 and above the desk's top edge.
  struct CustomerCase {
    double x, y;
    bool over;
  };
  const CustomerCase customer[] = {
      {200, -1, true},   {150.01, -10, true}, {150, -10, false},
      {250, -10, false}, {200, 0, false},     {249.99, -1, true},
  };
  for (const auto& c : customer)
    EXPECT_EQ(dayRules::overCustomerAt(c.x, c.y, 200), c.over) << c.x << ", " << c.y;

  // A dustbin 71 x 46 centred at (444.5, 142): left edge 409, top edge 119.
  const dayRules::Box bin{444.5, 142, 71, 46};
  EXPECT_TRUE(dayRules::overDustbin(409.5, 119.5, bin));
  EXPECT_FALSE(dayRules::overDustbin(409, 130, bin));
  EXPECT_FALSE(dayRules::overDustbin(430, 119, bin));
  EXPECT_TRUE(dayRules::overDustbin(1000, 1000, bin));  // beyond the edges counts, to the screen's end

  // An oven 150 x 35 centred at (321, 150), a pizza group of 150 x 120.
  const dayRules::Box oven{321, 150, 150, 35};
  struct OvenCase {
    double px, py;
    bool over;
  };
  const OvenCase ovenCases[] = {
      {321, 150, true},   {246, 150, false},  // px + pw / 2 == ox
      {246.5, 150, true}, {396, 150, false},  // px == ox + ow / 2
      {395.9, 150, true}, {321, 90, false},   // py + ph / 2 == oy
      {321, 90.5, true},  {321, 185, false},  // py == oy + oh
      {321, 184.9, true},
  };
  for (const auto& c : ovenCases)
    EXPECT_EQ(dayRules::overOven(c.px, c.py, 150, 120, oven), c.over) << c.px << ", " << c.py;
}

}  // namespace
