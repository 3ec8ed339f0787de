/*
 * Works out a day's difficulty from the day number, the chef table in use and the purchased
 * operation time.
 */
#include "datas/ILevels.h"

#include "commonFunctions.h"
#include "dataMapper.h"
#include "dbManager.h"

ILevels::ILevels(dbManager& db) : dbManager_(db), currentDay(db.getDay()) {}

void ILevels::loadDifficulty() {
  const long long d = currentDay;
  // Grows by one every second day: days 1 and 2 give 1, day 3 gives 2, day 9 and later give 5.
  maxCustomer = d <= 10 ? static_cast<int>((d + 1) / 2) : 5;
  if (maxCustomer < 1) maxCustomer = 1;
  if (maxCustomer > 5) maxCustomer = 5;
  goal = 15 * d;

  long long tableEffect = 0;
  const auto table = commonFunctions::getInUseAccessories("cheftable", dataMapper::getInUseItems(dbManager_));
  if (table && table->effect) tableEffect = *table->effect;
  long long dayStep = 0;
  // The highest step reached counts: day 45 gives 40.
  for (long long step : {60, 50, 40, 30, 20, 10}) {
    if (d >= step) {
      dayStep = step;
      break;
    }
  }
  time = 10 * dbManager_.getPurchasedOperationTime() + 20 + 3 * tableEffect + 3 + dayStep;
}
