#pragma once
// The coach-mark steps of the first days, one record per step, id 1 to 16 (the id is the step's
// key in the store's list of steps already run).
//
// Each step leaves the picture unchanged but walls off the screen except one small hole over the
// control to use, points at the hole with an animated arrow and explains the move in a message box
// that carries a "SKIP ALL" button. A step ends by
//   next    the runner's onNext (the following step shows),
//   resume  the step removes its group and calls the host's resume callback,
//   close   the step removes its group; the host stays paused,
// and "SKIP ALL" marks every step as run, removes the step and resumes the host when it can.
// Steps 10 (the shop) and 6, 11, 12, 13, 15 and 16 are in the list for completeness; only the shop
// shows step 10, and nothing shows the others. Each step names the object its hole lies over (its
// `target`): the day's desk, buttons and pan for the day's steps, the pepperoni card for the
// shop's.
#include <vector>

#include "common/coachMarks.h"

namespace datatables {

// The 16 steps, in id order.
const std::vector<commonFunctions::TutorialStep>& tutorials();

// Hands the steps to the coach-mark runner (start-up does this once).
void registerTutorials();

}  // namespace datatables
