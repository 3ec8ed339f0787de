#pragma once
// One customer of a working day: walks to its seat, shows one order at a time in a speech balloon,
// lays a plate set on the eating table, loses patience step by step, eats what it is served, adds
// up what it owes and walks out. The day scene pays it (from getTotalPrice and satisfactionLevel)
// in the before-leave handler.
//
// The plate set goes into the day view's group named "eatingTable", whose origin is the centre of
// the eating-table picture (x at half the content width).
//
// Every timer and transition of a customer runs on the day's timer manager, so pausing the day
// freezes the walks, the patience, the meals and the mood symbols of every customer at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datatables/catalog.h"
#include "dbManager.h"
#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/time/TimerManager.h"

class IPizzaDesk;
class IFriend;

// A customer's figure: a body with a stock head (a stranger) or with the friend's picture.
class FriendFigure : public platform::Group {
 public:
  static std::shared_ptr<FriendFigure> create() { return std::make_shared<FriendFigure>(); }
  std::string sex;          // "female" or "male"
  int randomNum = 1;        // a stranger's head number, a friend's body number (1 to 5)
  platform::ImagePtr head;  // strangers only
};
using FriendFigurePtr = std::shared_ptr<FriendFigure>;

// A seat at the eating table, as the day scene keeps it.
struct Seat {
  double x = 0;
  std::weak_ptr<IFriend> occupied;
};
using SeatPtr = std::shared_ptr<Seat>;

class IFriend : public std::enable_shared_from_this<IFriend> {
 public:
  using Row = CatalogRow;
  using Handler = std::function<void(const std::shared_ptr<IFriend>&)>;
  using HintTap = std::function<void(const Row& order)>;

  static constexpr uint64_t kMealMs = 3000;
  static constexpr uint64_t kChewMs = 800;
  static constexpr uint64_t kPatienceStepMs = 2000;  // times patientIndex

  // The day's timer manager is the shared state's "tm", else the run's one manager.
  static std::shared_ptr<IFriend> create(const FriendFigurePtr& figure, Handler beforeLeave,
                                         Handler afterLeave,
                                         std::optional<FriendRow> friendData = std::nullopt,
                                         std::shared_ptr<platform::TimerManager> tm = nullptr);
  IFriend(const FriendFigurePtr& figure, Handler beforeLeave, Handler afterLeave,
          std::optional<FriendRow> friendData, std::shared_ptr<platform::TimerManager> tm);
  IFriend(const IFriend&) = delete;
  IFriend& operator=(const IFriend&) = delete;

  // Draws the orders from what the kitchen offers now: with the tutorial flag the second pizza and
  // the first side dish; otherwise one to three dishes, a pizza first, a side dish second, a pizza
  // six times in ten third.
  void takeOrder(const std::vector<Row>& pizzas, const std::vector<Row>& sides, long long hintCount,
                 bool tutorial);
  // Walks to the seat (seat x times 5 ms); on arrival shows the first balloon, lays the plate set,
  // draws the patience and starts its first step, then calls onSeated.
  void comeIn(const SeatPtr& seat, const std::shared_ptr<IPizzaDesk>& desk,
              const std::vector<Row>& inUseItems, Handler onSeated = nullptr);
  // Serves the current order; the meal lasts kMealMs. The caller serves only a matching dish to a
  // seated customer that is not eating.
  void eat(const platform::GroupPtr& sceneView, std::function<void()> onDone = nullptr);
  // Calls the before-leave handler and walks out (its x times 3 ms); then the after-leave handler.
  void leave();

  void startPatientTimer();
  void cancelPatientTimer();
  void addSatisfactionBar(int change);
  // "sweat", "angry", or empty to clear the symbol.
  void setEmotion(const std::string& emotion);
  void updateHints(long long hintCount);
  // Records the amount as the friend's spending; nothing for a stranger.
  void increaseSpending(long long amount, dbManager& db);
  double getTotalPrice() const { return totalPrice; }
  const std::string& getRequestedPizzaImgName() const { return requestedFoodName; }
  double getX() const { return view->x; }
  void setCoordinate(double x, double y);
  void cancelAllTimers();
  // Pause or resume everything of the day's timer manager, not only this customer's.
  void pause();
  void resume();

  // --- fields ---
  FriendFigurePtr view;
  bool isSummoned = false;
  std::vector<Row> orders;
  long long hints = 0;
  double totalPrice = 0;
  double bonusPizzaPrice = 0;
  bool isEating = false;
  bool sitDown = false;
  int satisfactionLevel = 3;
  int patientIndex = 0;
  platform::Timer patientTimer;
  platform::GroupPtr satisfyBar;
  platform::ImagePtr green, orange, red;
  platform::GroupPtr balloon;
  platform::ImagePtr balloonHint;
  platform::TextPtr balloonHintText;
  platform::ImagePtr orderImage;
  std::string requestedFoodName;
  platform::ImagePtr chew;
  platform::Timer eatAnimation;
  platform::ImagePtr emotionSymbol;
  platform::Transition emotionTransition;
  platform::GroupPtr plateSet;
  platform::ImagePtr napkin;
  SeatPtr seat;
  std::shared_ptr<IPizzaDesk> iPizzaDesk;
  std::optional<std::string> fbId;
  std::optional<FriendRow> friendData;
  Handler beforeLeaveCallback;
  Handler afterLeaveCallback;
  HintTap hintTap;
  std::shared_ptr<platform::TimerManager> tm;

 private:
  void build();
  void arrive(const std::vector<Row>& inUseItems, Handler onSeated);
  void showBalloon(const platform::ImagePtr& picture);
  void layPlateSet(const std::vector<Row>& inUseItems);
  void reduceSatisfactionLevel();
  void turnAngry();
  void endMeal(const platform::ImagePtr& eaten, std::function<void()> onDone);
  platform::ImagePtr pictureFor(const Row& order) const;
  bool leaving_ = false;
};

using IFriendPtr = std::shared_ptr<IFriend>;
