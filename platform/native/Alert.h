#pragma once
// A modal alert drawn in the game's own window, above every scene: a title, a message and a row of
// buttons. The callback hears which button was chosen, counting from 1. The back key, or
// cancelAlert, closes it without a choice (action "cancelled", index 0). While it shows, touches
// reach nothing below it and the back key reaches no scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AlertEvent {
  std::string action;  // "clicked" or "cancelled"
  int index = 0;       // the chosen button, from 1; 0 when cancelled
};

namespace detail {
struct AlertRec;
}

class AlertHandle {
 public:
  AlertHandle() = default;
  bool isShown() const;
  explicit operator bool() const { return rec_ != nullptr; }

 private:
  friend AlertHandle showAlert(const std::string&, const std::string&, const std::vector<std::string>&,
                               std::function<void(const AlertEvent&)>);
  friend void cancelAlert(const AlertHandle&);
  std::shared_ptr<detail::AlertRec> rec_;
};

AlertHandle showAlert(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons,
                      std::function<void(const AlertEvent&)> onComplete = nullptr);
// Closes the alert without a choice (its callback hears "cancelled").
void cancelAlert(const AlertHandle& alert);
// How many alerts are on screen.
int shownAlertCount();
// Closes every alert without calling anything (a fresh run).
void resetAlerts();

}  // namespace platform
