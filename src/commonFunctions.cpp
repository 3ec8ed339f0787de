#include "commonFunctions.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "core/utility.h"
#include "dataMapper.h"
#include "dbManager.h"
#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/display/Text.h"
#include "platform/system/Screen.h"
#include "platform/time/Transition.h"
#include "platform/util/Json.h"
#include "platform/util/Saturate.h"

namespace commonFunctions {

std::string i18n(const std::string& key) {
  return ::i18n(key);
}

platform::GroupPtr showToast(const std::string& text, bool animate) {
  auto toast = platform::Group::create();
  toast->name = "toast";
  platform::TextOptions o;
  o.text = text;
  o.font = hoboFont;
  o.fontSize = 20;
  o.embossed = true;
  auto label = platform::Text::create(o);
  label->name = "toastText";
  label->setTextColor(250, 204, 46);
  auto box = platform::Rect::create(label->width() + 20, label->height() + 8);
  box->name = "toastBox";
  box->setFillColor(0, 0, 0, 160);
  toast->insert(box);
  toast->insert(label);
  const auto& screen = platform::screen();
  toast->x = screen.contentWidth / 2;
  toast->y = screen.contentHeight / 2;
  platform::stage().top()->insert(toast);

  if (animate) {
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.delay = 2600;
    fade.time = 300;
    std::weak_ptr<platform::Group> weak = toast;
    fade.onComplete = [weak] {
      if (auto t = weak.lock()) t->removeSelf();
    };
    platform::transition::to(toast, std::move(fade));
  }
  return toast;
}

const std::vector<std::string> kAffordTypes = {"ingredient", "wine",      "spaghetti", "soup", "glass",
                                               "plate",      "cheftable", "cutlery",   "salt", "pepper",
                                               "mat",        "napkin",    "background"};

std::shared_ptr<AffordBadge> affordBadgeOf(const platform::GroupPtr& target) {
  if (!target) return nullptr;
  for (const auto& child : target->children()) {
    if (child->name != "affordCount") continue;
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
      if (row && !row->unlocked && row->unlockPrice <= static_cast<double>(cash)) ++count;
    }
  }

  auto badge = affordBadgeOf(target);
  if (count > 0 && badge && badge->count == count) return;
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
  number->xScale = number->yScale = 0.1;
  badge->insert(number);
  target->insert(badge);
  platform::TweenParams grow;
  grow.xScale = 1;
  grow.yScale = 1;
  grow.time = 300;
  platform::transition::to(number, std::move(grow));
}

namespace {

std::vector<TutorialStep>& steps() {
  static std::vector<TutorialStep> s;
  return s;
}

}  // namespace

void setTutorialSteps(std::vector<TutorialStep> list) {
  steps() = std::move(list);
}

void showTutorial(const std::shared_ptr<TutorialHost>& host, int stepId, dbManager& store,
                  const platform::ValueMap& params) {
  if (!host || store.isTutorialRan(stepId)) return;
  const TutorialStep* step = nullptr;
  for (const auto& s : steps()) {
    if (s.id == stepId) step = &s;
  }
  if (!step || !step->loadTutLayout) return;
  if (host->pauseGame) host->pauseGame();

  std::weak_ptr<TutorialHost> weakHost = host;
  dbManager* storePtr = &store;
  auto onNext = [weakHost, storePtr] {
    auto h = weakHost.lock();
    if (!h) return;
    if (h->tutMask) h->tutMask->removeSelf();
    h->currentTut += 1;
    showTutorial(h, h->currentTut, *storePtr);
  };
  auto group = platform::Group::create();
  group->name = "tutorial" + std::to_string(stepId);
  const TutorialStep chosen = *step;  // the step may replace the list while it builds
  chosen.loadTutLayout(group, onNext, host->resumeGame, store, params);
  if (host->view) host->view->insert(group);
  host->tutMask = group;
  host->tutItem = chosen.itemName;
}

void setInUseIngredient(const std::string& itemId, bool inUse, dbManager& store) {
  // Patties, of which this game sells none, would share the toppings' nine places.
  if (store.getInUseIngredients().size() + store.getInUsePatties().size() < 9)
    store.setUseItem(itemId, inUse);
}

DateTimeRecord localDate() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

uint64_t getNetworkTime(platform::network::Listener listener) {
  platform::network::Params params;
  params.maxBytes = kMaxTimeAnswerBytes;
  params.timeoutMs = kTimeServiceTimeoutMs;
  return platform::network::request(config::services().timeService, "GET", std::move(listener), params);
}

std::optional<DateTimeRecord> parseServerDateTime(const std::optional<std::string>& answer) {
  if (!answer) return localDate();
  auto decoded = platform::json::decode(*answer);
  if (!decoded || !decoded->is_object()) return std::nullopt;
  const auto& v = *decoded;
  // Each part held to the range of a whole number, so that a hostile answer never wraps round
  // (whether the parts make a date is the reader's to check).
  auto number = [&v](const char* key) -> std::optional<int> {
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return std::nullopt;
    return static_cast<int>(platform::numbers::clampToRange(
        it->get<double>(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  auto year = number("year"), month = number("month"), day = number("day");
  if (!year || !month || !day) return std::nullopt;
  return DateTimeRecord{*year,
                        *month,
                        *day,
                        number("hour").value_or(0),
                        number("minute").value_or(0),
                        number("second").value_or(0)};
}

std::vector<std::string> split(const std::string& text, char separator) {
  return utility::split(text, separator);
}

platform::ButtonOptions coinsButtonOptions(const std::string& id, const std::string& label, double w,
                                           double h, double fontSize) {
  platform::ButtonOptions o;
  o.id = id;
  o.defaultFile = "media/store/ui/coinsbutton.png";
  o.overFile = "media/store/ui/coinsbuttonpressed.png";
  o.width = w;
  o.height = h;
  o.label = label;
  o.font = hoboFont;
  o.fontSize = fontSize;
  return o;
}

void fitTextBetween(const platform::DisplayObjectPtr& text, double x, double left, double right) {
  if (!text || right <= left) return;
  const double w = text->localBounds().width();
  const double room = right - left;
  if (w > room) {
    text->xScale = text->yScale = room / w;
    text->x = (left + right) / 2;
    return;
  }
  text->x = std::clamp(x, left + w / 2, right - w / 2);
}

}  // namespace commonFunctions
