#pragma once
// The shop's vertical category list: one button per category row with its icon, its title and the
// red badge counting the items of that category the player can afford. Every button tap goes to
// the caller's handler with the tapped button's id (buttons are named "tab.<id>").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datatables/catalog.h"
#include "dbManager.h"
#include "platform/display/Group.h"
#include "platform/input/Events.h"
#include "platform/widgets/ScrollView.h"

namespace scrollTab {

// One button of the list.
class TabButton : public platform::Group {
 public:
  std::string id;
  ItemTypeEntry data;
};

struct Options {
  std::vector<ItemTypeEntry> buttons;
  double width = 94;
  double height = 50;
  dbManager* db = nullptr;
  std::function<void(const std::string& id)> onPress;  // the tapped button's id
  // What the player owns, as the shop hands it over; the badges count from the catalogue and the
  // cash instead, so the list keeps it unread.
  std::vector<OwnedItem> ownedItems;
};

// The list: a scroll view (named "categoryList") holding the buttons.
class CategoryList {
 public:
  std::shared_ptr<platform::ScrollView> view;
  std::vector<std::shared_ptr<TabButton>> storeBtns;
  // Asks the afford badge again for every button. The owned items the shop hands over go unread,
  // as at creation.
  void refresh(const std::vector<OwnedItem>& ownedItems = {});
  dbManager* db = nullptr;
  double badgeX = 0;
};

std::shared_ptr<CategoryList> create(const Options& options);

}  // namespace scrollTab
