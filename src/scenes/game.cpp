#include "scenes/game.h"

#include <algorithm>
#include <cmath>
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
#include "helpers/audiohelper.h"
#include "helpers/adHelper.h"
#include "notifications.h"
#include "overlays/notificationOverlay.h"
#include "overlays/tagFriends.h"
#include "platform/app/AppEvents.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/display/Shapes.h"
#include "platform/input/Touches.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/util/Random.h"
#include "shopRules.h"

namespace {

platform::SceneRegistrar<game> registration("game");

constexpr const char* kOvenClosed = "media/game/cheftables/ovenclosed.png";
constexpr const char* kOvenOpen = "media/game/cheftables/ovenopen.png";
constexpr const char* kOvenCooking = "media/game/cheftables/ovencooking.png";

double contentW() { return platform::screen().contentWidth; }
double contentH() { return platform::screen().contentHeight; }

platform::SceneManager& scenes() { return platform::SceneManager::instance(); }

void playOn(const platform::Sound& sound, int channel, int loops = 0) {
  if (!sound.isLoaded()) return;
  platform::PlayOptions o;
  o.channel = channel;
  o.loops = loops;
  platform::Audio::play(sound, o);
}

std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
  auto at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// The application's resume event reaches the day scene for the whole run.
void listenForResume() {
  static bool listening = false;
  if (listening) return;
  listening = true;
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

}  // namespace

bool game::resumeToggle = false;

game::game() { listenForResume(); }

game::~game() {
  backKeyOff();
}

dbManager& game::db() const { return *dbManager::shared(); }

// --- rules ---

int game::seatCount(bool tabletOrTall, int maxCustomer) { return tabletOrTall && maxCustomer == 5 ? 5 : 4; }

double game::seatX(int i, int n, double w) { return (2.0 * i - 1) * w / (2.0 * n) - 0.1 * w / n + 5; }

int64_t game::tipsFor(int s, double r, double price) {
  if (s == 0) return 0;
  const double rate = (s - 1) * 0.05 + r / 100;
  return static_cast<int64_t>(std::ceil(rate * price));
}

bool game::overCustomerAt(double objX, double objY, double customerX) {
  return customerX > objX - 50 && customerX < objX + 50 && objY < 0;
}

bool game::overDustbin(double objX, double objY, const Box& d) {
  const double right = d.x + d.w / 2;
  const double top = d.y - d.h / 2;
  return objX > right - d.w && objY > top;
}

bool game::overOven(double px, double py, double pw, double ph, const Box& o) {
  return px + pw / 2 > o.x && py + ph / 2 > o.y && px < o.x + o.w / 2 && py < o.y + o.h;
}

// --- scene events ---

void game::create(const platform::ValueMap&) {
  setUp();
}

void game::setUp() {
  auto& state = scenes().state();
  auto& store = db();
  const double W = contentW(), H = contentH();
  const bool japan = config::settings().japan_version;
  auto v = view();

  // 1. the day's lists and flags, the timer manager
  friends.clear();
  seats.clear();
  gameState.reset();
  isDayOver = false;
  isMissionComplete = false;
  servedCount = lostCount = 0;
  pizzaDrag_ = DragState{};
  sideDrags_.clear();
  ovenOpen_ = false;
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
  drawBackground();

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
  auto dayPlate = platform::display::newImage(v, "media/game/ui/day.png", 130, 15, 80, 25);
  dayPlate->name = "dayLabel";
  dayText = platform::display::newEmbossedText(v, replaceFirst(i18n("day"), "%s", std::to_string(store.getDay())),
                                               130, 15, hoboFont, 18);
  dayText->setFillColor(0, 0, 0);
  dayText->name = "dayText";
  // Clear of the plate's calendar (its left 20 units) and of its right end.
  commonFunctions::fitTextBetween(dayText, 130, 130 - 40 + 20, 130 + 40 - 3);

  // 7. the day's difficulty
  iLevels = std::make_shared<ILevels>(store);
  iLevels->loadDifficulty();

  // 8. goal bar, walking group, clock, cash counter
  iMissionBar = std::make_shared<IMissionBar>(v, *iLevels);
  walkingGroup = platform::Group::create();
  walkingGroup->name = "walkingGroup";
  v->insert(walkingGroup);
  iTimer = std::make_shared<ITimer>(v, *iLevels);
  iBank = std::make_shared<IBank>(v, store);

  // 9. express button and badge, store button and its badge, pause button
  if (!japan) {
    platform::ButtonOptions o;
    o.id = "expressBtn";
    o.defaultFile = "media/game/ui/express.png";
    o.width = 33;
    o.height = 32;
    o.onRelease = [this](platform::TouchEvent&) { expressDelivery(); };
    expressBtn = platform::Button::create(o);
    expressBtn->x = W - 64;
    expressBtn->y = 21;
    v->insert(expressBtn);
    auto disc = platform::display::newCircle(v, W - 51, 12, 10);
    disc->setFillColor(230, 0, 0);
    disc->name = "expressBadge";
    expressText = platform::display::newEmbossedText(v, std::to_string(numberOfExpress), W - 51, 12, hoboFont, 18);
    expressText->setFillColor(255, 255, 255);
    expressText->name = "expressText";
  }
  {
    platform::ButtonOptions o;
    o.id = "storeBtn";
    o.defaultFile = "media/game/ui/store.png";
    o.width = 33.3;
    o.height = 34.2;
    o.onRelease = [this](platform::TouchEvent&) { storeButton(); };
    storeBtn = platform::Button::create(o);
    storeBtn->x = japan ? W - 64 : W - 106;
    storeBtn->y = 22;
    v->insert(storeBtn);
    showAffordBadge();
  }
  {
    platform::ButtonOptions o;
    o.id = "pauseBtn";
    o.defaultFile = "media/game/ui/pause.png";
    o.width = 33.3;
    o.height = 35.1;
    o.onRelease = [this](platform::TouchEvent&) { pauseButton(); };
    pauseBtn = platform::Button::create(o);
    pauseBtn->x = W - 22;
    pauseBtn->y = 22;
    v->insert(pauseBtn);
  }

  // 10. the eating table
  eatingTable = platform::Group::create();
  eatingTable->name = "eatingTable";
  v->insert(eatingTable);
  drawEatingTable();

  // 11. the kitchen desk
  iPizzaDesk = IPizzaDesk::create(
      store, [this](platform::TouchEvent& e) { return dragPizza(e); },
      [this](platform::TouchEvent& e) { return dragSide(e); }, tm);
  deskGroup = iPizzaDesk->init();
  v->insert(deskGroup);
  deskGroup->x = 0;
  deskGroup->y = H + 5 - deskGroup->localBounds().yMax;

  // 12. the customer factory and the first ten customers
  auto fb = state.object<facebookUtil>(facebookUtil::kStateKey);
  iFriends =
      std::make_shared<IFriends>(fb, guarded([this](const std::shared_ptr<IFriend>& c) { payment(c); }),
                                 guarded([this](const std::shared_ptr<IFriend>& c) { departure(c); }), tm);
  for (int i = 0; i < 10; ++i) {
    iFriends->createFriend(customerArrived());
  }

  // 13. the seats
  makeSeats();

  // 14. scenes this day replaces
  for (const char* name : {"mainMenu", "endOfDay", "wheelOfFortune", "enhance"}) scenes().purgeScene(name);

  // 15. the day starts
  dailyEarning = 0;
  walkInTimer = tm->performWithDelay(3000, guarded([this] { walkIn(); }), 0);
  if (!isDemo) tickClockTimer = tm->performWithDelay(1000, guarded([this] { tickClock(); }), 0);
  // 16. the back key
  backKeyOn();
}

void game::enter(const platform::ValueMap&) {
  if (!iPizzaDesk) return;  // not built
  if (audio_.bgm.isLoaded()) playOn(audio_.bgm, BGM_CHANNEL, -1);
  if (scenes().state().has(kResumeGame)) comingBack();
  backKeyOn();
}

void game::exit() { backKeyOff(); }

void game::destroy() {
  backKeyOff();
  if (alert_ && alert_.isShown()) platform::cancelAlert(alert_);
  walkInTimer.cancel();
  tickClockTimer.cancel();
  closeShopTimer.cancel();
  for (auto& f : friends) f->cancelAllTimers();
  friends.clear();
  seats.clear();
  iFriends.reset();
  iPizzaDesk.reset();
  iBank.reset();
  iTimer.reset();
  iMissionBar.reset();
  iLevels.reset();
  tutorial.reset();
  releaseSounds(true);
}

void game::backKeyOn() {
  if (backKey_) return;
  backKey_ = addKeyListener([this](const platform::KeyEvent& e) {
    if (e.keyName != "back") return false;
    if (e.phase == "down") {
      auto* tag = dynamic_cast<tagFriends*>(scenes().getScene(tagFriends::kName));
      if (scenes().state().isSet(tagFriends::kIsTagFriend) && tag)
        tag->onCancelTap();
      else if (!isDayOver)
        pauseGame(true);
    }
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
    const int next = static_cast<int>(state.number(notificationOverlay::kFollowedBy, -1));
    state.clear(notificationOverlay::kFollowedBy);
    performWithDelay(10, [this, next] { showNotification(next); });
    return;
  }
  if (overlayName != "gamePause") return;
  auto& state = scenes().state();
  scenes().purgeScene("recipeBook");
  if (state.isSet(kEndGame)) {
    quit();
  } else if (state.isSet(kResumeGame)) {
    state.clear(kResumeGame);
    resumeWhenUncovered();
  } else if (state.isSet(shopRules::kGetCoin)) {
    const std::string which = state.text(shopRules::kGetCoin);
    state.clear(shopRules::kGetCoin);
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
  numberOfHints = dataMapper::getNumberOfHints(store);
  for (auto& f : friends) f->updateHints(numberOfHints);
  if (!config::settings().japan_version) {
    numberOfExpress = dataMapper::getNumberOfExpress(store);
    updateExpressBadge();
  }
  if (iPizzaDesk) iPizzaDesk->refresh();
  if (iBank) iBank->refresh();
  drawBackground();
  scenes().state().clear(kResumeGame);
  drawEatingTable();
  for (auto& f : friends) {
    if (f->plateSet && f->plateSet->parent() == eatingTable) f->plateSet->toFront();
  }
}

// --- set-up pieces ---

void game::drawBackground() {
  auto items = dataMapper::getInUseItems(db());
  auto bg = commonFunctions::getInUseAccessories("background", items);
  if (!bg) return;
  // Centred, with its top at the top of the content area, or of the screen where a letterboxed
  // screen starts above it; grown (keeping its shape) where the screen is larger than the picture.
  const auto& sc = platform::screen();
  const double s = std::max({1.0, sc.actualContentWidth / 682, sc.actualContentHeight / 384});
  auto pic = platform::Image::create(bg->usageImg, 682 * s, 384 * s);
  pic->name = "background";
  pic->x = contentW() / 2;
  pic->y = std::min(0.0, sc.screenOriginY) + 384 * s / 2;
  bgLayer->insert(pic);
}

void game::drawEatingTable() {
  auto items = dataMapper::getInUseItems(db());
  auto table = commonFunctions::getInUseAccessories("cheftable", items);
  const double W = contentW(), H = contentH();
  const double h = H / 2 + 35;
  const double w = platform::screen().actualContentWidth;
  auto pic = platform::Image::create(table ? table->usageImg : std::string(), w, h);
  pic->name = "eatingTablePicture";
  // The group's centre is the picture's: its bottom centre stands at (W / 2, H + 10), and the
  // customers' plate sets go in at (seat x - W / 2, -100) of it.
  eatingTable->x = W / 2;
  eatingTable->y = H + 10 - h / 2;
  if (eatingTablePicture) eatingTablePicture->removeSelf();
  eatingTablePicture = pic;
  eatingTable->insert(0, pic);
}

void game::makeSeats() {
  const bool tabletOrTall = isHD || config::settings().device.tall;
  const int n = seatCount(tabletOrTall, iLevels->maxCustomer);
  const double W = contentW();
  for (int i = 1; i <= n; ++i) {
    auto s = std::make_shared<Seat>();
    s->x = seatX(i, n, W);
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
  placeNewCustomer(c, tableBottom - (isHD ? 243 : 203));
}

// --- the day's timers ---

void game::walkIn() {
  if (gameState == "ended") {
    walkInTimer.cancel();
    return;
  }
  int taken = 0;
  for (auto& s : seats) taken += s->occupied.lock() ? 1 : 0;
  if (taken >= iLevels->maxCustomer || taken >= static_cast<int>(seats.size())) return;

  auto orders = iPizzaDesk->getAvailableOrder();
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
  releaseSounds(false);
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
  scenes().state().clear(kEndGame);
  scenes().gotoScene("mainMenu", "fade", 400);
}

void game::releaseSounds(bool music) {
  auto drop = [](platform::Sound& s) {
    if (s.isLoaded()) platform::Audio::dispose(s);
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
  for (auto& f : friends) {
    if (f->isSummoned && f->sitDown && overCustomerAt(x, y, f->getX())) return f;
  }
  return nullptr;
}

game::Box game::dustbinBox() const {
  auto& d = iPizzaDesk->dustbin;
  return {d->x, d->y, d->width(), d->height()};
}

game::Box game::ovenBox() const {
  auto& o = iPizzaDesk->oven;
  return {o->x, o->y, o->width(), o->height()};
}

// --- dragging ---

void game::shrinkTo(const platform::DisplayObjectPtr& o, DragState& st, double scale) {
  if (st.transS) return;
  st.transB.cancel();
  st.transB = {};
  platform::TweenParams p;
  p.xScale = scale;
  p.yScale = scale;
  p.time = 50;
  st.transS = platform::transition::to(o, p);
}

void game::growBack(const platform::DisplayObjectPtr& o, DragState& st, bool force) {
  if (st.transB && !force) return;
  st.transS.cancel();
  st.transS = {};
  st.transB.cancel();
  platform::TweenParams p;
  p.xScale = 1;
  p.yScale = 1;
  p.time = 50;
  st.transB = platform::transition::to(o, p);
}

void game::lidTo(bool open) {
  auto& lid = iPizzaDesk->dustbinCover;
  platform::TweenParams p;
  p.time = 200;
  if (open) {
    if (lidOpen_) return;
    lidClose_.cancel();
    lidClose_ = {};
    p.x = iPizzaDesk->dustbinCoverOriX + 30;
    p.y = iPizzaDesk->dustbinCoverOriY - 60;
    lidOpen_ = platform::transition::to(lid, p);
  } else {
    if (lidClose_) return;
    lidOpen_.cancel();
    lidOpen_ = {};
    p.x = iPizzaDesk->dustbinCoverOriX;
    p.y = iPizzaDesk->dustbinCoverOriY;
    lidClose_ = platform::transition::to(lid, p);
  }
}

void game::swapOven(const std::string& path) {
  auto& old = iPizzaDesk->oven;
  auto pic = platform::Image::create(path, old->width(), old->height());
  pic->name = "oven";
  pic->x = old->x;
  pic->y = old->y;
  old->removeSelf();
  deskGroup->insert(0, pic);
  iPizzaDesk->oven = pic;
}

bool game::dragPizza(platform::TouchEvent& e) {
  auto& desk = *iPizzaDesk;
  auto pizza = desk.prepPanPizzaGroup;
  auto& st = pizzaDrag_;
  if (e.phase == "began") {
    platform::Touches::setFocus(pizza, e.id);
    st.isFocus = true;
    if (!st.hasMark) {
      st.hasMark = true;
      st.markX = pizza->x;
      st.markY = pizza->y;
    }
    return true;
  }
  if (!st.isFocus) return false;
  if (e.phase == "moved") {
    pizza->x = st.markX + (e.x - e.xStart);
    pizza->y = st.markY + (e.y - e.yStart);
    const bool onBin = overDustbin(pizza->x, pizza->y, dustbinBox());
    const bool onCustomer = customerUnder(pizza->x, pizza->y) != nullptr;
    const bool onOven = !desk.isPizzaCooked &&
                        overOven(pizza->x, pizza->y, pizza->width(), pizza->height(), ovenBox());
    if (onBin || onCustomer) shrinkTo(pizza, st, 0.4);
    else if (onOven) shrinkTo(pizza, st, 0.6);
    else growBack(pizza, st);
    lidTo(onBin);
    if (onOven && !ovenOpen_) {
      ovenOpen_ = true;
      swapOven(kOvenOpen);
    } else if (!onOven && ovenOpen_) {
      ovenOpen_ = false;
      swapOven(kOvenClosed);
    }
    return true;
  }
  if (e.phase != "ended" && e.phase != "cancelled") return true;

  platform::Touches::setFocus(nullptr, e.id);
  st.isFocus = false;
  auto& store = db();
  if (overDustbin(pizza->x, pizza->y, dustbinBox())) {
    const long long penalty = IPizzaDesk::dustbinPenalty(desk.getPizzaPrice(), store.getDay());
    iBank->removeCash(static_cast<double>(penalty));
    desk.removeCookedPizza();
    floatPenalty(penalty);
    lidTo(false);
    if (onPenalty) onPenalty(penalty);
  } else if (auto c = customerUnder(pizza->x, pizza->y)) {
    const std::string wanted = c->getRequestedPizzaImgName();
    if (!wanted.empty() && wanted == desk.getCurrentPizza() && !c->isEating) {
      if (!store.isTutorialRan(1)) store.setTutorialRan(1);
      c->eat(view(), guarded([this] { showStepLater(8, 400, false); }));
      desk.removeCookedPizza();
    } else {
      c->setEmotion("sweat");
    }
  } else if (!desk.isPizzaCooked && overOven(pizza->x, pizza->y, pizza->width(), pizza->height(), ovenBox())) {
    ovenOpen_ = false;
    swapOven(kOvenCooking);
    desk.removePizza();
    if (audio_.ovenSound.isLoaded()) playOn(audio_.ovenSound, SOUND_CHANNEL);
    auto baked = guarded([this] {
      auto& st2 = db();
      if (!st2.isTutorialRan(7)) {
        showStep(7);
        st2.setTutorialRan(7);
      }
      iPizzaDesk->pizzaCooked();
      swapOven(kOvenClosed);
    });
    tm->performWithDelay(1000, baked);
  }
  if (ovenOpen_) {  // the pizza left the oven's mouth by another drop
    ovenOpen_ = false;
    swapOven(kOvenClosed);
  }
  pizza->x = st.markX;
  pizza->y = st.markY;
  growBack(pizza, st, true);
  return true;
}

game::DragState& game::sideDrag(const platform::DisplayObjectPtr& side) {
  std::erase_if(sideDrags_, [](const auto& e) { return e.first.expired(); });
  for (auto& [o, st] : sideDrags_)
    if (o.lock() == side) return st;
  sideDrags_.emplace_back(side, DragState{});
  return sideDrags_.back().second;
}

bool game::dragSide(platform::TouchEvent& e) {
  auto side = e.target;
  if (!side) return false;
  auto& st = sideDrag(side);
  if (e.phase == "began") {
    platform::Touches::setFocus(side, e.id);
    st.isFocus = true;
    if (!st.hasMark) {
      st.hasMark = true;
      st.markX = side->x;
      st.markY = side->y;
    }
    return true;
  }
  if (!st.isFocus) return false;
  if (e.phase == "moved") {
    side->x = st.markX + (e.x - e.xStart);
    side->y = st.markY + (e.y - e.yStart);
    if (customerUnder(side->x, side->y)) shrinkTo(side, st, 0.65);
    else growBack(side, st);
    return true;
  }
  if (e.phase != "ended" && e.phase != "cancelled") return true;
  platform::Touches::setFocus(nullptr, e.id);
  st.isFocus = false;
  if (auto c = customerUnder(side->x, side->y)) {
    if (c->getRequestedPizzaImgName() == side->name && !c->isEating) {
      c->eat(view(), nullptr);
      if (!db().isTutorialRan(8)) db().setTutorialRan(8);
    }
  }
  side->x = st.markX;
  side->y = st.markY;
  growBack(side, st, true);
  return true;
}

// --- floating texts ---

void game::floatPenalty(long long penalty) {
  auto& bin = iPizzaDesk->dustbin;
  const double x = bin->x;
  const double top = bin->y - bin->height() / 2;
  auto text = platform::display::newText(deskGroup, "-€" + std::to_string(penalty), x, top, hoboFont, 20);
  text->setFillColor(0, 0, 0);
  text->name = "penaltyText";
  platform::TweenParams rise;
  rise.y = top - 30;
  rise.time = 500;
  std::weak_ptr<platform::TimerManager> wtm = tm;
  std::weak_ptr<platform::Text> wt = text;
  rise.onComplete = [wtm, wt] {
    auto t = wt.lock();
    auto m = wtm.lock();
    if (!t || !m) return;
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.time = 300;
    fade.onComplete = [wt] {
      if (auto t2 = wt.lock()) t2->removeSelf();
    };
    m->to(t, fade);
  };
  tm->to(text, rise);
}

void game::floatPayment(double x, long long price, long long tips, bool thanks) {
  auto v = view();
  if (thanks) {
    auto t = platform::display::newEmbossedText(v, "THANKS", x, 100, hoboFont, 16);
    t->setFillColor(255, 255, 255);
    t->rotation = -15;
    t->name = "thanksText";
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.delay = 1000;
    fade.time = 500;
    std::weak_ptr<platform::Text> wt = t;
    fade.onComplete = [wt] {
      if (auto t2 = wt.lock()) t2->removeSelf();
    };
    tm->to(t, fade);
  }
  auto g = platform::Group::create();
  g->name = "paymentText";
  auto priceText = platform::display::newEmbossedText(g, "+ €" + std::to_string(price), 0, 0, hoboFont, 20);
  priceText->setFillColor(255, 255, 255);
  if (tips != 0) {
    auto tipText = platform::display::newEmbossedText(g, "tips €" + std::to_string(tips), 0, 20, hoboFont, 20);
    tipText->setFillColor(255, 255, 255);
  }
  v->insert(g);
  const auto b = g->localBounds();
  g->x = x - (b.xMin + b.xMax) / 2;
  g->y = 160 - (b.yMin + b.yMax) / 2;
  platform::TweenParams rise;
  rise.y = g->y - 100;
  rise.time = 1300;
  std::weak_ptr<platform::TimerManager> wtm = tm;
  std::weak_ptr<platform::Group> wg = g;
  rise.onComplete = [wtm, wg] {
    auto m = wtm.lock();
    auto grp = wg.lock();
    if (!m || !grp) return;
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.delay = 500;
    fade.time = 300;
    fade.onComplete = [wg] {
      if (auto g2 = wg.lock()) g2->removeSelf();
    };
    m->to(grp, fade);
  };
  tm->to(g, rise);
}

// --- payment and departure ---

void game::payment(const std::shared_ptr<IFriend>& c) {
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
    if (auto item = commonFunctions::getInUseAccessories(type, items)) r += item->effect.value_or(0);
  }
  const int s = c->satisfactionLevel;
  const int64_t tips = tipsFor(s, r, price);
  const auto whole = static_cast<long long>(price);
  floatPayment(c->getX(), whole, tips, s > 0);

  const double amount = price + static_cast<double>(tips);
  iMissionBar->addBarValue(amount, guarded([this] { isMissionComplete = true; }));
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
        "media/game/delivery/pizza-man" + std::to_string(platform::Random::integer(1, 2)) + ".png", 373.6, 154.4);
    guy->name = "deliveryGuy";
    guy->x = -260;
    guy->y = H / 2 - 70;
    walkingGroup->insert(0, guy);
    std::weak_ptr<platform::Image> wguy = guy;
    platform::TweenParams in;
    in.x = W / 2 + 70;
    in.time = 500;
    in.onComplete = guarded([this, wguy, W] {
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
  alert_ = platform::showAlert(i18n("outofexpress"), i18n("buymore"), {"YES!", "no"},
                               guarded([this](const platform::AlertEvent& e) {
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
  pauseGame(false);
  scenes().gotoScene("enhance", "fromRight", 300);
  if (!db().isTutorialRan(9)) db().setTutorialRan(9);
}

void game::pauseButton() {
  if (isDayOver) return;
  if (audio_.tapSound.isLoaded()) playOn(audio_.tapSound, SOUND_CHANNEL);
  pauseGame(true);
}
