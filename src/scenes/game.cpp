/*
 * Runs one playing day of the pizza shop. setUp builds the display and the day's helpers in a
 * fixed order, then two repeating timers take over: walkIn seats waiting customers, and tickClock
 * counts the day down. Drops, hints and express deliveries feed the customers, whose payment and
 * departure callbacks update cash, goal and seats. Once the clock runs out, closeShopCheck waits
 * for empty seats and endOfTheDay hands the result to the next scene. Pausing has to stop
 * customers, desk and timer manager together, and flags in the shared scene state tell the day how
 * an overlay or another scene was left.
 */
#include "scenes/game.h"

#include <algorithm>
#include <cstdio>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dataMapper.h"
#include "datas/IBank.h"
#include "datas/IFriend.h"
#include "datas/IFriends.h"
#include "datas/ILevels.h"
#include "datas/IMissionBar.h"
#include "datas/IPizzaDesk.h"
#include "datas/ITimer.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "helpers/adHelper.h"
#include "helpers/audiohelper.h"
#include "notifications.h"
#include "overlays/notificationOverlay.h"
#include "overlays/tagFriends.h"
#include "platform/app/AppEvents.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/Transition.h"
#include "platform/util/Random.h"
#include "scenes/gameRules.h"
#include "scenes/gameView.h"
#include "shopRules.h"

namespace {

platform::SceneRegistrar<game> registration("game");

double contentW() {
  return platform::screen().contentWidth;
}
double contentH() {
  return platform::screen().contentHeight;
}

platform::SceneManager& scenes() {
  return platform::SceneManager::instance();
}

void playOn(const platform::Sound& sound, int channel, int loops = 0) {
  if (!sound.isLoaded()) return;
  platform::PlayOptions o;
  o.channel = channel;
  o.loops = loops;
  platform::Audio::play(sound, o);
}

}  // namespace

// Flips on each application resume that reaches a running day, and being static it carries over
// from one day to the next. Starting at false, the first, third and fifth such resumes show the
// full-screen ad and the second and fourth do not.
bool game::resumeToggle = false;

// The application's resume event reaches the day scene for the whole run.
void game::listenForResume() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  // The listener captures no scene object and looks the day up each time it fires, because it
  // outlives any single game object. The static flag above keeps a second game object from adding
  // a second listener, which would pause twice and flip the toggle back.
  platform::AppEvents::addListener([](const platform::AppEvent& e) {
    if (e.type != "applicationResume") return;
    auto& sm = scenes();
    if (sm.getCurrentSceneName() != "game") return;
    auto* day = dynamic_cast<game*>(sm.getScene("game"));
    if (!day || !day->view() || day->isDayOver) return;
    day->pauseGame(true);
    game::resumeToggle = !game::resumeToggle;
    if (game::resumeToggle) adHelper::showFullscreenAd("admob", [] {});
  });
}

game::game() {
  listenForResume();
}

game::~game() {
  // The key listener captures this, so it must be gone before the object is.
  backKeyOff();
}

dbManager& game::db() const {
  return *dbManager::shared();
}

// --- scene events ---

void game::create(const platform::ValueMap&) {
  setUp();
}

void game::setUp() {
  auto& state = scenes().state();
  auto& store = db();
  auto v = view();

  // 1. the day's lists and flags, the timer manager
  friends.clear();
  seats.clear();
  gameState.reset();
  // Many handlers return at once while isDayOver is true, so it has to be lowered here for a
  // rebuilt day to react to anything.
  isDayOver = false;
  isMissionComplete = false;
  servedCount = lostCount = 0;
  tm = platform::TimerManager::sharedHandle();
  // The manager is the run's one object: whatever the last day left paused (or running), this day
  // starts with it running and with nothing of that day's left in it.
  tm->cancelAll();
  state.set(kTimerManagerKey, tm);
  tutorial = std::make_shared<commonFunctions::TutorialHost>();
  tutorial->view = v;
  tutorial->pauseGame = guarded([this] { pauseGame(false); });
  tutorial->resumeGame = guarded([this] { resumeGame(); });
  bgLayer = platform::Group::create();
  bgLayer->name = "bgLayer";
  v->insert(bgLayer);

  // 2. the background
  dayView::drawBackground(bgLayer, store);

  // 3. hints and express deliveries
  numberOfHints = dataMapper::getNumberOfHints(store);
  numberOfExpress = dataMapper::getNumberOfExpress(store);

  // 4. sounds and the music switch
  audio_.tapSound = platform::Audio::loadSound("media/audio/button-pause.mp3");
  audio_.bgm = platform::Audio::loadStream("media/audio/bgm_1.mp3");
  audio_.ovenSound = platform::Audio::loadSound("media/audio/oven.mp3");
  audio_.vroomSound = platform::Audio::loadSound("media/audio/pizza-vroom.mp3");
  audiohelper::setMusic(store);

  // 5. a game has been started
  if (!store.isGameStarted()) store.setGameStarted(true);

  // 6. the day label
  dayText = dayView::dayLabel(v, store.getDay());

  // 7. the day's difficulty
  iLevels = std::make_shared<ILevels>(store);
  // The difficulty must be loaded before the goal bar, the clock and makeSeats, which are all
  // built from iLevels.
  iLevels->loadDifficulty();

  // 8. goal bar, walking group, clock, cash counter
  iMissionBar = std::make_shared<IMissionBar>(v, *iLevels);
  walkingGroup = platform::Group::create();
  walkingGroup->name = "walkingGroup";
  v->insert(walkingGroup);
  iTimer = std::make_shared<ITimer>(v, *iLevels);
  iBank = std::make_shared<IBank>(v, store);

  // 9. express button and badge, store button and its badge, pause button
  makeButtons();

  // 10. the eating table
  eatingTable = platform::Group::create();
  eatingTable->name = "eatingTable";
  v->insert(eatingTable);
  eatingTablePicture = dayView::drawEatingTable(eatingTable, eatingTablePicture, store);

  // 11. the kitchen desk
  makeDesk();

  // 12. the customer factory and the first ten customers
  callCustomers();

  // 13. the seats
  makeSeats();

  // 14. scenes this day replaces
  for (const char* name : {"mainMenu", "endOfDay", "wheelOfFortune", "enhance"}) scenes().purgeScene(name);

  // 15. the day starts
  startDay();
  // 16. the back key
  backKeyOn();
}

void game::makeButtons() {
  const double W = contentW();
  const bool japan = config::settings().japan_version;
  auto v = view();
  if (!japan) {
    expressBtn = dayView::button(v, "expressBtn", "media/game/ui/express.png", 33, 32, W - 64, 21,
                                 [this](platform::TouchEvent&) { expressDelivery(); });
    expressText = dayView::expressBadge(v, W - 51, 12, numberOfExpress);
  }
  // The Japanese edition has no express button, so the store button moves into its place. At a
  // content width of 480 it sits at x 416 there and at x 374 elsewhere.
  storeBtn = dayView::button(v, "storeBtn", "media/game/ui/store.png", 33.3, 34.2, japan ? W - 64 : W - 106,
                             22, [this](platform::TouchEvent&) { storeButton(); });
  showAffordBadge();
  pauseBtn = dayView::button(v, "pauseBtn", "media/game/ui/pause.png", 33.3, 35.1, W - 22, 22,
                             [this](platform::TouchEvent&) { pauseButton(); });
}

void game::makeDesk() {
  const double H = contentH();
  auto& store = db();
  auto v = view();
  iPizzaDesk = IPizzaDesk::create(
      store, [this](platform::TouchEvent& e) { return dragPizza(e); },
      [this](platform::TouchEvent& e) { return dragSide(e); }, tm);
  deskGroup = iPizzaDesk->init();
  v->insert(deskGroup);
  deskGroup->x = 0;
  // Places the group by its lowest drawn edge, which ends 5 units below the bottom of the content.
  // With a height of 320 and a yMax of 200, y becomes 125 and the edge lies at 325.
  deskGroup->y = H + 5 - deskGroup->localBounds().yMax;
  drag_.reset(iPizzaDesk, deskGroup, [this](double x, double y) { return customerUnder(x, y); });
}

void game::callCustomers() {
  auto fb = scenes().state().object<facebookUtil>(facebookUtil::kStateKey);
  iFriends =
      std::make_shared<IFriends>(fb, guarded([this](const std::shared_ptr<IFriend>& c) { payment(c); }),
                                 guarded([this](const std::shared_ptr<IFriend>& c) { departure(c); }), tm);
  // Asks for ten customers up front. Each arrives through customerArrived and waits in friends
  // until walkIn summons it; payment then asks for one replacement per finished customer while the
  // shop is open.
  for (int i = 0; i < 10; ++i) {
    iFriends->createFriend(customerArrived());
  }
}

void game::startDay() {
  dailyEarning = 0;
  // A count of 0 makes the timer repeat until it is cancelled, which tickClock does when time is
  // up. Both timers belong to the timer manager, so pauseGame holds them.
  walkInTimer = tm->performWithDelay(3000, guarded([this] { walkIn(); }), 0);
  // A demo day gets no clock timer, so the clock does not bring it to an end.
  if (!isDemo) tickClockTimer = tm->performWithDelay(1000, guarded([this] { tickClock(); }), 0);
}

void game::enter(const platform::ValueMap&) {
  if (!iPizzaDesk) return;  // not built
  if (audio_.bgm.isLoaded()) playOn(audio_.bgm, BGM_CHANNEL, -1);
  // The flag is present when another scene sends the player back into a paused day. On a fresh day
  // setUp has already started everything and there is nothing to restore.
  if (scenes().state().has(kResumeGame)) comingBack();
  backKeyOn();
}

void game::exit() {
  backKeyOff();
}

void game::destroy() {
  backKeyOff();
  // An open alert would otherwise stay on screen after the day it asks about is gone.
  if (alert_ && alert_.isShown()) platform::cancelAlert(alert_);
  // The timers stop before the objects below are released, because their callbacks use iFriends,
  // iLevels, iTimer and iPizzaDesk without checking them.
  walkInTimer.cancel();
  tickClockTimer.cancel();
  closeShopTimer.cancel();
  for (auto& f : friends) f->cancelAllTimers();
  friends.clear();
  seats.clear();
  iFriends.reset();
  drag_.reset(nullptr, nullptr, nullptr);
  iPizzaDesk.reset();
  iBank.reset();
  iTimer.reset();
  iMissionBar.reset();
  iLevels.reset();
  tutorial.reset();
  releaseSounds(true);
}

void game::backKeyOn() {
  // Both setUp and enter call this, so a listener that is already registered is kept instead of
  // adding a second one.
  if (backKey_) return;
  backKey_ = addKeyListener([this](const platform::KeyEvent& e) {
    if (e.keyName != "back") return false;
    if (e.phase == "down") {
      // While the tag-friends overlay is up, the back key cancels that overlay instead of opening
      // the pause overlay over it.
      auto* tag = dynamic_cast<tagFriends*>(scenes().getScene(tagFriends::kName));
      if (scenes().state().isSet(tagFriends::kIsTagFriend) && tag)
        tag->onCancelTap();
      else if (!isDayOver)
        pauseGame(true);
    }
    // Both phases of the back key are reported as handled, although only "down" acts; otherwise
    // the platform could carry out its own back action on the release.
    return true;
  });
}

void game::backKeyOff() {
  if (!backKey_) return;
  removeKeyListener(backKey_);
  backKey_ = 0;
}

// --- pause and resume ---

void game::pauseGame(bool showOverlay) {
  // Once the day is over nothing pauses it and nothing opens over it: the hand-over to the end of
  // the day runs on, and the next day must not inherit a paused manager.
  if (isDayOver) return;
  // Customers and desk are paused separately from the timer manager. Callers that open their own
  // overlay, alert or scene pass false for showOverlay and must see to it that resumeGame runs
  // later.
  for (auto& f : friends) f->pause();
  if (iPizzaDesk) iPizzaDesk->pause();
  tm->pauseAll();
  if (showOverlay) {
    platform::OverlayOptions o;
    o.effect = "fromTop";
    o.time = 300;
    o.isModal = true;
    scenes().showOverlay("gamePause", o);
  }
}

// Two things can cover the day at once. If the application resumes while the out-of-hints alert is
// up, the pause overlay opens as well; whichever closes first finds the other still there, and the
// day stays paused until the second one closes.
bool game::isCovered() const {
  if (alert_ && alert_.isShown()) return true;
  return !scenes().getOverlayName().empty();
}

void game::resumeWhenUncovered() {
  if (!isCovered()) resumeGame();
}

void game::resumeGame() {
  for (auto& f : friends) f->resume();
  if (iPizzaDesk) iPizzaDesk->resume();
  tm->resumeAll();
}

void game::showNotification(int id) {
  if (isDayOver) return;  // nothing opens over an ended day
  const NotificationRecord* record = notifications::byId(id);
  if (!record) {
    platform::logMessage(platform::LogCategory::App, "game: no welcome message %d", id);
    // This can be reached from a followed-by message with the day still paused by the previous
    // one, so an unknown id must resume the day or it would stand still.
    resumeGame();
    return;
  }
  pauseGame(false);
  platform::OverlayOptions o;
  o.effect = "zoomOutIn";
  o.time = 300;
  o.isModal = true;
  if (record->img) o.params.set("img", *record->img);
  o.params.set("title", record->title);
  o.params.set("message", record->message);
  if (record->followedBy) o.params.set("followedBy", *record->followedBy);
  scenes().showOverlay("overlays.notificationOverlay", o);
}

void game::showTagFriends(const FriendRow* friendData) {
  if (isDayOver) return;  // nothing opens over an ended day
  pauseGame(false);
  platform::OverlayOptions o;
  o.isModal = true;
  // The overlay gets its own list, but the entries point to the same Seat objects as the day's.
  // friendData is copied too, so the caller's row need not outlive this call.
  o.params.set("seats", std::make_shared<std::vector<SeatPtr>>(seats));
  if (friendData) o.params.set("friendData", std::make_shared<FriendRow>(*friendData));
  scenes().showOverlay(tagFriends::kName, std::move(o));
}

void game::overlayEnded(const std::string& overlayName) {
  if (overlayName == tagFriends::kName) {
    resumeGame();
    return;
  }
  if (overlayName == "overlays.notificationOverlay") {
    auto& state = scenes().state();
    if (!state.has(notificationOverlay::kFollowedBy)) {
      resumeWhenUncovered();
      return;
    }
    // The id is taken out of the shared state before the next message opens; left there, it would
    // be followed again when that message closes. The day stays paused through the 10 ms between
    // the two.
    const int next = static_cast<int>(state.number(notificationOverlay::kFollowedBy, -1));
    state.clear(notificationOverlay::kFollowedBy);
    performWithDelay(10, [this, next] { showNotification(next); });
    return;
  }
  if (overlayName != "gamePause") return;
  auto& state = scenes().state();
  scenes().purgeScene("recipeBook");
  // The pause overlay leaves its answer as a flag in the shared state. The first one set wins, in
  // the order end, resume, get coins, and it is cleared when acted on so that a later pause does
  // not repeat it.
  if (state.isSet(kEndGame)) {
    quit();
  } else if (state.isSet(kResumeGame)) {
    state.clear(kResumeGame);
    resumeWhenUncovered();
  } else if (state.isSet(shopRules::kGetCoin)) {
    const std::string which = state.text(shopRules::kGetCoin);
    state.clear(shopRules::kGetCoin);
    // The delayed call holds just the chosen text, not the scene. The day is not resumed on this
    // path: it stays paused while the player is in the store, and comingBack resumes it on return.
    platform::timer::performWithDelay(10, [which] {
      if (which == shopRules::kBuyCoin) {
        scenes().gotoScene("inAppPurchase", "fromRight", 300, {{"type", "coin"}});
      } else if (which == shopRules::kFreeCoin) {
        scenes().gotoScene("enhance", "fromRight", 300, {{"item", "free"}});
      }
    });
  }
}

void game::comingBack() {
  auto& store = db();
  resumeGame();
  // The counts are read again from the store because purchases made meanwhile change them there,
  // not in this object. Customers keep their own copy of the hint count and have to be told.
  numberOfHints = dataMapper::getNumberOfHints(store);
  for (auto& f : friends) f->updateHints(numberOfHints);
  if (!config::settings().japan_version) {
    numberOfExpress = dataMapper::getNumberOfExpress(store);
    updateExpressBadge();
  }
  if (iPizzaDesk) iPizzaDesk->refresh();
  if (iBank) iBank->refresh();
  dayView::drawBackground(bgLayer, store);
  scenes().state().clear(kResumeGame);
  eatingTablePicture = dayView::drawEatingTable(eatingTable, eatingTablePicture, store);
  for (auto& f : friends) {
    // The table picture may just have been drawn anew, so plates already lying on the table are
    // lifted in front of it.
    if (f->plateSet && f->plateSet->parent() == eatingTable) f->plateSet->toFront();
  }
}

// --- set-up pieces ---

void game::makeSeats() {
  const bool tabletOrTall = isHD || config::settings().device.tall;
  const int n = dayRules::seatCount(tabletOrTall, iLevels->maxCustomer);
  const double W = contentW();
  for (int i = 1; i <= n; ++i) {
    auto s = std::make_shared<Seat>();
    // Seat numbers start at 1 for seatX while the list starts at 0, so seat 1 is seats[0].
    s->x = dayRules::seatX(i, n, W);
    seats.push_back(s);
  }
}

std::function<void(const std::shared_ptr<IFriend>&)> game::customerArrived() {
  auto pool = guarded([this](const std::shared_ptr<IFriend>& c) {
    if (!view()) return false;
    addPoolCustomer(c);
    return true;
  });
  return [pool](const std::shared_ptr<IFriend>& c) mutable {
    // A customer the day does not take, for instance because its view has gone, has its picture
    // removed so that it does not linger on the display.
    if (!pool(c) && c && c->view) c->view->removeSelf();
  };
}

void game::placeNewCustomer(const std::shared_ptr<IFriend>& c, double y) {
  c->hintTap = guarded([this](const CatalogRow& order) { hintTap(order); });
  walkingGroup->insert(0, c->view);
  c->setCoordinate(-100, y);
  friends.push_back(c);
}

void game::addPoolCustomer(const std::shared_ptr<IFriend>& c) {
  if (!c) return;
  const double tableBottom = contentH() + 10;
  // The height depends on the device class: at a content height of 320 the customer stands at y
  // 127 normally and at y 87 when isHD is set.
  placeNewCustomer(c, tableBottom - (isHD ? 243 : 203));
}

// --- the day's timers ---

void game::walkIn() {
  if (gameState == "ended") {
    walkInTimer.cancel();
    return;
  }
  int taken = 0;
  // A seat counts as taken while its weak link still leads to a customer.
  for (auto& s : seats) taken += s->occupied.lock() ? 1 : 0;
  // Past this line at least one seat exists and is free. The use of seats[0] and the random draw
  // below rely on that; with no free seat the draw would loop forever.
  if (taken >= iLevels->maxCustomer || taken >= static_cast<int>(seats.size())) return;

  auto orders = iPizzaDesk->getAvailableOrder();
  // If no customer from the pool has arrived yet, a non-friend is made on the spot so the shop
  // does not stay empty. At a content height of 320 its y is 330 - 195 - 8 = 127.
  if (friends.empty()) {
    const double tableBottom = contentH() + 10;
    const double tableHeight = contentH() / 2 + 35;
    placeNewCustomer(iFriends->createNonFriend(), tableBottom - tableHeight - 8);
  }
  std::shared_ptr<IFriend> next;
  for (auto& f : friends) {
    if (!f->isSummoned) {
      next = f;
      break;
    }
  }
  if (!next) return;
  auto& store = db();
  const bool firstLesson = !store.isTutorialRan(1);
  // Marks the customer as called, so the next walk-in passes over it and picks the following one
  // in the list.
  next->isSummoned = true;
  next->takeOrder(orders.pizzas, orders.sides, numberOfHints, firstLesson);

  // The seat: drawn at random among the free ones (every draw that lands on a taken seat is
  // drawn again); seat 1 while the first lesson runs, when it is free.
  std::shared_ptr<Seat> seat;
  if (firstLesson && !seats[0]->occupied.lock()) {
    seat = seats[0];
  } else {
    const int n = static_cast<int>(seats.size());
    while (!seat) {
      auto& s = seats[static_cast<size_t>(platform::Random::integer(1, n) - 1)];
      if (!s->occupied.lock()) seat = s;
    }
  }
  // The seat is claimed before the customer has walked to it, so a walk-in that comes due
  // meanwhile cannot give it away again.
  seat->occupied = next;

  auto seated = guarded([this](const std::shared_ptr<IFriend>&) {
    auto& st = db();
    if (!st.isTutorialRan(1)) {
      tutorial->currentTut = 1;
      showStepLater(1, 800, true);
    } else if (!st.isTutorialRan(14)) {
      // Marked once it has been shown: the runner shows nothing for a marked step.
      tutorial->currentTut = 11;
      auto step14 = guarded([this] {
        // Checked again after the 800 ms, because two customers seated close together can both
        // have scheduled this step.
        if (db().isTutorialRan(14)) return;
        showStep(14);
        db().setTutorialRan(14);
      });
      tm->performWithDelay(800, step14);
    }
  });
  next->comeIn(seat, iPizzaDesk, dataMapper::getInUseItems(store), seated);
}

void game::tickClock() {
  // tick returns true while the day has time left. When it returns false, no new customers come
  // in, but those already seated may finish: the shop is checked every 500 ms until the seats are
  // empty.
  if (iTimer->tick()) return;
  tickClockTimer.cancel();
  walkInTimer.cancel();
  gameState = "ended";
  closeShopTimer = tm->performWithDelay(500, guarded([this] { closeShopCheck(); }), 0);
}

void game::closeShopCheck() {
  for (auto& s : seats)
    if (s->occupied.lock()) return;
  closeShopTimer.cancel();
  endOfTheDay();
}

void game::endOfTheDay() {
  isDayOver = true;
  for (auto& f : friends) f->cancelAllTimers();
  platform::Audio::fadeOut(BGM_CHANNEL, 1000);
  tm->cancelAllTimers();
  platform::Audio::stop(SOUND_CHANNEL);
  // The music is kept for now because it is still fading out; the delayed call below stops its
  // channel and then releases it.
  releaseSounds(false);
  // The results are copied out of the scene so that the delayed call can pass them on without it.
  const long long earning = dailyEarning;
  const bool met = isMissionComplete;
  // Not the scene's own timer: the day moves on to its end even if the scene has gone meanwhile.
  platform::timer::performWithDelay(1000, [release = guarded([this] { releaseSounds(true); }), earning,
                                           met]() mutable {
    platform::Audio::stop(BGM_CHANNEL);
    release();
    scenes().gotoScene("endOfDay", "crossFade", 400, {{"dailyEarning", earning}, {"isMissionComplete", met}});
  });
}

void game::quit() {
  isDayOver = true;
  tm->cancelAllTimers();
  tm->cancelAll();
  platform::Audio::fadeOut(BGM_CHANNEL, 500);
  // Cleared here so that the next pause overlay to close does not end a new game at once.
  scenes().state().clear(kEndGame);
  scenes().gotoScene("mainMenu", "fade", 400);
}

void game::releaseSounds(bool music) {
  auto drop = [](platform::Sound& s) {
    if (s.isLoaded()) platform::Audio::dispose(s);
    // The handle is emptied after disposal, so releasing again, as the end of the day and destroy
    // both do, finds nothing loaded and skips it.
    s = platform::Sound();
  };
  drop(audio_.tapSound);
  drop(audio_.ovenSound);
  drop(audio_.vroomSound);
  if (music) drop(audio_.bgm);
}

// --- coach marks ---

void game::showStep(int stepId) {
  if (!tutorial || isDayOver) return;
  commonFunctions::showTutorial(tutorial, stepId, db());
}

void game::showStepLater(int stepId, uint64_t ms, bool managed) {
  auto fire = [this, stepId] {
    // A step that comes due after the day has ended belongs to no day any more.
    if (!isDayOver) showStep(stepId);
  };
  // A managed step waits on the timer manager and so stands still while the day is paused. An
  // unmanaged one uses the scene's own timer, which pauseGame does not touch.
  if (managed)
    tm->performWithDelay(ms, guarded(fire));
  else
    performWithDelay(ms, fire);
}

// --- badges ---

void game::updateExpressBadge() {
  if (expressText) expressText->setText(std::to_string(numberOfExpress));
}

void game::showAffordBadge() {
  if (!storeBtn) return;
  commonFunctions::showAffordCount(std::nullopt, db(), view(), storeBtn->x + 10, storeBtn->y - 10);
}

// --- hit tests on the day's objects ---

std::shared_ptr<IFriend> game::customerUnder(double x, double y) const {
  // Customers still walking in are skipped. Where two overlap, the one earlier in the list gets
  // the dish.
  for (auto& f : friends) {
    if (f->isSummoned && f->sitDown && dayRules::overCustomerAt(x, y, f->getX())) return f;
  }
  return nullptr;
}

// --- dragging: where a dish was let go ---

bool game::dragPizza(platform::TouchEvent& e) {
  return drag_.pizza(e, [this](const dayDrag::Drop& d) { pizzaDropped(d); });
}

bool game::dragSide(platform::TouchEvent& e) {
  const std::string dish = e.target ? e.target->name : std::string();
  return drag_.side(e, [this, &dish](const dayDrag::Drop& d) { sideDropped(d, dish); });
}

void game::pizzaDropped(const dayDrag::Drop& drop) {
  auto& desk = *iPizzaDesk;
  auto& store = db();
  using Kind = dayDrag::Drop::Kind;
  if (drop.kind == Kind::dustbin) {
    // Throwing a pizza away costs cash, at a penalty worked out from its price and the day. The
    // price has to be read before the pizza is removed from the desk.
    const long long penalty = IPizzaDesk::dustbinPenalty(desk.getPizzaPrice(), store.getDay());
    iBank->removeCash(static_cast<double>(penalty));
    desk.removeCookedPizza();
    dayView::floatPenalty(deskGroup, desk.dustbin, tm, penalty);
    if (onPenalty) onPenalty(penalty);
  } else if (drop.kind == Kind::customer) {
    auto& c = drop.customer;
    const std::string wanted = c->getRequestedPizzaImgName();
    // A customer with no pizza request has an empty name, which must not match an empty desk. A
    // wrong pizza, or one offered during a meal, stays on the desk and the customer sweats.
    if (!wanted.empty() && wanted == desk.getCurrentPizza() && !c->isEating) {
      if (!store.isTutorialRan(1)) store.setTutorialRan(1);
      c->eat(view(), guarded([this] { showStepLater(8, 400, false); }));
      desk.removeCookedPizza();
    } else {
      c->setEmotion("sweat");
    }
  } else if (drop.kind == Kind::oven) {
    desk.removePizza();
    if (audio_.ovenSound.isLoaded()) playOn(audio_.ovenSound, SOUND_CHANNEL);
    auto baked = guarded([this] {
      auto& st2 = db();
      if (!st2.isTutorialRan(7)) {
        showStep(7);
        st2.setTutorialRan(7);
      }
      iPizzaDesk->pizzaCooked();
      drag_.closeOven();
    });
    // Baking runs on the timer manager, so a pause halfway through holds the pizza in the oven for
    // the rest of its second.
    tm->performWithDelay(1000, baked);
  }
}

void game::sideDropped(const dayDrag::Drop& drop, const std::string& dish) {
  if (drop.kind != dayDrag::Drop::Kind::customer) return;
  auto& c = drop.customer;
  // A side dish is recognised by its display name, which has to equal the requested image name. A
  // wrong dish is simply ignored, without the sweating a wrong pizza causes.
  if (c->getRequestedPizzaImgName() == dish && !c->isEating) {
    c->eat(view(), nullptr);
    if (!db().isTutorialRan(8)) db().setTutorialRan(8);
  }
}

// --- payment and departure ---

void game::payment(const std::shared_ptr<IFriend>& c) {
  // The replacement is requested before the price is looked at, so customers who leave without
  // paying are replaced too. After closing time none are requested.
  if (gameState != "ended") iFriends->createFriend(customerArrived());
  const double price = c->getTotalPrice();
  if (price == 0) {
    ++lostCount;
    return;
  }
  auto& store = db();
  auto items = dataMapper::getInUseItems(store);
  double r = 0;
  for (const char* type : {"glass", "mat", "pepper", "salt"}) {
    // Sums the effects of the accessories in use; a type not in use, or one without an effect,
    // adds nothing. With a glass of 0.5 and a mat of 0.25 alone, r is 0.75.
    if (auto item = commonFunctions::getInUseAccessories(type, items)) r += item->effect.value_or(0);
  }
  const int s = c->satisfactionLevel;
  const int64_t tips = dayRules::tipsFor(s, r, price);
  const auto whole = static_cast<long long>(price);
  dayView::floatPayment(view(), tm, c->getX(), whole, tips, s > 0);

  const double amount = price + static_cast<double>(tips);
  iMissionBar->addBarValue(amount, guarded([this] { isMissionComplete = true; }));
  // The day's earning counts whole units, while the goal bar and the bank receive the full amount:
  // a price of 12.5 with tips of 3 adds 15 here and 15.5 there.
  dailyEarning += static_cast<long long>(amount);
  iBank->addCash(amount);
  c->increaseSpending(static_cast<long long>(amount), store);
  ++servedCount;
  showAffordBadge();
  if (onPayment) onPayment({whole, tips, s, r});
}

void game::departure(const std::shared_ptr<IFriend>& c) {
  showStepLater(9, 300, false);
  for (auto& s : seats)
    if (s->occupied.lock() == c) s->occupied.reset();
  friends.erase(std::remove(friends.begin(), friends.end(), c), friends.end());
}

// --- hints, express deliveries, buttons ---

void game::hintTap(const CatalogRow& order) {
  if (isDayOver) return;
  // A hint in hand is spent and saved at once, and the customers are told the new count, so 3
  // becomes 2 everywhere. At zero the day pauses and the alert offers the store.
  if (numberOfHints > 0) {
    logEvent("Hint used");
    numberOfHints = std::max<long long>(0, numberOfHints - 1);
    dataMapper::setNumberOfHints(db(), numberOfHints);
    iPizzaDesk->showHint(order);
    for (auto& f : friends) f->updateHints(numberOfHints);
    return;
  }
  pauseGame(false);
  alert_ = platform::showAlert("Alert", "You are out of hints. DO you want to purchase from Store?",
                               {"Yes", "No"}, guarded([this](const platform::AlertEvent& e) {
                                 // Buttons count from 1, so this is "Yes". The day is left paused
                                 // on the way to the store.
                                 if (e.index == 1) {
                                   scenes().gotoScene("inAppPurchase", "fromRight", 300, {{"type", "hint"}});
                                 } else {
                                   // "No" or a close without a choice; the day stays paused
                                   // under a pause overlay shown meanwhile.
                                   resumeWhenUncovered();
                                 }
                               }));
}

void game::expressDelivery() {
  if (isDayOver) return;
  if (numberOfExpress > 0) {
    if (audio_.vroomSound.isLoaded()) playOn(audio_.vroomSound, SOUND_CHANNEL);
    numberOfExpress = std::max<long long>(0, numberOfExpress - 1);
    dataMapper::setNumberOfExpress(db(), numberOfExpress);
    updateExpressBadge();
    logEvent("Express Guy Used");
    const double W = contentW(), H = contentH();
    auto guy = platform::Image::create(
        "media/game/delivery/pizza-man" + std::to_string(platform::Random::integer(1, 2)) + ".png", 373.6,
        154.4);
    guy->name = "deliveryGuy";
    guy->x = -260;
    guy->y = H / 2 - 70;
    walkingGroup->insert(0, guy);
    // The callbacks hold the picture weakly, so a tween does not keep its own target alive and a
    // picture already removed is noticed.
    std::weak_ptr<platform::Image> wguy = guy;
    platform::TweenParams in;
    // At a width of 480 he rides from x -260 to 310 in 500 ms, waits another 500 ms, then leaves
    // for x 680 in 200 ms and is removed.
    in.x = W / 2 + 70;
    in.time = 500;
    in.onComplete = guarded([this, wguy, W] {
      // Whoever is seated and not eating when he arrives is served, whatever was ordered,
      // including customers who sat down after the tap.
      auto served = friends;  // eating may end a meal and change the list
      for (auto& f : served) {
        if (f->sitDown && !f->isEating) {
          f->eat(view(), guarded([this] { showStepLater(8, 400, false); }));
        }
      }
      auto g = wguy.lock();
      if (!g) return;
      platform::TweenParams out;
      out.x = W + 200;
      out.delay = 500;
      out.time = 200;
      out.onComplete = [wguy] {
        if (auto g2 = wguy.lock()) g2->removeSelf();
      };
      tm->to(g, out);
    });
    tm->to(guy, in);
    return;
  }
  pauseGame(false);
  alert_ = platform::showAlert(
      i18n("outofexpress"), i18n("buymore"), {"YES!", "no"}, guarded([this](const platform::AlertEvent& e) {
        if (e.index == 1) {
          scenes().gotoScene("inAppPurchase", "fromRight", 300, {{"type", "express"}});
        } else {
          resumeWhenUncovered();
        }
      }));
}

void game::storeButton() {
  if (isDayOver) return;
  if (audio_.tapSound.isLoaded()) playOn(audio_.tapSound, SOUND_CHANNEL);
  // The day must be paused before leaving, since it is kept and taken up again by comingBack when
  // the shop returns to it.
  pauseGame(false);
  scenes().gotoScene("enhance", "fromRight", 300);
  if (!db().isTutorialRan(9)) db().setTutorialRan(9);
}

void game::pauseButton() {
  if (isDayOver) return;
  if (audio_.tapSound.isLoaded()) playOn(audio_.tapSound, SOUND_CHANNEL);
  pauseGame(true);
}
