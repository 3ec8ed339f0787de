/*
 * Replays the shown address and the scripted ones to the listener in a single main-queue task,
 * filing each under loaded or declined by its answer. Nothing is reported before show returns.
 */
#include "platform/services/webpopup/ScriptedWebPopup.h"

#include "platform/core/MainQueue.h"

namespace platform {

void ScriptedWebPopup::script(const std::vector<std::string>& addresses) {
  script_.clear();
  for (const auto& a : addresses) {
    UrlRequestEvent e;
    e.url = a;
    script_.push_back(e);
  }
}

void ScriptedWebPopup::show(const std::string& url, UrlListener listener) {
  shown.push_back(url);
  start(url, std::move(listener));
}

void ScriptedWebPopup::showLocal(const std::string& resourcePath, UrlListener listener) {
  shown.push_back(resourcePath);
  start(resourcePath, std::move(listener));
}

void ScriptedWebPopup::start(const std::string& url, UrlListener listener) {
  listener_ = std::move(listener);
  open_ = true;
  // Marks this showing, so a task queued by an earlier one stops once a newer show has begun.
  unsigned generation = ++generation_;
  std::vector<UrlRequestEvent> events;
  UrlRequestEvent first;
  first.url = url;
  events.push_back(first);
  events.insert(events.end(), script_.begin(), script_.end());
  MainQueue::post([this, generation, events] {
    for (const auto& e : events) {
      // Tested before each event, since the listener may have hidden the popup or shown another
      // page during the last one.
      if (!open_ || generation != generation_ || !listener_) return;
      UrlListener listener = listener_;
      if (listener(e)) {
        loaded.push_back(e.url);
      } else {
        declined.push_back(e.url);
        hide();
      }
    }
  });
}

void ScriptedWebPopup::hide() {
  open_ = false;
  listener_ = nullptr;
}

}  // namespace platform
