/*
 * Runs a customer's visit as a chain of timers and tweens on one timer manager. Orders are drawn
 * before the walk in, because arrival shows the first of them; from then on `orders.front()` is
 * the dish being asked for, served and charged. While the customer waits, a repeating patience
 * step lowers the satisfaction level, and a meal stops that step and restarts it if another dish
 * follows. The last meal or the end of patience leads to the walk out. Callbacks that come back to
 * the customer hold it weakly, so its owner must keep it alive for the chain to go on.
 */
#include "datas/IFriend.h"

#include <algorithm>
#include <utility>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/settings.h"
#include "datas/IPizzaDesk.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/util/Random.h"
#include "scenes/game.h"

namespace {

constexpr double kSymbolX = 25, kSymbolY = -17;
constexpr const char* kBody = "media/game/friendsBody/";
// The plate set's pictures lie this far below the set's origin, so that the mat rests on the table.
constexpr double kSetDrop = 12;

// Prefers the manager passed in, then the one in the scene manager's shared state, then the shared
// handle, so a customer can be made without a running day.
std::shared_ptr<platform::TimerManager> dayTimerManager(std::shared_ptr<platform::TimerManager> given) {
  if (given) return given;
  const auto& state = platform::SceneManager::instance().state();
  if (auto tm = state.object<platform::TimerManager>(game::kTimerManagerKey)) return tm;
  return platform::TimerManager::sharedHandle();
}

// Relies on the type that takeOrder stamps on the rows it picks as pizzas; a null row counts as no
// pizza.
bool isPizza(const CatalogRow& row) {
  return row && row->type == "pizza";
}

}  // namespace

// Customers have to be made here rather than with the constructor alone: build() creates parts
// that later methods use unchecked, and those methods need a shared_ptr owner for
// weak_from_this().
std::shared_ptr<IFriend> IFriend::create(const FriendFigurePtr& figure, Handler beforeLeave,
                                         Handler afterLeave, std::optional<FriendRow> friendData,
                                         std::shared_ptr<platform::TimerManager> tm) {
  auto f = std::make_shared<IFriend>(figure, std::move(beforeLeave), std::move(afterLeave),
                                     std::move(friendData), std::move(tm));
  f->build();
  return f;
}

// A null figure is replaced by an empty one, so `view` is set from the start. The timer manager is
// chosen once and kept for the whole visit.
IFriend::IFriend(const FriendFigurePtr& figure, Handler beforeLeave, Handler afterLeave,
                 std::optional<FriendRow> row, std::shared_ptr<platform::TimerManager> manager)
    : view(figure ? figure : FriendFigure::create()),
      friendData(std::move(row)),
      beforeLeaveCallback(std::move(beforeLeave)),
      afterLeaveCallback(std::move(afterLeave)),
      tm(dayTimerManager(std::move(manager))) {}

void IFriend::build() {
  if (view->name.empty()) view->name = "customer";

  chew = platform::Image::create(std::string(kBody) + "eat_animation.png", 32, 32);
  chew->name = "chew";
  chew->x = 0;
  chew->y = 22;
  chew->rotation = 40;
  chew->isVisible = false;
  view->insert(chew);
  std::weak_ptr<platform::Image> weakChew = chew;
  // Rocks the chewing picture between 40 and 60 degrees. The timer is made once and paused at
  // once; eat() resumes it for each meal.
  eatAnimation = tm->performWithDelay(
      kChewMs,
      [weakChew] {
        if (auto c = weakChew.lock()) c->rotation = c->rotation == 40 ? 60 : 40;
      },
      0);
  eatAnimation.pause();

  satisfyBar = platform::Group::create();
  satisfyBar->name = "satisfyBar";
  satisfyBar->x = -35;
  satisfyBar->y = 20;
  const char* files[] = {"satisfac1", "satisfac2", "satisfac3"};
  platform::ImagePtr* bars[] = {&green, &orange, &red};
  for (int i = 0; i < 3; ++i) {
    *bars[i] = platform::Image::create(std::string("media/game/ui/") + files[i] + ".png", 12, 44);
    (*bars[i])->name = files[i];
    satisfyBar->insert(*bars[i]);
  }
  view->insert(satisfyBar);
  // A change of 0 keeps the level at 3 but hides the two bars that do not belong to it.
  addSatisfactionBar(0);

  if (friendData) {
    platform::TextOptions o;
    o.text = friendData->name;
    o.font = hoboFont;
    o.fontSize = 12;
    o.embossed = true;
    auto label = platform::Text::create(o);
    label->name = "nameText";
    label->setTextColor(255, 255, 255);
    auto plate = platform::Rect::create(label->width() + 10, label->height());
    plate->name = "namePlate";
    plate->setFillColor(150, 150, 150, 150);
    const double y = 25 + label->height() / 2 + 1;  // just under the 50 x 50 picture
    plate->y = label->y = y;
    view->insert(plate);
    view->insert(label);
  }
}

void IFriend::takeOrder(const std::vector<Row>& pizzas, const std::vector<Row>& sides, long long hintCount,
                        bool tutorial) {
  orders.clear();
  hints = hintCount;
  // An empty list gives null, which the callers below leave out of the orders.
  auto pick = [](const std::vector<Row>& list) -> Row {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(platform::Random::integer(0, static_cast<int64_t>(list.size()) - 1))];
  };
  // Writes into the row itself, not a copy, so the type is seen wherever that row is shared.
  auto markPizza = [](const Row& row) {
    if (row) row->type = "pizza";
    return row;
  };
  // No random draw here: the same lists give the same orders. A list that is too short just leaves
  // its dish out.
  if (tutorial) {
    if (pizzas.size() >= 2) orders.push_back(markPizza(pizzas[1]));
    if (!sides.empty()) orders.push_back(sides[0]);
    return;
  }
  const int64_t count = platform::Random::integer(1, 3);
  // With a count of 3 the customer asks for a pizza, a side dish and then either. If one list is
  // empty its turns are skipped, so the orders can come out shorter than the count, or empty.
  for (int64_t i = 1; i <= count; ++i) {
    bool pizza = i == 1;
    if (i == 3) pizza = platform::Random::integer(1, 10) < 7;
    Row row = pizza ? markPizza(pick(pizzas)) : pick(sides);
    if (row) orders.push_back(row);
  }
}

// Reads only the seat's x; marking the seat as occupied is not done here. Without a seat the
// target is the customer's present x. A seat at x = 200 gives a walk of 1000 ms.
void IFriend::comeIn(const SeatPtr& s, const std::shared_ptr<IPizzaDesk>& desk,
                     const std::vector<Row>& inUseItems, Handler onSeated) {
  seat = s;
  iPizzaDesk = desk;
  const double target = seat ? seat->x : view->x;
  platform::TweenParams walk;
  walk.x = target;
  // A negative target is raised to 0 first, as a negative double cannot be turned into an unsigned
  // time.
  walk.time = static_cast<uint64_t>(std::max(0.0, target * 5));
  std::weak_ptr<IFriend> weak = weak_from_this();
  walk.onComplete = [weak, inUseItems, onSeated = std::move(onSeated)] {
    if (auto self = weak.lock()) self->arrive(inUseItems, onSeated);
  };
  tm->to(view, std::move(walk));
}

void IFriend::arrive(const std::vector<Row>& inUseItems, Handler onSeated) {
  // Has to come before showBalloon, which throws the picture away for a customer that is not
  // seated.
  sitDown = true;
  if (!orders.empty()) showBalloon(pictureFor(orders.front()));
  layPlateSet(inUseItems);
  int napkinEffect = 0;
  if (auto n = commonFunctions::getInUseAccessories("napkin", inUseItems); n && n->effect)
    napkinEffect = *n->effect;
  // The number of 2000 ms units in one patience step. A draw of 6 with a napkin effect of 2 gives
  // 8, so each step lasts 16 seconds. It must be known before the timer starts.
  patientIndex = static_cast<int>(platform::Random::integer(5, 8)) + napkinEffect;
  startPatientTimer();
  if (onSeated) onSeated(shared_from_this());
}

platform::ImagePtr IFriend::pictureFor(const Row& order) const {
  if (!iPizzaDesk || !order) return nullptr;
  return iPizzaDesk->getPizzaImage(order);
}

// Shows the first order in a new balloon, and expects `orders` to be up to date. The picture may
// be null: the balloon then stays without a dish, and the requested name comes from the row.
void IFriend::showBalloon(const platform::ImagePtr& picture) {
  if (orders.empty()) return;
  // A picture made for a customer who is no longer seated is taken off the display instead of
  // being left behind.
  if (!sitDown) {
    if (picture) picture->removeSelf();
    return;
  }
  if (view->isRemoved() || !view->parent()) return;

  balloon = platform::Group::create();
  balloon->name = "balloon";
  balloon->x = 25;
  balloon->y = -25;
  auto back = platform::Image::create(std::string(kBody) + "balloon_normal.png");
  back->name = "balloonPicture";
  back->alpha = 0.8;
  balloon->insert(back);

  const bool pizza = isPizza(orders.front());
  orderImage = picture;
  // This name is what getRequestedPizzaImgName() hands out.
  requestedFoodName = picture ? picture->name : orders.front()->imgName;
  if (picture) {
    picture->x = 0;
    picture->y = -5;
    if (pizza) {
      picture->xScale = 0.3;
      picture->yScale = 0.24;
    } else {
      picture->xScale = picture->yScale = 0.6;
    }
    balloon->insert(picture);
  }

  const bool japan = config::settings().japan_version;
  // Cleared first so that updateHints does not write to the mark of an earlier balloon when this
  // order has none.
  balloonHint.reset();
  balloonHintText.reset();
  if (!japan && pizza) {
    balloonHint = platform::Image::create(std::string(kBody) + "questionmark.png");
    balloonHint->name = "balloonHint";
    balloonHint->x = -30;
    balloonHint->y = -15;
    balloon->insert(balloonHint);
    balloonHintText = platform::Text::create(std::to_string(hints), hoboFont, 14);
    balloonHintText->name = "balloonHintText";
    balloonHintText->setTextColor(255, 255, 255);
    balloonHintText->x = -30;
    balloonHintText->y = -15;
    balloon->insert(balloonHintText);
  }
  if (!japan) {
    std::weak_ptr<IFriend> weak = weak_from_this();
    const bool hasMark = pizza;
    // A side dish's balloon takes the tap too but asks for no hint. The order is read when the tap
    // comes, not when the balloon is made.
    balloon->addTapListener([weak, hasMark](platform::TapEvent&) {
      auto self = weak.lock();
      if (self && hasMark && self->hintTap && !self->orders.empty()) self->hintTap(self->orders.front());
      return true;
    });
  }
  view->insert(balloon);
}

void IFriend::updateHints(long long hintCount) {
  // Kept even when no mark is showing, so the next pizza balloon starts with the right number.
  hints = hintCount;
  if (balloonHintText) balloonHintText->setText(std::to_string(hints));
}

// Places a picture for each accessory in use and collects the price bonus. It adds to
// bonusPizzaPrice, so it belongs to the arrival, which runs it once per walk in.
void IFriend::layPlateSet(const std::vector<Row>& items) {
  plateSet = platform::Group::create();
  plateSet->name = "plateSet";
  auto add = [&](const std::string& path, double w, double h, double x, double y, const std::string& name) {
    // An accessory without a picture path is left out and gives null, which is why the fork is
    // tested before it is mirrored.
    if (path.empty()) return platform::ImagePtr();
    auto p = platform::Image::create(path, w, h);
    p->name = name;
    p->x = x;
    p->y = y + kSetDrop;
    plateSet->insert(p);
    return p;
  };
  using commonFunctions::getInUseAccessories;
  if (auto mat = getInUseAccessories("mat", items)) add(mat->img, 104, 37, 0, 0, "mat");
  if (auto glass = getInUseAccessories("glass", items)) add(glass->img, 14, 19, 34, -14, "glass");
  auto cutlery = getInUseAccessories("cutlery", items);
  if (cutlery) {
    if (auto fork = add(cutlery->imgFork, 8, 34, -36, 0, "fork")) fork->xScale = -1;
    add(cutlery->imgSpoon, 8, 34, 36, 0, "spoon");
    add(cutlery->imgKnife, 8, 34, 44, 0, "knife");
  }
  if (auto pepper = getInUseAccessories("pepper", items)) add(pepper->img, 13, 16, -30, -14, "pepper");
  if (auto salt = getInUseAccessories("salt", items)) add(salt->img, 13, 16, -18, -14, "salt");
  auto plate = getInUseAccessories("plate", items);
  if (plate) add(plate->img, 58, 31, 0, 2, "plate");
  if (auto n = getInUseAccessories("napkin", items)) napkin = add(n->img, 22, 19, -47, 8, "napkin");
  // The sum is added to every dish served, side dishes included: effects of 2 and 3 make a dish
  // priced 10 cost 15.
  if (cutlery && cutlery->effect) bonusPizzaPrice += *cutlery->effect;
  if (plate && plate->effect) bonusPizzaPrice += *plate->effect;

  // The eating table is the day view's group of that name; the customer walks in a sibling group.
  platform::GroupPtr table;
  // Climbs from the figure's parent until some ancestor finds the table; if none does, the set
  // goes into the figure's own parent.
  for (auto p = view->parent(); p && !table; p = p->parent())
    table = std::dynamic_pointer_cast<platform::Group>(p->find("eatingTable"));
  if (!table) table = view->parent();
  // Shifts the seat's x to an origin at mid-screen: with a content width of 480, a seat at 300
  // puts the set at 60.
  const double x = (seat ? seat->x : view->x) - platform::screen().contentWidth / 2;
  plateSet->x = x;
  plateSet->y = isHD ? -108 : -100;
  if (isHD) plateSet->xScale = plateSet->yScale = 0.85;
  if (table) table->insert(plateSet);
}

void IFriend::startPatientTimer() {
  // Cancelling first leaves one step pending at most; two would drain the patience twice as fast.
  patientTimer.cancel();
  std::weak_ptr<IFriend> weak = weak_from_this();
  patientTimer =
      tm->performWithDelay(static_cast<uint64_t>(std::max(0, patientIndex)) * kPatienceStepMs, [weak] {
        if (auto self = weak.lock()) self->reduceSatisfactionLevel();
      });
}

void IFriend::cancelPatientTimer() {
  patientTimer.cancel();
  patientTimer = platform::Timer();
}

// From level 3, the first three steps lower it to 2, 1 and 0, and the fourth makes the customer
// leave. With steps of 16 seconds an unserved customer stays 64 seconds.
void IFriend::reduceSatisfactionLevel() {
  patientTimer = platform::Timer();
  if (satisfactionLevel == 0) {
    leave();
    return;
  }
  startPatientTimer();
  // Tested before the level drops, so the angry look comes together with the last bar's
  // disappearance.
  if (satisfactionLevel == 1) turnAngry();
  addSatisfactionBar(-1);
}

void IFriend::turnAngry() {
  // Figures without a stock head skip the swap and get only the symbol.
  if (view->head) {
    auto old = view->head;
    auto angry = platform::Image::create(
        std::string(kBody) + "angryHead/angry" + view->sex + std::to_string(view->randomNum) + ".png",
        old->width(), old->height());
    angry->name = "head";
    angry->x = old->x;
    angry->y = old->y;
    // The new head goes in at the old one's index to keep its place among the figure's parts, so
    // the index is taken before the old head is removed.
    const int at = view->indexOf(old.get());
    view->insert(at < 0 ? view->numChildren() : static_cast<size_t>(at), angry);
    old->removeSelf();
    view->head = angry;
  }
  setEmotion("angry");
}

// The level stays within 0 to 3, so a rise at 3 or a drop at 0 has no effect. At 0 no bar is
// visible.
void IFriend::addSatisfactionBar(int change) {
  satisfactionLevel = std::clamp(satisfactionLevel + change, 0, 3);
  green->isVisible = satisfactionLevel == 3;
  orange->isVisible = satisfactionLevel == 2;
  red->isVisible = satisfactionLevel == 1;
}

void IFriend::setEmotion(const std::string& emotion) {
  // Stops a sinking sweat symbol before it is replaced, so that just one symbol and one transition
  // are tracked.
  emotionTransition.cancel();
  emotionTransition = platform::Transition();
  if (emotionSymbol) emotionSymbol->removeSelf();
  emotionSymbol.reset();
  if (emotion != "sweat" && emotion != "angry") return;
  emotionSymbol = platform::Image::create(std::string(kBody) + emotion + ".png");
  emotionSymbol->name = emotion;
  emotionSymbol->x = kSymbolX;
  emotionSymbol->y = kSymbolY;
  view->insert(emotionSymbol);
  // Sweat drops 20 units and fades away within a second; the angry symbol stays until the next
  // call.
  if (emotion == "sweat") {
    platform::TweenParams sink;
    sink.y = kSymbolY + 20;
    sink.alpha = 0;
    sink.time = 1000;
    std::weak_ptr<platform::Image> weak = emotionSymbol;
    sink.onComplete = [weak] {
      if (auto s = weak.lock()) s->removeSelf();
    };
    emotionTransition = tm->to(emotionSymbol, std::move(sink));
  }
}

// Charges the dish as the meal begins, then lets a fade or a plain timer of the same length end
// it. Does nothing without an order.
void IFriend::eat(const platform::GroupPtr& sceneView, std::function<void()> onDone) {
  if (orders.empty()) return;
  setEmotion("");
  // Patience must not run out during the meal; endMeal starts a full new step if another order
  // follows.
  cancelPatientTimer();
  chew->isVisible = true;
  chew->alpha = 0.7;
  eatAnimation.resume();
  if (napkin) napkin->isVisible = false;
  isEating = true;
  totalPrice += orders.front()->price + bonusPizzaPrice;

  std::weak_ptr<IFriend> weak = weak_from_this();
  auto eaten = orderImage;
  if (eaten && sceneView) {
    const bool side = !isPizza(orders.front());
    auto parent = view->parent();
    platform::Vec2 at{view->x, view->y};
    // The picture moves from the balloon to the scene's view, so the customer's position is
    // converted through content coordinates into that view's own.
    if (parent) at = sceneView->contentToLocal(parent->localToContent(at));
    // The dish lies 23 below the customer's origin, or 10 for a side dish taller than 60: at y =
    // 200 a pizza lands at 223, on tablets at 243.
    double below = side && eaten->height() > 60 ? 10 : 23;
    if (isHD) below += 20;
    sceneView->insert(eaten);
    eaten->x = at.x;
    eaten->y = at.y + below;
    // It keeps the size it had in the balloon, a little smaller on tablets like the plate set.
    if (isHD) {
      eaten->xScale *= 0.85;
      eaten->yScale *= 0.85;
    }
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.time = kMealMs;
    // The end of this fade is the end of the meal. If the customer is gone by then, onDone is not
    // called either.
    fade.onComplete = [weak, eaten, onDone] {
      if (auto self = weak.lock()) self->endMeal(eaten, onDone);
    };
    tm->to(eaten, std::move(fade));
  } else {
    // Without a picture or a scene view there is nothing to fade, so a timer keeps the meal at its
    // usual length.
    tm->performWithDelay(kMealMs, [weak, onDone] {
      if (auto self = weak.lock()) self->endMeal(nullptr, onDone);
    });
  }

  if (auto old = balloon) {
    // It still answers taps while it fades.
    platform::TweenParams fade;
    fade.alpha = 0;
    fade.time = 1000;
    fade.onComplete = [weak, old] {
      old->removeSelf();
      // Clears the pointers only if they still belong to the faded balloon; a newer one must not
      // lose its hint mark.
      if (auto self = weak.lock(); self && self->balloon == old) {
        self->balloon.reset();
        self->balloonHint.reset();
        self->balloonHintText.reset();
      }
    };
    tm->to(old, std::move(fade));
  }
}

void IFriend::endMeal(const platform::ImagePtr& eaten, std::function<void()> onDone) {
  if (eaten) eaten->removeSelf();
  isEating = false;
  orderImage.reset();
  // The last order is not erased, so it is still in `orders` when the before-leave handler runs.
  if (orders.size() <= 1) {
    eatAnimation.cancel();
    leave();
  } else {
    // The served order goes first, because both the picture and the balloon are made from the new
    // front.
    orders.erase(orders.begin());
    showBalloon(pictureFor(orders.front()));
    startPatientTimer();
  }
  chew->isVisible = false;
  eatAnimation.pause();
  // Runs after the next balloon is up or the walk out has begun.
  if (onDone) onDone();
}

void IFriend::leave() {
  if (leaving_) return;  // a customer pays and walks out once
  leaving_ = true;
  cancelPatientTimer();
  // Keeps the customer alive through this method even if the handler drops the owner's reference.
  auto self = shared_from_this();
  // The handler runs while the customer is still marked as seated and before the walk starts.
  if (beforeLeaveCallback) beforeLeaveCallback(self);
  sitDown = false;
  platform::TweenParams walk;
  walk.x = -100;
  walk.time = static_cast<uint64_t>(std::max(0.0, view->x * 3));
  std::weak_ptr<IFriend> weak = self;
  walk.onComplete = [weak] {
    auto me = weak.lock();
    // The owner has to hold the customer until the after-leave handler; otherwise neither that
    // handler nor the removal of the view and plate set takes place.
    if (!me) return;
    if (auto set = me->plateSet) {
      platform::TweenParams fade;
      fade.alpha = 0;
      fade.time = 100;
      // Holds the plate set itself, so it is removed even if the customer is released right after
      // the handler.
      fade.onComplete = [set] { set->removeSelf(); };
      me->tm->to(set, std::move(fade));
    }
    if (me->afterLeaveCallback) me->afterLeaveCallback(me);
    me->view->removeSelf();
  };
  tm->to(view, std::move(walk));
}

void IFriend::increaseSpending(long long amount, dbManager& db) {
  // The id decides, not friendData, and neither create() nor build() fills it in; it has to be set
  // separately for a friend's spending to be recorded.
  if (fbId) db.increaseSpending(*fbId, amount);
}

void IFriend::setCoordinate(double x, double y) {
  view->x = x;
  view->y = y;
}

// Stops chewing and patience only. Walks, fades and a meal under way go on.
void IFriend::cancelAllTimers() {
  eatAnimation.cancel();
  cancelPatientTimer();
}

void IFriend::pause() {
  tm->pauseAll();
}
void IFriend::resume() {
  tm->resumeAll();
}
