// The kitchen desk drawn headless in the three device classes, written to build/screenshots/ for a
// person to look at, and every picture it draws present in the resource folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "dataMapper.h"
#include "datas/IPizzaDesk.h"
#include "datatables/ingredient.h"
#include "datatables/pizza.h"
#include "dbManager.h"
#include "platform/display/Shapes.h"
#include "platform/system/Screen.h"
#include "support/GameFixture.h"

namespace {

// Depth-first walk that appends each parent before its children, so out follows the order of the
// tree. The casts are two separate tests: an object that is neither an Image nor a Group adds
// nothing, and a null pointer fails both.
void collectPictures(const platform::DisplayObjectPtr& object, std::vector<platform::ImagePtr>& out) {
  if (auto image = std::dynamic_pointer_cast<platform::Image>(object)) out.push_back(image);
  if (auto group = std::dynamic_pointer_cast<platform::Group>(object))
    for (const auto& child : group->children()) collectPictures(child, out);
}

struct Screen {
  const char* device;
  const char* edition;
  const char* file;
  int toppings;  // how many toppings are in use, cheapest first
};

TEST(PizzaDeskScreens, StandardTallAndTablet) {
  for (const Screen& s :
       {Screen{"iphone4", "standard", "desk-standard", 2}, Screen{"iphone5", "standard", "desk-tall", 12},
        Screen{"ipad", "tablet", "desk-tablet", 16}}) {
    // Failures below carry the device name, since all three passes share the same assertions.
    SCOPED_TRACE(s.device);
    testsupport::GameFixture f(s.device, s.edition);
    auto toppings = datatables::ingredient().list;
    // Sorts a copy, leaving the table's own list in its order; equal prices keep their table
    // order, so the same toppings are picked on each run.
    std::stable_sort(toppings.begin(), toppings.end(), [](auto& a, auto& b) { return a->price < b->price; });
    for (int i = 0; i < s.toppings; ++i) f.db().addItem(toppings[i]->itemId, "ingredient", true);
    f.db().addItem("soup_1", "soup", true);
    dataMapper::getInUseItems(f.db());

    const auto& screen = platform::screen();
    auto backdrop = platform::Rect::create(screen.actualContentWidth, screen.actualContentHeight);
    backdrop->x = screen.contentWidth / 2;
    backdrop->y = screen.contentHeight / 2;
    backdrop->setFillColor(236, 222, 196);
    f.show(backdrop);

    auto desk = IPizzaDesk::create(f.db(), nullptr, nullptr);
    auto table = desk->init();
    f.show(table);
    // Puts the table's lower edge 5 units below the content area: with a content height of 480 and
    // a yMax of 100, y is 385 and the edge lands at 485.
    table->y = screen.contentHeight + 5 - table->localBounds().yMax;

    // A pizza on the pan, and on the tablet a hint over it.
    for (const auto& item :
         {"dough", desk->_containers[0]->name.c_str(), desk->_containers[1]->name.c_str()}) {
      // The dough has its own box outside _containers, so it is the starting value; the other two
      // names start from null and rely on the loop to find them.
      auto box = item == std::string("dough") ? desk->doughBox : nullptr;
      for (auto& b : desk->_containers)
        if (b->name == item) box = b;
      const auto at = box->image->localToContent({0, 0});
      f.harness().tap(at.x, at.y);
    }
    // One entry for each tap: the dough and two toppings.
    EXPECT_EQ(desk->currentPizza.size(), 3u);
    if (std::string(s.edition) == "tablet") desk->showHint(datatables::pizza().list[1]);
    f.harness().advance(16);

    std::vector<platform::ImagePtr> pictures;
    collectPictures(table, pictures);
    for (const auto& p : pictures) EXPECT_TRUE(p->found()) << p->path();

    const auto path = f.screenshot(s.file);
    // Stops here on an empty path, because file_size throws when the file does not exist.
    ASSERT_FALSE(path.empty());
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
  }
}

}  // namespace
