#include "platform/core/Frame.h"

#include <algorithm>
#include <vector>

#include "platform/core/MainQueue.h"

namespace platform {
namespace {
struct Entry {
  int id;
  int phase;
  Frame::Step step;
  bool everyFrame;
};
std::vector<Entry>& steps() {
  static std::vector<Entry> s;
  return s;
}
int nextId = 1;

struct MainQueueStep {
  MainQueueStep() {
    Frame::addStep(kPhaseMainQueue, [](uint64_t) { MainQueue::drain(); });
  }
};
}  // namespace

int Frame::addStep(int phase, Step step, bool everyFrame) {
  int id = nextId++;
  auto& s = steps();
  // Stable insert: after every entry of the same or an earlier phase.
  auto it = std::upper_bound(s.begin(), s.end(), phase,
                             [](int ph, const Entry& e) { return ph < e.phase; });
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
  static MainQueueStep registerDrain;
  // Walk a list of ids so that steps may add or remove steps while the frame runs:
  // a step removed mid-frame does not run, one added mid-frame waits for the next frame.
  std::vector<int> ids;
  for (auto& e : steps()) ids.push_back(e.id);
  for (int id : ids) {
    Step step;
    for (auto& e : steps())
      if (e.id == id) step = e.step;
    if (step) step(nowMs);
  }
  auto& s = steps();
  s.erase(std::remove_if(s.begin(), s.end(), [](const Entry& e) { return !e.step; }), s.end());
}

}  // namespace platform
