#pragma once
// The scene "game": one working day of the restaurant. It builds the day screen (counters, eating
// table and seats, kitchen desk, buttons), seats the day's customers, drives the day with its three
// repeating timers, pauses and resumes everything on demand, takes the dishes the player drags from
// the desk to the oven, the dustbin and the customers, pays the customers who leave, and at the end
// hands the day's earning to "endOfDay".
//
// This file holds the day's course (set-up, timers, seating, pause, payment, end); the rules that
// need no screen are in gameRules, the screen pieces in gameView, the dragging in gameDrag, and
// what tests and tools may read of a day in gameProbe.
//
// Everything that must stand still while the day is paused runs on the day's timer manager (the
// walk-in, the clock, the close-shop check, baking, the floating texts, the express delivery, and
// the customers' and the desk's own timers). The drag feedback (shrink, grow, the dustbin lid), the
// 400 ms and 300 ms coach-mark delays, the 1000 ms hand-over to the end of the day and the 10 ms
// delay after a pause-overlay result are plain platform timers and transitions and run on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commonFunctions.h"
#include "datatables/catalog.h"
#include "platform/audio/Audio.h"
#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/input/Events.h"
#include "platform/native/Alert.h"
#include "platform/scene/Scene.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerManager.h"
#include "platform/widgets/Button.h"
#include "scenes/gameDrag.h"

class dbManager;
class facebookUtil;
class IBank;
class IFriend;
class IFriends;
class ILevels;
class IMissionBar;
class IPizzaDesk;
class ITimer;
struct FriendRow;
struct Seat;

class game : public platform::Scene {
 public:
  // The day's entries in the shared state: what it finds when the pause overlay ends (the shop,
  // the real-money store and the recipe book also set kResumeGame when they go back to the day;
  // the pause overlay's cash buttons answer with shopRules::kGetCoin), and the timer manager the
  // day puts there for its desk and customers.
  static constexpr const char* kResumeGame = "resumeGame";
  static constexpr const char* kEndGame = "endGame";
  static constexpr const char* kTimerManagerKey = "tm";

  game();
  ~game() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;
  void overlayEnded(const std::string& overlayName) override;

  // --- operations on the view, for the coach-mark runner and the handlers ---

  // Pauses every customer, the desk and the timer manager; with `showOverlay` then shows the pause
  // overlay "gamePause".
  // Once the day is over (isDayOver) it does nothing.
  void pauseGame(bool showOverlay);
  void resumeGame();
  // Pauses the day and shows the welcome message `id` (overlays.notificationOverlay); when it
  // closes, the message it names follows 10 ms later, and the day resumes after the last one.
  // Nothing in the game calls it yet.
  void showNotification(int id);
  // The photo-tagging dialog over the paused day ("overlays.tagFriends"), `friendData` ticked; the
  // day resumes when it ends. No control of the day opens it.
  void showTagFriends(const FriendRow* friendData = nullptr);

  // --- the day's fields on its view ---

  std::vector<std::shared_ptr<IFriend>> friends;
  std::vector<std::shared_ptr<Seat>> seats;
  platform::GroupPtr bgLayer;
  std::shared_ptr<ILevels> iLevels;
  std::shared_ptr<IMissionBar> iMissionBar;
  std::shared_ptr<ITimer> iTimer;
  std::shared_ptr<IBank> iBank;
  std::shared_ptr<IPizzaDesk> iPizzaDesk;
  std::shared_ptr<IFriends> iFriends;
  platform::GroupPtr walkingGroup;
  platform::GroupPtr eatingTable;
  std::shared_ptr<platform::Button> storeBtn;
  platform::TextPtr expressText;
  std::optional<std::string> gameState;  // "ended" once the clock has run out
  platform::Timer walkInTimer, tickClockTimer, closeShopTimer;
  std::shared_ptr<commonFunctions::TutorialHost> tutorial;  // currentTut and tutMask live here

  // What the day paid, as it happened (the play bot reports these).
  struct Payment {
    long long price = 0;
    long long tips = 0;
    int satisfaction = 0;
    double tipRate = 0;
  };

  // The application's resume toggle: it lives for the whole run, not one day.
  static bool resumeToggle;

 private:
  // Tests, the play bot and the benchmarks read the rest through it.
  friend class gameProbe;

  // What the scene keeps for the day.
  platform::ImagePtr eatingTablePicture;
  platform::GroupPtr deskGroup;
  std::shared_ptr<platform::Button> pauseBtn;
  std::shared_ptr<platform::Button> expressBtn;
  platform::TextPtr dayText;
  long long numberOfHints = 0;
  long long numberOfExpress = 0;
  long long dailyEarning = 0;
  bool isMissionComplete = false;
  bool isDayOver = false;
  std::shared_ptr<platform::TimerManager> tm;
  // Customers paid for at least one dish, and customers who left having eaten nothing.
  int servedCount = 0;
  int lostCount = 0;
  // Who hears of the day's payments and dustbin penalties (the probe sets them).
  std::function<void(const Payment&)> onPayment;
  std::function<void(long long penalty)> onPenalty;

  // The scene's handlers, as the desk and the customers are given them.
  bool dragPizza(platform::TouchEvent& event);
  bool dragSide(platform::TouchEvent& event);
  void pizzaDropped(const dayDrag::Drop& drop);
  void sideDropped(const dayDrag::Drop& drop, const std::string& dish);
  void payment(const std::shared_ptr<IFriend>& customer);
  void departure(const std::shared_ptr<IFriend>& customer);
  void hintTap(const CatalogRow& order);
  void expressDelivery();
  void storeButton();
  void pauseButton();

  // The application's resume event reaches the day scene for the whole run.
  static void listenForResume();
  dbManager& db() const;
  void setUp();
  void makeButtons();
  void makeDesk();
  void callCustomers();
  void startDay();
  void makeSeats();
  void addPoolCustomer(const std::shared_ptr<IFriend>& customer);
  // For the customer factory, which may answer after a picture download: the customer joins this
  // day's pool, or is taken off the screen when the day has gone.
  std::function<void(const std::shared_ptr<IFriend>&)> customerArrived();
  void placeNewCustomer(const std::shared_ptr<IFriend>& customer, double y);
  void walkIn();
  void tickClock();
  void closeShopCheck();
  void endOfTheDay();
  void quit();
  void comingBack();
  void showStep(int stepId);
  void showStepLater(int stepId, uint64_t ms, bool managed);
  // True while an overlay or one of the day's alerts is over the day: the day stays paused then.
  bool isCovered() const;
  // Resumes the day unless an overlay or an alert is still over it.
  void resumeWhenUncovered();
  void updateExpressBadge();
  void showAffordBadge();
  std::shared_ptr<IFriend> customerUnder(double x, double y) const;
  void backKeyOn();
  void backKeyOff();

  dayDrag drag_;

  struct Sounds {
    platform::Sound tapSound, bgm, ovenSound, vroomSound;
  } audio_;
  void releaseSounds(bool music);

  int backKey_ = 0;
  platform::AlertHandle alert_;
};
