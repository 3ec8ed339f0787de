#include "platform/core/MainQueue.h"

#include <mutex>
#include <vector>

namespace platform {
namespace {
std::mutex& queueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainQueue::post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(queueMutex());
  queue().push_back(std::move(task));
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
