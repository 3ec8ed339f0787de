#include "platform/core/Frame.h"

#include <algorithm>
#include <vector>

#include "platform/core/MainQueue.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Timer.h"

namespace platform {
namespace {
struct Entry {
  int id;
  FramePhase phase;
  Frame::Step step;
  bool everyFrame;
};
std::vector<Entry>& steps() {
  static std::vector<Entry> s;
  return s;
}
int nextId = 1;

// The added steps of `phase` among those that were there when the frame began; a step removed
// meanwhile does not run.
void runAdded(FramePhase phase, const std::vector<int>& ids, uint64_t nowMs) {
  for (int id : ids) {
    Frame::Step step;
    for (auto& e : steps())
      if (e.id == id && e.phase == phase) step = e.step;
    if (step) step(nowMs);
  }
}
}  // namespace

int Frame::addStep(FramePhase phase, Step step, bool everyFrame) {
  int id = nextId++;
  auto& s = steps();
  // Stable insert: after every entry of the same or an earlier phase.
  auto it =
      std::upper_bound(s.begin(), s.end(), phase, [](FramePhase ph, const Entry& e) { return ph < e.phase; });
  s.insert(it, Entry{id, phase, std::move(step), everyFrame});
  return id;
}

void Frame::removeStep(int id) {
  auto& s = steps();
  for (auto& e : s)
    if (e.id == id) e.step = nullptr;
}

bool Frame::hasEveryFrameSteps() {
  for (auto& e : steps())
    if (e.everyFrame && e.step) return true;
  return false;
}

void Frame::run(uint64_t nowMs) {
  // Steps may add or remove steps while the frame runs: one added mid-frame waits for the next.
  std::vector<int> ids;
  for (auto& e : steps()) ids.push_back(e.id);

  time::fireDue(nowMs);  // timers that are due, then transitions
  runAdded(kPhaseTimers, ids, nowMs);
  runAdded(kPhasePhysics, ids, nowMs);  // each running world steps itself
  MainQueue::drain();
  runAdded(kPhaseMainQueue, ids, nowMs);
  SceneManager::runFrame(nowMs);  // effects, then the changes that waited for them
  runAdded(kPhaseScenes, ids, nowMs);
  runAdded(kPhaseLate, ids, nowMs);

  auto& s = steps();
  s.erase(std::remove_if(s.begin(), s.end(), [](const Entry& e) { return !e.step; }), s.end());
}

}  // namespace platform
