/*
 * Looks up a step by id in one shared list, lets it build itself into a new group and records that
 * group on the host. The list must be set before a step is asked for, otherwise nothing is shown.
 * Each step gets a callback that removes it and calls showTutorial again for the next id.
 */
#include "common/coachMarks.h"

#include "dbManager.h"

namespace commonFunctions {

namespace {

std::vector<TutorialStep>& steps() {
  static std::vector<TutorialStep> s;
  return s;
}

}  // namespace

void setTutorialSteps(std::vector<TutorialStep> list) {
  steps() = std::move(list);
}

void showTutorial(const std::shared_ptr<TutorialHost>& host, int stepId, dbManager& store,
                  const platform::ValueMap& params) {
  if (!host || store.isTutorialRan(stepId)) return;
  const TutorialStep* step = nullptr;
  for (const auto& s : steps()) {
    // The search doesn't stop at a match, so of two steps with the same id the later one wins.
    if (s.id == stepId) step = &s;
  }
  // Checked before the pause, so an unknown id, such as the one after the last step, doesn't pause
  // the host.
  if (!step || !step->loadTutLayout) return;
  if (host->pauseGame) host->pauseGame();

  std::weak_ptr<TutorialHost> weakHost = host;
  dbManager* storePtr = &store;
  auto onNext = [weakHost, storePtr] {
    auto h = weakHost.lock();
    if (!h) return;
    if (h->tutMask) h->tutMask->removeSelf();
    h->currentTut += 1;
    showTutorial(h, h->currentTut, *storePtr);
  };
  auto group = platform::Group::create();
  group->name = "tutorial" + std::to_string(stepId);
  const TutorialStep chosen = *step;  // the step may replace the list while it builds
  chosen.loadTutLayout(group, onNext, host->resumeGame, store, params);
  if (host->view) host->view->insert(group);
  host->tutMask = group;
  host->tutItem = chosen.itemName;
}

}  // namespace commonFunctions
