#pragma once
// What tests, the play bot and the benchmarks may see of a running day beyond the fields on its
// view: the day's flags and counts, the pieces of its screen, and its payments as they happen.
// It changes nothing of the day.
#include <functional>
#include <memory>

#include "scenes/game.h"

class gameProbe {
 public:
  explicit gameProbe(game& day) : day_(day) {}
  bool isDayOver() const { return day_.isDayOver; }
  long long dailyEarning() const { return day_.dailyEarning; }
  bool isMissionComplete() const { return day_.isMissionComplete; }
  long long numberOfHints() const { return day_.numberOfHints; }
  int servedCount() const { return day_.servedCount; }
  int lostCount() const { return day_.lostCount; }
  const platform::TimerManager& tm() const { return *day_.tm; }
  const platform::GroupPtr& deskGroup() const { return day_.deskGroup; }

  // Hears of every payment and every dustbin penalty of the day, as it happens (one listener
  // each; a new one replaces the last).
  void onPayment(std::function<void(const game::Payment&)> listener) { day_.onPayment = std::move(listener); }
  void onPenalty(std::function<void(long long penalty)> listener) { day_.onPenalty = std::move(listener); }

 private:
  game& day_;
};
