#pragma once
// Small operations many screens share: the affordable-items badge and the in-use rules here; the
// toast, the coach-mark runner, the dates and the button pieces in common/, under the same name.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/buttons.h"
#include "common/coachMarks.h"
#include "common/dates.h"
#include "common/toast.h"
#include "platform/display/Group.h"

class dbManager;

namespace commonFunctions {

// The text lookup, reachable here too.
std::string i18n(const std::string& key);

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

// Puts an owned topping in use (or out of use) only while fewer than nine are in use.
void setInUseIngredient(const std::string& itemId, bool inUse, dbManager& store);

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
