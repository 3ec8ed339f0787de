/*
 * Decides whether a daily reward is due, pays it and shows the streak. create compares the stored
 * date with today as day numbers: an equal date goes straight to the menu, otherwise it works out
 * the streak day r. payReward pays for that day and returns the streak's entries so far, and
 * buildView draws from that list alone, its length deciding which boxes are open. The store is
 * written before anything is drawn, so leaving early costs the player nothing. rewarded_ tells
 * enter that there is a view; tap, back key and timer all end in leave, where the first call wins.
 */
#include "scenes/dailyRewards.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/global.h"
#include "core/i18n.h"
#include "dataMapper.h"
#include "dbManager.h"
#include "helpers/rewardHelper.h"
#include "platform/display/Display.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/Transition.h"
#include "shopRules.h"
#include "startup.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

constexpr const char* kCoin = "media/store/coin1.png";
// Streak day k's box: its centre from the row's middle, and its size.
constexpr double kBoxX[5] = {-186, -109, -32, 45, 155};
constexpr double kSmallW = 75, kSmallH = 84, kBigW = 134, kBigH = 94;
// Milliseconds from the building of the view: the reveal runs from 1000 to 1400, done well before
// the scene leaves by itself at 5000.
constexpr uint64_t kRevealDelay = 1000, kRevealTime = 400, kStayTime = 5000;

std::string fillNumber(std::string pattern, long long n) {
  const auto at = pattern.find("%s");
  if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
  return pattern;
}

// The "amount" key marks an entry as cash; items and toppings carry "name" instead, and buildView
// picks its text by that.
nlohmann::json cashEntry(long long amount, double w, double h) {
  return {{"image", kCoin}, {"width", w}, {"height", h}, {"amount", amount}};
}

// Earlier entries come back from the store, so a missing key or a value of another type gives the
// fallback instead of throwing.
double number(const nlohmann::json& entry, const char* key, double fallback) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string text(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

platform::SceneRegistrar<dailyRewards> registration("dailyRewards");

}  // namespace

dailyRewards::dailyRewards() = default;
dailyRewards::~dailyRewards() {
  leaveTimer_.cancel();
  revealTimer_.cancel();
}

long long dailyRewards::dayNumber(int year, int month, int day) {
  // Days since 1970-01-01 of the proleptic Gregorian calendar; no time zone or summer time enters.
  const long long y = year - (month <= 2 ? 1 : 0);
  // Division rounds toward zero, so negative years are shifted by 399 first to round down; yoe
  // then stays within 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Months count from March = 0 to February = 11, which puts the leap day at the very end of the
  // year, where it moves no other month.
  const long long mp = (month + 9) % 12;
  // The fraction gives the days before the month: 0 for March, 31 for April, 61 for May.
  const long long doy = (153 * mp + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. 2024-02-29 gives 19782 and 2024-03-01 gives 19783, so
  // neighbouring dates differ by exactly one, as the streak test in create needs.
  return era * 146097 + doe - 719468;
}

// Shrinks a picture whose longer side is over 96 so that this side becomes 90, and never enlarges.
// 114 x 75 gets 90 / 114 and ends as 90 x 59.2; 76 x 50 stays as it is.
double dailyRewards::fitScale(double w, double h) {
  if (w >= h && w > 96) return 90 / w;
  if (h > w && h > 96) return 90 / h;
  return 1;
}

nlohmann::json dailyRewards::payReward(dbManager& store, long long r) {
  const long long day = std::max<long long>(store.getDay(), 1);
  // The cash factor rises by one every ten game days: days 1 to 10 give 1, day 11 gives 2.
  const long long m = (day + 9) / 10;
  // The first day of a streak starts an empty list; later days add to the saved one.
  nlohmann::json list = r > 1 ? store.getPreviousRewards() : nlohmann::json::array();
  if (!list.is_array()) list = nlohmann::json::array();

  auto payCash = [&](long long amount, double w, double h) {
    list.push_back(cashEntry(amount, w, h));
    store.addCash(amount);
  };
  if (r <= 3) {
    // Days 1, 2 and 3 pay 100, 150 and 200 times m, so the third day pays 400 on game day 11.
    payCash((50 * r + 50) * m, 76, 50);
  } else if (r == 4) {
    if (CatalogRow item = rewardHelper::getCheapItem(store)) {
      nlohmann::json entry = {
          {"image", item->img}, {"width", item->width}, {"height", item->height}, {"name", item->name}};
      list.push_back(std::move(entry));
      // The item is won but not put into use, unlike the topping of the fifth day.
      store.addItem(item->itemId, item->type, false);
      item->unlocked = true;
      item->inUse = false;
    } else {
      payCash(250 * m, 114, 75);
    }
  } else {
    if (CatalogRow topping = rewardHelper::getCheapIngredient(store)) {
      nlohmann::json entry = {{"image", "media/store/" + topping->imgName + ".png"},
                              {"width", topping->width},
                              {"height", topping->height},
                              {"name", topping->name}};
      list.push_back(std::move(entry));
      store.addItem(topping->itemId, "ingredient", false);
      topping->unlocked = true;
      commonFunctions::setInUseIngredient(topping->itemId, true, store);
      // The row is marked as in use only if the store's list holds the topping after the call
      // above.
      for (const auto& o : store.getInUseIngredients())
        if (o.itemId == topping->itemId) topping->inUse = true;
      shopRules::unlockPizzas(store);
    } else {
      payCash(300 * m, 114, 75);
    }
  }
  // The whole list is saved, not just today's entry, because tomorrow's payment builds on it.
  store.saveRewards(list);
  return list;
}

void dailyRewards::create(const platform::ValueMap&) {
  auto store = dbManager::shared();
  const commonFunctions::DateTimeRecord now = today();
  const long long todayN = dayNumber(now.year, now.month, now.day);

  // 1. A first start stores the date of this start and counts as a broken streak.
  long long r = 1;
  if (auto last = store->getLastRun()) {
    const long long lastN = dayNumber(last->year, last->month, last->day);
    // 3. Already started today: nothing is paid, stored or shown. The menu takes over at once: a
    //    fade would only show this scene's empty frames.
    if (lastN == todayN) {
      scenes().gotoScene("mainMenu");
      return;
    }
    // 4. Yesterday goes on with the streak; anything else (older, or a clock set back) breaks it.
    if (lastN == todayN - 1) {
      const long long stored = store->getRewardDay();
      // A stored 4 leads to 5; a finished streak of 5, or a value out of range, starts again at 1.
      r = stored >= 5 || stored < 1 ? 1 : stored + 1;
    }
  } else {
    commonFunctions::DateTimeRecord first = now;
    if (auto dt = scenes().state().object<commonFunctions::DateTimeRecord>(startup::kCurrentDt)) first = *dt;
    store->setLastRun({first.year, first.month, first.day});
  }
  store->setRewardDay(r);

  // 5. The reward, 6. today as the last date, 7. the view.
  const nlohmann::json list = payReward(*store, r);
  // From here on another start on the same date takes the early return above.
  store->setLastRun({now.year, now.month, now.day});
  rewarded_ = true;
  sound_ = platform::Audio::loadSound("media/audio/daily-reward.mp3");
  buildView(list);
}

void dailyRewards::buildView(const nlohmann::json& list) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const auto& v = view();
  const long long n = static_cast<long long>(list.size());
  // The first screen of a start: its pictures are decoded together rather than one after another.
  std::vector<std::string> pictures = {"media/daily/bg.png", "media/daily/window.png",
                                       "media/daily/present.png"};
  // These names must match the ones the box loop below puts together, or the wrong pictures are
  // decoded ahead.
  for (long long k = 1; k <= 5; ++k)
    pictures.push_back(std::string("media/daily/") + (k == 5 ? "bigbox" : "box") +
                       (k <= n ? "_open.png" : "_closed.png"));
  for (const auto& e : list) pictures.push_back(text(e, "image"));
  platform::preloadPictures(pictures);

  platform::display::newImage(v, "media/daily/bg.png", W / 2, H / 2, sc.actualContentWidth,
                              sc.actualContentHeight)
      ->name = "dailyBackground";
  auto title = platform::display::newEmbossedText(v, i18n("dailybonusreward"), W / 2, 18, hoboFont, 28);
  title->setTextColor(255, 255, 255);
  title->name = "dailyTitle";
  const double windowY = H / 2 - 60;
  platform::display::newImage(v, "media/daily/window.png", W / 2, windowY, 441, 124)->name = "dailyWindow";

  // Leaving on a tap anywhere.
  auto area = platform::display::newRect(v, W / 2, H / 2, sc.actualContentWidth, sc.actualContentHeight);
  // The area is invisible, so it has to be made hit-testable to receive taps.
  area->alpha = 0;
  area->isHitTestable = true;
  area->name = "dailyTapArea";
  area->addTapListener([this](platform::TapEvent&) {
    leave();
    return true;
  });
  platform::display::newText(v, i18n("taptocontinue"), W / 2, H - 18, hoboFont, 18)->name = "dailyTapText";

  // The five boxes.
  const double rowY = 0.7 * H;
  for (long long k = 1; k <= 5; ++k) {
    const bool big = k == 5;
    const double bx = W / 2 + kBoxX[k - 1];
    const bool open = k <= n;
    const std::string pic =
        std::string("media/daily/") + (big ? "bigbox" : "box") + (open ? "_open.png" : "_closed.png");
    auto box = platform::display::newImage(v, pic, bx, rowY, big ? kBigW : kSmallW, big ? kBigH : kSmallH);
    box->name = "dailyBox" + std::to_string(k);
    if (open) {
      const auto& e = list[static_cast<size_t>(k - 1)];
      const double w = number(e, "width", 76), h = number(e, "height", 50);
      // Fitted first, then cut to 0.4, or 0.8 in the big box: 76 x 50 shows as 30.4 x 20, and 114
      // x 75 in the fifth box as 72 x 47.4.
      const double s = fitScale(w, h) * 0.4 * (big ? 2 : 1);
      auto img =
          platform::display::newImage(v, text(e, "image"), bx - (big ? 5 : 0), rowY - 10, w * s, h * s);
      img->name = "dailyPicture" + std::to_string(k);
      // Today's picture starts hidden under a present, and the two cross-fade after the delay.
      if (k == n) {
        img->alpha = 0;
        auto present = platform::display::newImage(v, "media/daily/present.png", img->x, img->y, 36, 41);
        present->name = "dailyPresent";
        revealTimer_ = performWithDelay(kRevealDelay, [this, img, present] {
          platform::PlayOptions once;
          once.channel = SOUND_CHANNEL;
          platform::Audio::play(sound_, once);
          platform::TweenParams in;
          in.alpha = 1;
          in.time = kRevealTime;
          platform::transition::to(img, std::move(in));
          platform::TweenParams out;
          out.alpha = 0;
          out.time = kRevealTime;
          platform::transition::to(present, std::move(out));
        });
      }
    }
    std::string label;
    // With n = 2 the labels run claimed, today, tomorrow, then the numbers 4 and 5. With n = 5 no
    // box says tomorrow.
    if (k >= n + 2)
      label = fillNumber(i18n("day"), k);
    else if (k == n + 1)
      label = i18n("tomorrow");
    else if (k == n)
      label = i18n("today");
    else
      label = i18n("claimed");
    auto t = platform::display::newText(v, label, bx, rowY + 25, hoboFont, 12);
    if (open) t->setTextColor(0, 0, 0);
    t->name = "dailyLabel" + std::to_string(k);
  }

  // Today's reward in the window.
  if (n > 0) {
    const auto& e = list.back();
    const double w = number(e, "width", 76), h = number(e, "height", 50);
    const double s = fitScale(w, h);
    platform::display::newImage(v, text(e, "image"), W / 2 - 130, windowY, w * s, h * s)->name =
        "dailyTodayPicture";
    std::string line = i18n("todayyouget");
    if (e.contains("amount"))
      line += " € " + std::to_string(static_cast<long long>(number(e, "amount", 0)));
    else
      line += " " + i18n(text(e, "name"));
    auto t = platform::display::newText(v, line, W / 2 + 50, windowY, hoboFont, 18);
    t->setTextColor(0, 0, 0);
    t->name = "dailyTodayText";
  }
  // The line sits midway between window and boxes: at H = 320 between 162 and 182, so at 172.
  const double windowBottom = windowY + 62, boxesTop = rowY - kSmallH / 2;
  platform::display::newText(v, i18n("comebacktomorrow"), W / 2, (windowBottom + boxesTop) / 2, hoboFont, 20)
      ->name = "dailyComeBack";

  leaveTimer_ = performWithDelay(kStayTime, [this] { leave(); });
}

void dailyRewards::enter(const platform::ValueMap&) {
  // After the early return in create the scene is already on its way to the menu and needs no back
  // key.
  if (!rewarded_) return;
  listenForBack([this] { leave(); });
}

void dailyRewards::leave() {
  leaveTimer_.cancel();
  if (leaving_) return;
  leaving_ = true;
  scenes().gotoScene("mainMenu", "fade", 300);
}

void dailyRewards::exit() {
  removeKeyListeners();
  // Both timers stop before the sound is disposed of, since a pending reveal would still play it.
  leaveTimer_.cancel();
  revealTimer_.cancel();
  platform::Audio::stop(SOUND_CHANNEL);
  platform::Audio::dispose(sound_);
}

void dailyRewards::destroy() {
  leaveTimer_.cancel();
  revealTimer_.cancel();
}
