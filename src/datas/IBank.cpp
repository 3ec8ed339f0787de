/*
 * Shows the cash counter and writes each change through to the store. A change reads the stored
 * cash, adjusts it, updates the text, then saves the cash and the lifetime earning; totalCash is
 * just the last value shown.
 */
#include "datas/IBank.h"

#include <cmath>

#include "config/global.h"
#include "dbManager.h"
#include "platform/display/Image.h"
#include "platform/util/NumberFormat.h"
#include "platform/util/Saturate.h"

IBank::IBank(const platform::GroupPtr& view, dbManager& db) : dbManager_(db) {
  group = platform::Group::create();
  group->name = "iBank";
  auto picture = platform::Image::create("media/game/ui/bank.png", 80, 25);
  picture->name = "bankPicture";
  group->insert(picture);
  bankText = platform::Text::create("", hoboFont, 15);
  bankText->name = "bankText";
  bankText->setTextColor(0, 0, 0);
  bankText->y = -1;
  group->insert(bankText);
  group->x = 45;
  group->y = 15;
  // Without a view the counter still works but has no parent group.
  if (view) view->insert(group);
  refresh();
}

std::string IBank::format(int64_t amount) {
  return "\xE2\x82\xAC" + platform::numbers::withSeparators(amount);
}

void IBank::show() {
  bankText->setText(format(totalCash));
}

void IBank::refresh() {
  totalCash = dbManager_.getTotalCash();
  show();
}

// Each change starts from the cash the store holds now, not from the copy shown: a reward credited
// meanwhile (a post answered after the player moved on) stays.
void IBank::addCash(double amount) {
  using namespace platform::numbers;
  // The sum stops at the 64-bit limits instead of wrapping round.
  totalCash = saturatingAdd(dbManager_.getTotalCash(), clampToInt64(std::floor(amount)));
  show();
  dbManager_.saveTotalCash(totalCash);
  dbManager_.addTotalEarning(clampToInt64(amount));
}

void IBank::removeCash(double amount) {
  using namespace platform::numbers;
  // Rounds down before negating, so 12.7 takes 12 away; rounding -12.7 down would take 13.
  totalCash = saturatingAdd(dbManager_.getTotalCash(), clampToInt64(-std::floor(amount)));
  show();
  dbManager_.saveTotalCash(totalCash);
  dbManager_.addTotalEarning(clampToInt64(-amount));
}
