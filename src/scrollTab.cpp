/*
 * Builds the shop's column of category buttons and keeps their badge counts current. One pass over
 * the rows makes the buttons, which go both into the scroll view and into a plain list. The
 * refresh walks that second list, so badges change without the column being rebuilt.
 */
#include "scrollTab.h"

#include "commonFunctions.h"
#include "config/global.h"
#include "platform/display/Display.h"
#include "platform/system/Screen.h"

namespace scrollTab {

namespace {
// Creation and refresh both ask this, so a row without a badge at creation gets none later.
bool hasBadge(const std::string& id) {
  return id != "coupon" && id != "free";
}
}  // namespace

std::shared_ptr<CategoryList> create(const Options& options) {
  const auto& sc = platform::screen();
  const double h = options.height > 0 ? options.height : 50;
  platform::ScrollViewOptions so;
  so.width = options.width + 10;
  so.height = sc.contentHeight - 125;
  // Eight rows of height 50 give 8 * 50 + 40 = 440, which leaves 40 below the last button.
  so.scrollHeight = h * static_cast<double>(options.buttons.size()) + 40;
  so.hideBackground = true;
  so.hideScrollBar = true;
  so.axis = platform::ScrollAxis::Vertical;
  auto list = std::make_shared<CategoryList>();
  list->view = platform::ScrollView::create(so);
  list->view->name = "categoryList";
  list->db = options.db;
  list->badgeX = options.width / 2 - 10;

  for (size_t i = 0; i < options.buttons.size(); ++i) {
    const auto& row = options.buttons[i];
    auto b = std::make_shared<TabButton>();
    b->id = row.id;
    b->data = row;
    b->name = "tab." + row.id;
    platform::display::newImage(b, "media/store/ui/tab.png", 0, 0, options.width, h);
    if (!row.up.empty()) platform::display::newImage(b, row.up, -25, 0, row.width, row.height);
    auto title = platform::display::newText(b, row.name, 15, 0, hoboFont, 12);
    title->setTextColor(255, 255, 255);
    // Right of the icon and inside the button, also for the longer titles of other languages.
    const double iconRight = row.up.empty() ? -options.width / 2 : -25 + row.width / 2;
    // At width 94 a title without an icon gets -45 to 43; an icon 30 wide moves the left bound to
    // -8.
    commonFunctions::fitTextBetween(title, 15, iconRight + 2, options.width / 2 - 4);
    if (isHD) b->xScale = b->yScale = 0.8;
    if (hasBadge(row.id) && options.db)
      commonFunctions::showAffordCount(row.id, *options.db, b, list->badgeX, -15);
    b->x = options.width / 2;
    // Centres, not top edges: with height 50 the rows sit at 25, 75, 125.
    b->y = static_cast<double>(i) * h + h / 2;
    auto onPress = options.onPress;
    b->addTapListener([onPress, id = row.id](platform::TapEvent&) {
      if (onPress) onPress(id);
      return true;
    });
    list->view->insert(b);
    list->storeBtns.push_back(b);
  }
  return list;
}

void CategoryList::refresh(const std::vector<OwnedItem>&) {
  if (!db) return;
  for (const auto& b : storeBtns)
    if (hasBadge(b->id)) commonFunctions::showAffordCount(b->id, *db, b, badgeX, -15);
}

}  // namespace scrollTab
