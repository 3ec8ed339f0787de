#pragma once
// Small operations many screens share: the toast, the affordable-items badge, the coach-mark
// runner, the in-use rules, and the date from the time service.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Group.h"
#include "platform/net/Network.h"
#include "platform/scene/ValueMap.h"
#include "platform/widgets/Button.h"

class dbManager;

namespace commonFunctions {

// The text lookup, reachable here too.
std::string i18n(const std::string& key);

// A message in the middle of the screen, above every scene (a scene change leaves it). Animated,
// it stays 2600 ms, fades out over 300 ms and removes itself; otherwise the caller removes it.
// Removing it early, or twice, is harmless.
platform::GroupPtr showToast(const std::string& text, bool animate);

// The small gold button of the "buy cash" and "get free cash" choices, `w` x `h`, labelled in the
// game's display face at `fontSize`; the caller adds its colours and its action.
platform::ButtonOptions coinsButtonOptions(const std::string& id, const std::string& label, double w,
                                           double h, double fontSize);

// Keeps a one-line text, centred at `x` of its parent, within the span from `left` to `right`
// (the free part of the picture it stands on): where it would stick out, it moves in only as far
// as needed, and where it is wider than the span it is centred in it and drawn smaller to fit.
// Texts of other languages are wider than the English ones these places were drawn for.
void fitTextBetween(const platform::DisplayObjectPtr& text, double x, double left, double right);

// The 13 shop types the badge counts when no type is given (every category but opening hours).
extern const std::vector<std::string> kAffordTypes;

// The red badge on `target` (at x, y in its coordinates) counting the items not owned whose cash
// price the player can pay, of one type or of all kAffordTypes. The target keeps at most one
// badge; the same count again changes nothing, a count of 0 removes it.
void showAffordCount(const std::optional<std::string>& type, dbManager& store,
                     const platform::GroupPtr& target, double x, double y);

// The badge showAffordCount keeps on a target (named "affordCount" among its children).
class AffordBadge : public platform::Group {
 public:
  long long count = 0;
};
std::shared_ptr<AffordBadge> affordBadgeOf(const platform::GroupPtr& target);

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
};

// The steps showTutorial picks from, by id (the coach-mark table registers them).
void setTutorialSteps(std::vector<TutorialStep> steps);

// Shows step `stepId` over the host unless the store records it as shown: pauses the host, has
// the step build itself into a new group with the runner's onNext, and adds that group to the
// host's view. onNext removes the step on show, raises currentTut and shows that step. The runner
// never marks a step as shown. The store must outlive the steps on show.
void showTutorial(const std::shared_ptr<TutorialHost>& host, int stepId, dbManager& store,
                  const platform::ValueMap& params = {});

// Puts an owned topping in use (or out of use) only while fewer than nine are in use.
void setInUseIngredient(const std::string& itemId, bool inUse, dbManager& store);

// A date and time as the time service or the device clock gives it.
struct DateTimeRecord {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTimeRecord&) const = default;
};

// The device's current local date and time.
DateTimeRecord localDate();

// One GET, without headers or body, to the time service; its completion goes to `listener`.
uint64_t getNetworkTime(platform::network::Listener listener);
// The most the time service's answer may bring: a date is a few hundred bytes.
constexpr uint64_t kMaxTimeAnswerBytes = 16 * 1024;
// How long a time-service request may take, connection included. Start-up holds the first scene
// for it, and its failure falls back to the local date.
constexpr int kTimeServiceTimeoutMs = 5000;

// Without a text: the local date. With one: the decoded answer when it is JSON holding the
// numbers `year`, `month` and `day` (and `hour`, `minute`, `second` when present); a text that is
// no JSON, or JSON without those numbers, gives no date.
std::optional<DateTimeRecord> parseServerDateTime(const std::optional<std::string>& answer);

// The first item of `items` whose `type` equals `type`, or an empty value. Callers pass the
// catalogue rows in use and ask for the cutlery, plate, napkin and so on.
template <class List>
auto getInUseAccessories(const std::string& type, const List& items) -> typename List::value_type {
  for (const auto& item : items) {
    if (item && item->type == type) return item;
  }
  return {};
}

// The same text splitter as utility::split.
std::vector<std::string> split(const std::string& text, char separator);

}  // namespace commonFunctions
