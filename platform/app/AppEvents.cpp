/*
 * Keeps listeners in one unlocked, process-wide list and calls them synchronously from emit.
 */
#include "platform/app/AppEvents.h"

#include <vector>

namespace platform {
namespace {
struct Entry {
  int id;
  AppEvents::Listener fn;
};
std::vector<Entry>& listeners() {
  static std::vector<Entry> l;
  return l;
}
int nextId = 1;
}  // namespace

int AppEvents::addListener(Listener listener) {
  // Ids count up from 1 and are not reused, so a stale id removes nothing.
  listeners().push_back({nextId, std::move(listener)});
  return nextId++;
}

void AppEvents::removeListener(int id) {
  auto& l = listeners();
  for (auto it = l.begin(); it != l.end(); ++it)
    if (it->id == id) {
      l.erase(it);
      return;
    }
}

void AppEvents::emit(const std::string& type) {
  AppEvent ev{type};
  // One removed during this emit still gets the event.
  auto snapshot = listeners();  // a listener may add or remove listeners
  for (auto& e : snapshot)
    if (e.fn) e.fn(ev);
}

}  // namespace platform
