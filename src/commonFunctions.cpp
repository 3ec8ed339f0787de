/*
 * Counts the locked items the player's cash can pay for and shows the number as a badge, next to a
 * few thin helpers. The badge itself stores the count it shows, and each call finds it among the
 * target's children, so no other state is kept. A changed count replaces the badge rather than
 * editing it.
 */
#include "commonFunctions.h"

#include "config/global.h"
#include "core/i18n.h"
#include "core/utility.h"
#include "dataMapper.h"
#include "dbManager.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/time/Transition.h"

namespace commonFunctions {

std::string i18n(const std::string& key) {
  // The leading :: is needed: without it the name would resolve to this same function and recurse
  // without end.
  return ::i18n(key);
}

const std::vector<std::string> kAffordTypes = {"ingredient", "wine",      "spaghetti", "soup", "glass",
                                               "plate",      "cheftable", "cutlery",   "salt", "pepper",
                                               "mat",        "napkin",    "background"};

std::shared_ptr<AffordBadge> affordBadgeOf(const platform::GroupPtr& target) {
  if (!target) return nullptr;
  for (const auto& child : target->children()) {
    if (child->name != "affordCount") continue;
    // The name alone isn't enough: a child of another class with that name is passed over and the
    // search goes on.
    if (auto badge = std::dynamic_pointer_cast<AffordBadge>(child)) return badge;
  }
  return nullptr;
}

void showAffordCount(const std::optional<std::string>& type, dbManager& store,
                     const platform::GroupPtr& target, double x, double y) {
  if (!target) return;
  const long long cash = store.getTotalCash();
  long long count = 0;
  for (const auto& t : type ? std::vector<std::string>{*type} : kAffordTypes) {
    for (const auto& row : dataMapper::getItemsByType(store, t)) {
      // A price equal to the cash counts too: with 500 in cash, locked items at 300, 500 and 700
      // give 2.
      if (row && !row->unlocked && row->unlockPrice <= static_cast<double>(cash)) ++count;
    }
  }

  auto badge = affordBadgeOf(target);
  // Returning here keeps the growth animation from replaying on each refresh; the badge also keeps
  // its old place, whatever x and y are.
  if (count > 0 && badge && badge->count == count) return;
  // Removed before the zero check, so a count that drops to 0 clears the old badge.
  if (badge) badge->removeSelf();
  if (count == 0) return;

  badge = std::make_shared<AffordBadge>();
  badge->name = "affordCount";
  badge->count = count;
  badge->x = x;
  badge->y = y;
  auto disc = platform::Circle::create(10);
  disc->setFillColor(230, 0, 0);
  badge->insert(disc);
  platform::TextOptions o;
  o.text = std::to_string(count);
  o.font = hoboFont;
  o.fontSize = 18;
  o.embossed = true;
  auto number = platform::Text::create(o);
  number->name = "affordCountText";
  number->setTextColor(255, 255, 255);
  // Only the number starts at a tenth of its size and grows to full in 300 ms; the disc is
  // full-sized from the start.
  number->xScale = number->yScale = 0.1;
  badge->insert(number);
  target->insert(badge);
  platform::TweenParams grow;
  grow.xScale = 1;
  grow.yScale = 1;
  grow.time = 300;
  platform::transition::to(number, std::move(grow));
}

void setInUseIngredient(const std::string& itemId, bool inUse, dbManager& store) {
  // Patties, of which this game sells none, would share the toppings' nine places.
  if (store.getInUseIngredients().size() + store.getInUsePatties().size() < 9)
    store.setUseItem(itemId, inUse);
}

std::vector<std::string> split(const std::string& text, char separator) {
  return utility::split(text, separator);
}

}  // namespace commonFunctions
