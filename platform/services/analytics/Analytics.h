#pragma once
// Analytics: start with an API key, then log named events.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Analytics {
 public:
  virtual ~Analytics() = default;
  // An empty key starts the service anyway; it then keeps quiet.
  virtual void init(const std::string& apiKey) = 0;
  // Ignored before init.
  virtual void logEvent(const std::string& name) = 0;
};

// Appends one JSON line per event, {"time": "<UTC, ms>", "name": "<event>"}, to "analytics.log"
// in the documents folder. The key itself is never written anywhere.
class DesktopAnalytics : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.log";
  void init(const std::string& apiKey) override;
  void logEvent(const std::string& name) override;

 private:
  bool started_ = false;
  bool quiet_ = true;
};

// For tests: records what the game sends.
class ScriptedAnalytics : public Analytics {
 public:
  void init(const std::string& apiKey) override {
    started_ = true;
    hadKey_ = !apiKey.empty();
  }
  void logEvent(const std::string& name) override {
    if (started_) events_.push_back(name);
  }
  bool started() const { return started_; }
  bool hadKey() const { return hadKey_; }
  const std::vector<std::string>& events() const { return events_; }

 private:
  bool started_ = false;
  bool hadKey_ = false;
  std::vector<std::string> events_;
};

// The service of the run: the desktop one unless a test installed another.
Analytics& analytics();
// nullptr goes back to the desktop service.
void installAnalytics(std::shared_ptr<Analytics> service);

}  // namespace platform
