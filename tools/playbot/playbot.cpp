// playbot: plays the game headless as a player would, through touches and drags only, and prints
// one JSON line per day.
//
//   playbot [--days N] [--seed S] [--device NAME] [--data DIR] [--idle] [--tutorial] [--events]
//           [--buy-offer] [--social] [--screenshots DIR] [--window]
//
// It starts the game on a fresh documents folder (or DIR) through the game's own start-up, every
// step of it (the run counted, the date of the start, the rate question, the ad services, ...),
// with the random numbers seeded from S; it taps the daily login reward away once it has come up,
// and goes from the main menu into the day. On the way it opens the title doors, quits the like
// and follow prompts, taps interstitials away, closes the end-of-day discount offer and answers the
// rate question with "dontknow". In the day it reads each seated customer's order, builds that pizza from the
// desk's boxes (dough, the recipe's toppings, cheese), bakes it and drags it to the customer, or drags the
// side dish from the mat; from the end of day it goes on to the next day (or the same day again).
// --idle serves nobody, so every customer runs out of patience. --tutorial follows every coach mark
// as a first-time player would (touching or dragging from inside its hole what it points at: the
// desk's boxes, the pizza into the oven and to the customer, the wine, the store button, the
// pepperoni card, which it buys, and the pause button, whose recipe book it opens), where without it
// the bot presses "SKIP ALL"; with --idle as well it takes the baked pizza up and puts it back
// instead of serving it. --events adds a line for every
// payment and every dustbin penalty with the amounts the game paid, for every scene and overlay
// entered ({"event":"scene","name":...}, {"event":"overlay","name":...}) and for every request that
// reached the ad service ({"event":"ad","kind":"interstitial"|"banner"|"hide"}). --buy-offer buys
// the first discount offer met, through the sandbox store's own dialog. --social starts a local
// graph endpoint and a local microblog on 127.0.0.1 in this process, points the game at them and,
// at every end of day, posts to both through the post buttons and the post box (the first microblog
// post signs in through the web popup, whose "browser" agrees); with --events each post result the
// game hands its reward is a line {"event":"post","platform":...,"error":...}. --screenshots writes
// a PNG of each scene it passes. --window plays in a real window on the real clock instead (as fast
// as a player, for watching it or measuring what a played day costs), stopping when the window
// closes. Exit status 0 when every asked-for day was played.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/content.h"
#include "config/global.h"
#include "config/keys.h"
#include "datas/IFriend.h"
#include "datas/ILevels.h"
#include "datas/IPizzaDesk.h"
#include "datas/ITimer.h"
#include "datatables/pizza.h"
#include "dbManager.h"
#include "helpers/socialhelper.h"
#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/Frame.h"
#include "platform/display/Text.h"
#include "platform/native/Alert.h"
#include "platform/net/Network.h"
#include "platform/render/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/DesktopAds.h"
#include "platform/services/social/GraphSocialNetwork.h"
#include "platform/services/webpopup/BrowserWebPopup.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "platform/testing/LocalSocial.h"
#include "platform/widgets/Button.h"
#include "scenes/endOfDay.h"
#include "scenes/game.h"
#include "scenes/gameProbe.h"
#include "startup.h"

namespace {

using platform::Vec2;
using json = nlohmann::ordered_json;

struct Args {
  int days = 1;
  uint64_t seed = 1;
  std::string device = "iphone4";
  std::string data;
  bool idle = false;
  bool tutorial = false;
  bool events = false;
  bool buyOffer = false;
  bool social = false;
  bool window = false;
  std::string screenshots;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (k == "--days" && value(v))
      a.days = std::max(0, std::atoi(v.c_str()));
    else if (k == "--seed" && value(v))
      a.seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (k == "--device" && value(v))
      a.device = v;
    else if (k == "--data" && value(v))
      a.data = v;
    else if (k == "--screenshots" && value(v))
      a.screenshots = v;
    else if (k == "--idle")
      a.idle = true;
    else if (k == "--tutorial")
      a.tutorial = true;
    else if (k == "--events")
      a.events = true;
    else if (k == "--buy-offer")
      a.buyOffer = true;
    else if (k == "--social")
      a.social = true;
    else if (k == "--window")
      a.window = true;
    else {
      std::fprintf(stderr,
                   "usage: playbot [--days N] [--seed S] [--device NAME] [--data DIR] [--idle] [--tutorial] "
                   "[--events] "
                   "[--buy-offer] [--social] [--screenshots DIR] [--window]\n");
      return false;
    }
  }
  return true;
}

void line(const json& j) {
  std::fputs((j.dump() + "\n").c_str(), stdout);
  std::fflush(stdout);
}

platform::SceneManager& scenes() {
  return platform::SceneManager::instance();
}

// The desktop ad service, telling each request that reached it as it arrives.
class ReportingAdService : public platform::AdService {
 public:
  explicit ReportingAdService(bool report) : report_(report) {}
  void init(const std::string& provider, const std::string& bannerUnit, Listener listener) override {
    ads_.init(provider, bannerUnit, std::move(listener));
  }
  void load(const std::string& kind, const std::string& unit, bool testMode) override {
    ads_.load(kind, unit, testMode);
  }
  void showBanner(double x, double y, const std::string& unit) override {
    tell("banner");
    ads_.showBanner(x, y, unit);
  }
  void showInterstitial(const std::string& unit) override {
    tell("interstitial");
    ads_.showInterstitial(unit);
  }
  void hide() override {
    tell("hide");
    ads_.hide();
  }
  const std::vector<platform::AdRequest>& requests() const override { return ads_.requests(); }

 private:
  void tell(const char* kind) const {
    if (report_) line({{"event", "ad"}, {"kind", kind}});
  }
  bool report_;
  platform::DesktopAdService ads_;
};

// The buttons the bot presses on the screens around the day, by their display names, first found.
const std::vector<std::string> kMenuStart = {"continueButton", "newGameButton"};
const std::vector<std::string> kEndOfDayOn = {"continueButton", "replayButton"};
// The end of day's doors, board and buttons have come in by then.
constexpr uint64_t kEndOfDaySettleMs = 2500;
// A player's look at something that came up (an ad, a prompt, an alert) before answering it.
constexpr uint64_t kGlanceMs = 500;
// How long the bot looks at the menu after opening the title doors.
constexpr uint64_t kAfterDoorsMs = 1500;
// The daily login reward opens today's box after a second; the bot looks at it that long and more.
constexpr uint64_t kDailyRewardLookMs = 1500;
// How long the bot waits for its purchase to close the offer.
constexpr uint64_t kPurchaseWaitMs = 5000;

class Bot {
 public:
  Bot(const Args& args, platform::testing::Harness& h, dbManager& store) : a_(args), h_(h), store_(store) {}

  // Plays until the asked-for days are done; false when the game got stuck.
  bool run() {
    constexpr uint64_t kStep = 100;
    constexpr uint64_t kDayLimitMs = 20 * 60 * 1000;  // no day of this game lasts that long
    uint64_t sinceProgress = 0;
    while (daysDone_ < a_.days || !finalSceneShown()) {
      if (sinceProgress > kDayLimitMs) {
        std::fprintf(stderr, "playbot: stuck in scene '%s'\n", scenes().getCurrentSceneName().c_str());
        return false;
      }
      const int before = daysDone_;
      step();
      h_.advance(kStep);
      if (platform::Engine::exitRequested()) return false;  // the window was closed
      sinceProgress = daysDone_ != before ? 0 : sinceProgress + kStep;
      if (daysDone_ >= a_.days && !platform::SceneManager::isRegistered("endOfDay")) break;
      if (daysDone_ >= a_.days && finalSceneShown()) break;
    }
    return true;
  }

 private:
  bool finalSceneShown() const {
    return daysDone_ >= a_.days && lastScene_ == "endOfDay" && sceneAge_ >= kEndOfDaySettleMs;
  }

  void step() {
    auto& sm = scenes();
    const std::string name = sm.getCurrentSceneName();
    if (name != lastScene_) {
      lastScene_ = name;
      sceneAge_ = 0;
      shot_ = false;
    } else {
      sceneAge_ += 100;
    }
    if (sm.isChanging()) return;
    if (answerWhatCameUp()) return;
    if (name == "game") return playDay();
    if (name == "dailyRewards") {
      // Once today's box has opened, a tap anywhere goes on to the menu.
      if (sceneAge_ >= kDailyRewardLookMs) h_.tap("dailyTapArea");
      return;
    }
    if (name == "mainMenu") {
      // The title doors of the run's first menu open on a touch.
      if (auto doors = h_.find("wholeScreen"); doors && h_.isShown(doors)) {
        if (sceneAge_ >= kGlanceMs) {
          h_.tap(doors);
          doorsOpenedAt_ = h_.now();
        }
        return;
      }
      // A second after the doors the menu may bring a prompt or an ad: the bot waits for it.
      if (doorsOpenedAt_ && h_.now() - *doorsOpenedAt_ < kAfterDoorsMs) return;
      return pressAfter(kMenuStart, 1500, "menu");
    }
    if (name == "endOfDay") {
      if (a_.social && sceneAge_ >= kEndOfDaySettleMs) postFromEndOfDay();
      return pressAfter(kEndOfDayOn, kEndOfDaySettleMs, "endofday");
    }
    if (a_.tutorial && name == "enhance") return shopLesson();
    if (a_.tutorial && name == "recipeBook") {
      if (sceneAge_ >= 1500) tapShown("returnButton");
      return;
    }
  }

  // --- posting (--social) ---

  // Runs frames at a standing clock until `done` holds; the local servers answer in real time.
  static bool waitReal(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      platform::Frame::run(platform::Clock::now());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  platform::DisplayObjectPtr shown(const std::string& name) const {
    for (const auto& o : h_.findAll(name))
      if (h_.isShown(o)) return o;
    return nullptr;
  }

  // Both posts of this end of day, once per visit: the button, the box, its send button, and the
  // result the game hands its reward.
  void postFromEndOfDay() {
    auto* scene = scenes().getScene("endOfDay");
    if (!scene || scene->view() == postedFrom_) return;
    postedFrom_ = scene->view();
    for (const char* button : {"fbPostButton", "tweetButton"}) {
      auto b = shown(button);
      if (!b) return;  // the Japanese edition has no post buttons
      const size_t before = postResults_;
      h_.tap(b);
      if (!waitReal([&] { return shown("postBox") || postResults_ > before; })) {
        std::fprintf(stderr, "playbot: no post box after %s\n", button);
        return;
      }
      if (postResults_ > before) continue;  // failed before the box
      h_.tap(shown("postSend"));
      h_.advance(20);  // the send button acts 10 ms after its release
      if (!waitReal([&] { return postResults_ > before; }))
        std::fprintf(stderr, "playbot: no answer to the post of %s\n", button);
    }
  }

  // What came up over the screens: an alert, an interstitial, a prompt or the discount offer. It is
  // answered once it has shown for a glance; true while something is up.
  bool answerWhatCameUp() {
    std::string what;
    platform::DisplayObjectPtr target;
    if (platform::shownAlertCount() > 0) {
      what = "alert";
      auto title = std::dynamic_pointer_cast<platform::Text>(h_.find("alertTitle"));
      // The sandbox store's confirmation is answered "Buy" only for the offer the bot buys.
      const bool purchase = title && title->text() == "Sandbox purchase";
      target = h_.find(purchase && buying_ ? "alertButton1" : "alertButton2");
    } else if (auto ad = h_.find("adInterstitialCover"); ad && h_.isShown(ad)) {
      what = "interstitial";
      target = ad;
    } else if (auto quit = h_.find("promptQuit"); quit && h_.isShown(quit)) {
      what = "prompt";
      target = quit;
    } else if (auto close = h_.find("offerClose"); close && h_.isShown(close)) {
      what = "offer";
      if (a_.buyOffer && !offerBought_) {
        target = h_.find("offerBuy");
      } else if (!buying_ || h_.now() - upSince_.value_or(h_.now()) > kPurchaseWaitMs) {
        // A purchase that never came through leaves the offer to be closed.
        buying_ = false;
        target = close;
      }
    } else {
      buying_ = false;
      upSince_.reset();
      return false;
    }
    if (what != up_ || !upSince_) {
      up_ = what;
      upSince_ = h_.now();
      return true;
    }
    if (h_.now() - *upSince_ < kGlanceMs || !target) return true;
    if (what == "offer" && a_.buyOffer && !offerBought_) offerBought_ = buying_ = true;
    h_.tap(target);
    upSince_ = h_.now();  // the next answer, if any, after another glance
    return true;
  }

  void screenshot(const std::string& what) {
    if (a_.screenshots.empty() || shot_) return;
    shot_ = true;
    std::error_code ec;
    std::filesystem::create_directories(a_.screenshots, ec);
    char file[64];
    std::snprintf(file, sizeof file, "%02d-%s.png", ++shots_, what.c_str());
    h_.screenshot((std::filesystem::path(a_.screenshots) / file).string());
  }

  // Presses the first of the buttons that is on screen, once the screen has settled.
  void pressAfter(const std::vector<std::string>& buttons, uint64_t settleMs, const std::string& what) {
    if (sceneAge_ < settleMs) return;
    screenshot(what);
    if (daysDone_ >= a_.days) return;
    for (const auto& b : buttons) {
      auto o = h_.find(b);
      auto button = std::dynamic_pointer_cast<platform::Button>(o);
      if (button && !button->isEnabled()) continue;
      if (o && h_.isShown(o)) {
        h_.tap(o);
        return;
      }
    }
  }

  // --- the day ---

  void newDay(game& g) {
    dayView_ = g.view();
    reported_ = false;
    day_ = store_.getDay();
    gameProbe probe(g);
    probe.onPayment([this](const game::Payment& p) {
      if (a_.events)
        line({{"event", "payment"},
              {"day", day_},
              {"price", p.price},
              {"tips", p.tips},
              {"s", p.satisfaction},
              {"r", p.tipRate}});
    });
    probe.onPenalty([this](long long amount) {
      if (a_.events) line({{"event", "penalty"}, {"day", day_}, {"amount", amount}});
    });
  }

  void playDay() {
    auto* g = dynamic_cast<game*>(scenes().getScene("game"));
    if (!g || !g->view()) return;
    if (g->view() != dayView_) newDay(*g);
    if (gameProbe(*g).isDayOver()) {
      if (!reported_) {
        reported_ = true;
        ++daysDone_;
        line({{"day", day_},
              {"goal", g->iLevels->goal},
              {"earning", gameProbe(*g).dailyEarning()},
              {"met", gameProbe(*g).isMissionComplete()},
              {"cash", store_.getTotalCash()},
              {"served", gameProbe(*g).servedCount()},
              {"lost", gameProbe(*g).lostCount()}});
      }
      return;
    }
    int seated = 0;
    for (auto& s : g->seats) seated += s->occupied.lock() && s->occupied.lock()->sitDown ? 1 : 0;
    // The day's picture: once every seat the day may fill is taken, or from half time with anyone.
    const bool full = seated >= std::min<int>(g->iLevels->maxCustomer, static_cast<int>(g->seats.size()));
    if (full || (seated > 0 && 2 * g->iTimer->currentTime >= g->iTimer->totalTime)) screenshot("day");
    // A coach mark holds the day: the bot skips them all, as a player in a hurry would, or with
    // --tutorial follows it once it has read it.
    if (g->tutorial && g->tutorial->tutMask && h_.isShown(g->tutorial->tutMask)) {
      if (!a_.tutorial) {
        h_.tap("tutSkipAll");
        return;
      }
      const int id = stepOnShow();
      if (id != stepSeen_) stepSeen_ = id, stepSeenAt_ = h_.now();
      if (h_.now() < stepSeenAt_ + kReadStepMs) return;
      followStep(*g, id);
      stepSeen_ = 0;
      return;
    }
    // The pause button that the last lesson points at opens the pause overlay and its recipe book.
    if (a_.tutorial && scenes().getOverlayName() == "gamePause") {
      if (overlaySeenAt_ == 0) overlaySeenAt_ = h_.now();
      if (h_.now() >= overlaySeenAt_ + 800) tapShown("recipeBookButton");
      return;
    }
    overlaySeenAt_ = 0;
    if (a_.idle || lessonsLead()) return;
    if (h_.now() < busyUntil_) return;
    if (act(*g)) busyUntil_ = h_.now() + 150;  // a player's moment between two moves
  }

  static Vec2 at(const platform::DisplayObjectPtr& o) { return o->localToContent({0, 0}); }

  void dragTo(const platform::DisplayObjectPtr& o, Vec2 to) {
    const Vec2 from = at(o);
    h_.drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
  }

  Vec2 over(game& g, const IFriendPtr& c) const { return {c->getX(), gameProbe(g).deskGroup()->y - 20}; }

  static bool waiting(const IFriendPtr& c) {
    return c->sitDown && !c->isEating && !c->orders.empty() && !c->getRequestedPizzaImgName().empty();
  }
  static bool isPizza(const CatalogRow& r) { return r && r->type == "pizza"; }

  static const CatalogRow recipe(const std::string& imgName) {
    for (const auto& r : datatables::pizza().list)
      if (r->imgName == imgName) return r;
    return nullptr;
  }

  bool tapBox(IPizzaDesk& desk, const std::string& name) {
    std::shared_ptr<IPizzaDesk::Container> box;
    if (name == "dough")
      box = desk.doughBox;
    else if (name == "cheese")
      box = desk.cheeseBox;
    else
      for (auto& b : desk._containers)
        if (b->name == name) box = b;
    if (!box) return false;
    const Vec2 p = at(box->image);
    h_.tap(p.x, p.y);
    return true;
  }

  // One move of the player; false when there was nothing to do.
  bool act(game& g) {
    auto& desk = *g.iPizzaDesk;
    std::vector<IFriendPtr> queue;
    for (auto& c : g.friends)
      if (waiting(c)) queue.push_back(c);
    // The least patient first.
    std::stable_sort(queue.begin(), queue.end(), [](const IFriendPtr& x, const IFriendPtr& y) {
      return x->satisfactionLevel < y->satisfactionLevel;
    });

    if (desk.isPizzaCooked) {
      for (auto& c : queue) {
        if (c->getRequestedPizzaImgName() == desk.getCurrentPizza()) {
          dragTo(desk.prepPanPizzaGroup, over(g, c));
          return true;
        }
      }
    }
    for (auto& c : queue) {
      if (isPizza(c->orders.front())) continue;
      for (auto& s : desk._sides) {
        if (s.name == c->getRequestedPizzaImgName()) {
          dragTo(s.image, over(g, c));
          return true;
        }
      }
    }
    if (desk.isPizzaCooked) {
      // Nobody seated will want it: into the dustbin.
      bool wanted = false;
      for (auto& c : g.friends)
        if (c->sitDown)
          for (auto& o : c->orders) wanted = wanted || (o && o->imgName == desk.getCurrentPizza());
      if (wanted) return false;
      dragTo(desk.prepPanPizzaGroup, at(desk.dustbin));
      return true;
    }
    const bool panEmpty = desk.currentPizza.empty() && !desk.isPizzaComplete;
    if (!panEmpty) return false;  // baking
    for (auto& c : queue) {
      if (!isPizza(c->orders.front())) continue;
      auto r = recipe(c->getRequestedPizzaImgName());
      if (!r) continue;
      tapBox(desk, "dough");
      for (const auto& t : r->ingredients) tapBox(desk, t);
      tapBox(desk, "cheese");
      dragTo(desk.prepPanPizzaGroup, at(desk.oven));
      return true;
    }
    return false;
  }

  // --- the coach marks (--tutorial) ---

  // Taps the one of the objects of that name that is on screen (a kept scene's view may hold a
  // hidden one of the same name).
  bool tapShown(const std::string& name) {
    for (auto& o : h_.findAll(name))
      if (h_.isShown(o)) return h_.tap(o);
    return false;
  }

  // The coach-mark step on show, or 0.
  int stepOnShow() const {
    for (int id = 1; id <= 16; ++id) {
      auto s = h_.find("tutorial" + std::to_string(id));
      if (s && h_.isShown(s)) return id;
    }
    return 0;
  }
  Vec2 hole() const { return at(h_.find("tutTarget")); }
  void touchAt(Vec2 p) {
    h_.touch("began", p.x, p.y);
    h_.touch("ended", p.x, p.y);
  }
  // The first seated customer waiting for the dish.
  IFriendPtr waitingFor(const game& g, const std::string& dish) const {
    for (auto& c : g.friends)
      if (waiting(c) && c->getRequestedPizzaImgName() == dish) return c;
    return nullptr;
  }

  // Does what the step on show asks, inside its hole: taps, touches, or drags from it to what the
  // step points at. With --idle it serves nobody: the baked pizza is taken up and put back.
  void followStep(game& g, int id) {
    auto& desk = *g.iPizzaDesk;
    const Vec2 from = hole();
    switch (id) {
      case 1:
      case 2:
      case 3:
      case 4:
      case 6:
      case 15:
        h_.tap(from.x, from.y);
        break;
      case 5:
        h_.drag({from, {(from.x + at(desk.oven).x) / 2, from.y}, at(desk.oven)});
        break;
      case 7:
      case 8: {
        const std::string dish = id == 7 ? desk.getCurrentPizza() : sideUnder(desk, from);
        auto c = a_.idle ? nullptr : waitingFor(g, dish);
        if (c)
          h_.drag({from, {(from.x + c->getX()) / 2, from.y - 40}, over(g, c)});
        else
          h_.drag({from, {from.x + 1, from.y}, from});
        break;
      }
      case 9:
      case 14:
        touchAt(from);
        break;
      default:
        tapShown("tutSkipAll");
        break;
    }
  }
  // The side dish on the mat under a point.
  static std::string sideUnder(IPizzaDesk& desk, Vec2 p) {
    std::string best;
    double bestD = 1e9;
    for (auto& s : desk._sides) {
      const Vec2 q = at(s.image);
      const double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
      if (d < bestD) bestD = d, best = s.name;
    }
    return best;
  }
  // While the first lessons have not run, the coach marks lead the first meal and the bot waits
  // for them instead of serving on its own.
  bool lessonsLead() const {
    return a_.tutorial && (!store_.isTutorialRan(1) || !store_.isTutorialRan(7) || !store_.isTutorialRan(8));
  }

  // The shop the store lesson leads to: its own lesson on the pepperoni card, the item dialog
  // (bought when the cash is there, else closed), then back to the day.
  void shopLesson() {
    if (sceneAge_ < 500) return;
    auto& sm = scenes();
    if (sm.getOverlayName() == "overlays.confirmBuyOverlay") {
      if (!tapShown("confirmButton")) tapShown("closeControl");
      return;
    }
    if (!sm.getOverlayName().empty()) return;
    if (stepOnShow() == 10) {
      touchAt(hole());
      return;
    }
    tapShown("returnButton");
  }

  const Args& a_;
  platform::testing::Harness& h_;
  dbManager& store_;
  int daysDone_ = 0;
  long long day_ = 0;
  bool reported_ = false;
  platform::GroupPtr dayView_;
  uint64_t busyUntil_ = 0;
  std::string lastScene_;
  uint64_t sceneAge_ = 0;
  bool shot_ = false;
  int shots_ = 0;
  std::string up_;
  std::optional<uint64_t> upSince_;
  std::optional<uint64_t> doorsOpenedAt_;
  bool offerBought_ = false;
  bool buying_ = false;  // the offer's purchase is under way: its dialog says "Buy", the offer waits
  int stepSeen_ = 0;
  uint64_t stepSeenAt_ = 0;
  uint64_t overlaySeenAt_ = 0;
  static constexpr uint64_t kReadStepMs = 600;  // a first-time player reads the step first
  platform::GroupPtr postedFrom_;               // the end of day whose posts are done

 public:
  size_t postResults_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse(argc, argv, args)) return 2;

  setEdition("standard");
  platform::testing::Harness h(
      args.device, [](const platform::DeviceProfile& p) { return config::contentFor(p); }, args.window);
  platform::resetScreen();
  platform::setAdService(std::make_shared<ReportingAdService>(args.events));
  if (args.events && args.window) line({{"event", "window"}, {"renderer", platform::Engine::rendererName()}});
  if (args.events) {
    scenes().addObserver([](const std::string& kind, const std::string& name) {
      line({{"event", kind}, {"name", name}});
    });
  }
  // The game's own start, as its entry makes it: every step, the daily login reward first.
  startup::Options start;
  start.seed = args.seed;
  if (!args.data.empty()) start.storeFolder = args.data;
  try {
    startup::run(start);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "playbot: cannot open the store: %s\n", e.what());
    return 1;
  }
  platform::AppEvents::emit("applicationStart");
  std::shared_ptr<dbManager> store = startup::store();

  Bot bot(args, h, *store);
  std::unique_ptr<platform::testing::LocalSocial> social;
  if (args.social) {
    social = std::make_unique<platform::testing::LocalSocial>();
    platform::setSocialNetwork(
        std::make_shared<platform::GraphSocialNetwork>(social->graphUrl(), social->token));
    auto popup = std::make_shared<platform::BrowserWebPopup>();
    popup->setOpener(social->browser());
    platform::setWebPopup(popup);
    auto& keys = config::editableKeys();
    keys.TWITTER.CONSUMER_KEY = social->consumerKey;
    keys.TWITTER.CONSUMER_SECRET = social->consumerSecret;
    config::services().twitterApi = social->microblogUrl();
    endOfDay::onPostResult = [&bot, &args](const socialhelper::PostResult& r) {
      ++bot.postResults_;
      if (args.events) line({{"event", "post"}, {"platform", r.platform}, {"error", r.isError}});
    };
  }
  const bool ok = bot.run();
  scenes().reset();
  endOfDay::onPostResult = nullptr;
  platform::setWebPopup(nullptr);
  platform::setSocialNetwork(nullptr);
  platform::network::cancelAll();
  social.reset();
  return ok ? 0 : 1;
}
