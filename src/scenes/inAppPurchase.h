#pragma once
// The scene "inAppPurchase": the real-money store. One pack family at a time (cash, express
// deliveries or hints) on a horizontally scrolling row of cards, with the player's amount of that
// family at the top. A tap on a card buys through the purchase service; the quit button and the
// back key return to the scene it came from (resuming the day when that was "game").
//
// Parameter: "type", "coin", "express" or "hint": the family shown on every entry.
//
// Display names, for tests and the play bot:
//   "familyButton.coin", "familyButton.express", "familyButton.hint"   the family buttons
//   "cashCounter", "hintCounter", "expressCounter"   the counters (groups; their text "<x>Text")
//   "packRow"   the scroll view of cards; each card "pack.<itemId>", its title "packTitle", its
//               price "packPrice", its badge "packBadge" (text "packBadgeText")
//   "quitButton"
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Group.h"
#include "platform/display/Text.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/ScrollView.h"

class dbManager;

class inAppPurchase : public platform::Scene {
 public:
  inAppPurchase();
  ~inAppPurchase() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

  // Shows the family "coin", "express" or "hint"; another word removes the cards and shows none.
  void showFamily(const std::string& type);
  // Reads the three counters from the store object.
  void refreshCounters();
  // What the quit button and the back key do.
  void goBack();

  // The discount a card's badge shows for that family, or -1 for a card without one. `position`
  // counts the cards shown from 1.
  static int discount(const std::string& type, const std::string& itemId, int position, double price,
                      long long value);

  std::string shownFamily;
  std::shared_ptr<platform::ScrollView> packRow;

 private:
  dbManager& db() const;
  platform::GroupPtr counter(const std::string& name, const std::string& icon, double x);

  platform::GroupPtr cashCounter_, hintCounter_, expressCounter_;
};
