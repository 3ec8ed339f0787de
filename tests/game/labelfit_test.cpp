// Labels that stand on their plates at the size their screens give them, on every device class.
#include "support/LabelFit.h"

namespace {

using layoutchecks::kProfiles;

TEST(LabelFit, ClockLabelStandsOnTheClocksPlate) {
  for (const auto& p : kProfiles) {
    // Japanese rows are left to the JapaneseLabelFit suite. Wrapping the edition in std::string
    // makes == compare characters; on two C strings it would compare addresses.
    if (std::string(p.edition) == "japan") continue;
    // Rows here can differ in edition as well as in device, so the trace names both, unlike the
    // traces of the Japanese suite.
    SCOPED_TRACE(std::string(p.device) + " " + p.edition);
    labelfit::clockLabel(p);
  }
}

TEST(LabelFit, SignInLabelStandsInsideItsButton) {
  for (const auto& p : kProfiles) {
    if (std::string(p.edition) == "japan") continue;
    SCOPED_TRACE(std::string(p.device) + " " + p.edition);
    labelfit::signInLabel(p);
  }
}

TEST(LabelFit, OfferTextsStandOnTheOffersFace) {
  for (const auto& p : kProfiles) {
    if (std::string(p.edition) == "japan") continue;
    SCOPED_TRACE(std::string(p.device) + " " + p.edition);
    labelfit::offerTexts(p);
  }
}

TEST(LabelFit, CouponLineStandsOnTheBoard) {
  for (const auto& p : kProfiles) {
    if (std::string(p.edition) == "japan") continue;
    SCOPED_TRACE(std::string(p.device) + " " + p.edition);
    labelfit::couponLine(p);
  }
}

}  // namespace
