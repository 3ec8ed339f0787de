#pragma once
// The coach-mark runner: shows one step of the coach-mark table over a scene, pauses the scene,
// and chains the steps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Group.h"
#include "platform/scene/ValueMap.h"

class dbManager;

namespace commonFunctions {

// A scene's view that coach-mark steps are shown over.
struct TutorialHost {
  platform::GroupPtr view;
  std::function<void()> pauseGame;   // optional; the runner and the steps call it
  std::function<void()> resumeGame;  // optional; handed to each step
  int currentTut = 0;                // the step the runner continues from
  platform::GroupPtr tutMask;        // the group of the step on show
  std::string tutItem;               // the shown step's itemName
};

// One coach-mark step: it builds itself into the group it is given.
struct TutorialStep {
  using Layout = std::function<void(const platform::GroupPtr& group, std::function<void()> onNext,
                                    std::function<void()> resumeGame, dbManager& store,
                                    const platform::ValueMap& params)>;
  int id = 0;
  std::string itemName;
  Layout loadTutLayout;
  // The display object the step's hole lies over, by its name in the scene it is shown over.
  std::string target = {};
};

// The steps showTutorial picks from, by id (the coach-mark table registers them).
void setTutorialSteps(std::vector<TutorialStep> steps);

// Shows step `stepId` over the host unless the store records it as shown: pauses the host, has
// the step build itself into a new group with the runner's onNext, and adds that group to the
// host's view. onNext removes the step on show, raises currentTut and shows that step. The runner
// never marks a step as shown. The store must outlive the steps on show.
void showTutorial(const std::shared_ptr<TutorialHost>& host, int stepId, dbManager& store,
                  const platform::ValueMap& params = {});

}  // namespace commonFunctions
