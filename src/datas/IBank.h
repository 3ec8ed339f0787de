#pragma once
// The day's cash counter at the top-left corner: shows the saved cash and is the one way a day
// changes it (payments in, dustbin penalties out), saving at every change.
#include <cstdint>
#include <string>

#include "platform/display/Group.h"
#include "platform/display/Text.h"

class dbManager;

class IBank {
 public:
  // Builds the counter into the day's view and shows the stored cash.
  IBank(const platform::GroupPtr& view, dbManager& db);

  // The store's cash grows by floor(amount) and is shown; the lifetime earning grows by amount.
  void addCash(double amount);
  // The store's cash shrinks by floor(amount), below zero if need be, and is shown; the lifetime
  // earning drops by amount.
  void removeCash(double amount);
  // Shows the store's cash again (the shop or the real-money store may have changed it).
  void refresh();

  // "€" and the amount with thousands separators.
  static std::string format(int64_t amount);

  int64_t totalCash = 0;  // the cash shown
  platform::GroupPtr group;
  platform::TextPtr bankText;
  dbManager& dbManager_;

 private:
  void show();
};
