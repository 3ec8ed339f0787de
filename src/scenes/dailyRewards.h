#pragma once
// The scene "dailyRewards": the first scene of every start. At the first start of a calendar day
// it pays the login reward of a five-day streak (cash on days 1 to 3, the cheapest item not owned
// on day 4, the cheapest topping not owned on day 5, cash when nothing is left to give; amounts
// grow with the day number) and shows the streak as five boxes. When the game has already been
// started that day it goes straight on to the main menu. A tap, the back key or 5 seconds lead on.
//
// Display names, for tests and the play bot:
//   "dailyTapArea"       the full-screen area that leads on to the main menu
//   "dailyBox<k>"        the box of streak day k (1..5); "dailyLabel<k>" its label
//   "dailyPicture<k>"    the reward picture in an opened box; "dailyPresent" the present over today's
//   "dailyTodayPicture", "dailyTodayText"  the reward in the window
//   "dailyTitle", "dailyWindow", "dailyComeBack", "dailyTapText"
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "commonFunctions.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Scene.h"
#include "platform/time/Timer.h"

class dbManager;

class dailyRewards : public platform::Scene {
 public:
  dailyRewards();
  ~dailyRewards() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

  // Today's local calendar date. Tests put their own clock here.
  static inline std::function<commonFunctions::DateTimeRecord()> today = commonFunctions::localDate;

  // Days from a fixed origin to the calendar date; consecutive dates differ by exactly 1.
  static long long dayNumber(int year, int month, int day);

  // Pays the reward of streak day r (1..5) and stores the streak's list; returns the list.
  static nlohmann::json payReward(dbManager& store, long long r);

  // The size factor that fits a picture of w by h into the boxes.
  static double fitScale(double w, double h);

  // Whether this start paid a reward (false: straight on to the main menu).
  bool rewarded() const { return rewarded_; }

 private:
  void buildView(const nlohmann::json& list);
  void leave();

  bool rewarded_ = false;
  bool leaving_ = false;
  platform::Timer leaveTimer_;
  platform::Timer revealTimer_;
  platform::Sound sound_;
};
