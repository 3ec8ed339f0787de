#include "platform/core/MainQueue.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace platform {
namespace {
// Never destroyed: other threads (the sound mixer's, the network's) may post while the process
// runs its exit-time destructors, and a post into a destroyed queue frees its storage twice.
std::mutex& queueMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<std::function<void()>>& queue() {
  static auto* q = new std::vector<std::function<void()>>;
  return *q;
}
std::atomic<void (*)()> wakeHook{nullptr};
}  // namespace

void MainQueue::post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(task));
  }
  if (auto wake = wakeHook.load()) wake();
}

void MainQueue::setWake(void (*wake)()) {
  wakeHook = wake;
}

void MainQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex());
    batch.swap(queue());
  }
  for (auto& task : batch) {
    if (task) task();
  }
}

void MainQueue::clear() {
  std::lock_guard<std::mutex> lock(queueMutex());
  queue().clear();
}

size_t MainQueue::pending() {
  std::lock_guard<std::mutex> lock(queueMutex());
  return queue().size();
}

}  // namespace platform
