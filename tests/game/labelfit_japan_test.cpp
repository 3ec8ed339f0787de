// The Japanese edition's labels on their plates at the size their screens give them.
#include "support/LabelFit.h"

namespace {

// Each pair is a device name and an edition; the edition is the same throughout, so the traces
// below give the device alone.
const layoutchecks::Profile kJapanese[] = {
    {"iphone4", "japan"}, {"iphone5", "japan"}, {"ipad", "japan"}, {"android-800x480", "japan"}};

TEST(JapaneseLabelFit, ClockLabelStandsOnTheClocksPlate) {
  for (const auto& p : kJapanese) {
    // The trace lasts for one pass of the loop, so a failure inside the helper names the device it
    // happened on.
    SCOPED_TRACE(p.device);
    labelfit::clockLabel(p);
  }
}

TEST(JapaneseLabelFit, SignInLabelStandsInsideItsButton) {
  for (const auto& p : kJapanese) {
    SCOPED_TRACE(p.device);
    labelfit::signInLabel(p);
  }
}

TEST(JapaneseLabelFit, CategoryTitlesStandOnTheirButtonsClearOfTheBadges) {
  for (const auto& p : kJapanese) {
    SCOPED_TRACE(p.device);
    labelfit::categoryTitles(p);
  }
}

TEST(JapaneseLabelFit, CouponLineStandsOnTheBoard) {
  for (const auto& p : kJapanese) {
    SCOPED_TRACE(p.device);
    labelfit::couponLine(p);
  }
}

}  // namespace
