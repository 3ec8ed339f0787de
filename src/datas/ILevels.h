#pragma once
// The difficulty of one working day, from the day number and the upgrades in use: how many
// customers sit at once, the day's cash goal and how many clock ticks the restaurant stays open.
class dbManager;

class ILevels {
 public:
  // Reads the day being played from the store.
  explicit ILevels(dbManager& db);

  // Sets maxCustomer, goal and time. The day scene runs it once, right after making the record.
  void loadDifficulty();

  dbManager& dbManager_;
  long long currentDay = 1;
  int maxCustomer = 1;
  long long goal = 15;
  long long time = 23;
};
