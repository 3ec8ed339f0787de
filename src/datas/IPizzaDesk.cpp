#include "datas/IPizzaDesk.h"

#include <algorithm>
#include <cmath>

#include "config/global.h"
#include "config/settings.h"
#include "dataMapper.h"
#include "datatables/pizza.h"
#include "platform/display/Shapes.h"
#include "platform/input/Touches.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "scenes/game.h"

namespace {

constexpr const char* kContainerFolder = "media/game/ingredients/container/container-";
constexpr const char* kFilletFolder = "media/game/ingredients/fillets/";
constexpr const char* kPizzaFolder = "media/game/pizzas/";
// A touch that stays within this of where it began, on both axes, is a tap on the box.
constexpr double kTapSlop = 5;

}  // namespace

// --- layout ---

IPizzaDesk::DeviceClass IPizzaDesk::deviceClass() {
  if (isHD) return DeviceClass::tablet;
  if (config::settings().device.tall) return DeviceClass::tall;
  return DeviceClass::standard;
}

// Works from its arguments alone, so a layout can be computed for a screen other than the current
// one; currentLayout supplies the real values.
IPizzaDesk::Layout IPizzaDesk::layoutFor(DeviceClass cls, double contentWidth, double margin) {
  Layout l;
  l.deviceClass = cls;
  l.contentWidth = contentWidth;
  l.margin = margin;
  switch (cls) {
    case DeviceClass::standard:
      l.boxCount = 9, l.columns = 3, l.rows = 3;
      l.containerWidth = 65, l.containerHeight = 53, l.containerDisplacement = 65;
      break;
    case DeviceClass::tall:
      // Four columns; the row counter wraps at four as well, which twelve boxes never reach.
      l.boxCount = 12, l.columns = 4, l.rows = 4;
      l.containerWidth = 58.5, l.containerHeight = 53, l.containerDisplacement = 65;
      break;
    case DeviceClass::tablet:
      l.boxCount = 16, l.columns = 4, l.rows = 4;
      l.containerWidth = 52, l.containerHeight = 46.64, l.containerDisplacement = 57.2;
      break;
  }
  return l;
}

IPizzaDesk::Layout IPizzaDesk::currentLayout() {
  const auto& s = platform::screen();
  // The margin is the strip beyond the content area on one side: an actual width of 568 over a
  // content width of 480 gives 44.
  return layoutFor(deviceClass(), s.contentWidth, (s.actualContentWidth - s.contentWidth) / 2);
}

// Columns step by 3 less than a box's width and rows by 18 less than the displacement, so
// neighbours overlap slightly. On the standard layout with no margin, box 4 is column 1, row 1:
// left 62, bottom 47 + 53 + 15 = 115, centre (94.5, 88.5).
platform::Vec2 IPizzaDesk::Layout::boxCentre(int i) const {
  const int c = i % columns;
  const int r = (i / columns) % rows;
  const double left = c * (containerWidth - 3) - margin;
  const double bottom = r * (containerDisplacement - 18) + containerHeight + 15;
  return {left + containerWidth / 2, bottom - containerHeight / 2};
}

// The space left beside the boxes and the fixed widths is split into three gaps, two of which lie
// left of the pan. On the standard layout with a content width of 480, the grid is 195, a gap is
// -5 / 3, and the pan's centre comes to about 321.7. A negative gap simply draws things closer
// together.
double IPizzaDesk::Layout::panX() const {
  const double grid = std::sqrt(static_cast<double>(boxCount)) * containerWidth;
  const double g = (contentWidth - grid - 60 - 158 - 72) / 3;
  return grid + 55 + 75 + 2 * g + (deviceClass == DeviceClass::tall ? 15 : 0);
}

platform::Vec2 IPizzaDesk::Layout::cheeseBoxCentre() const {
  return {realRight() - kCheeseBoxWidth / 2, kCheeseBoxHeight / 2};
}

platform::Vec2 IPizzaDesk::Layout::doughBoxCentre() const {
  // The dough box starts 10 above the cheese box's lower edge, so the two overlap; the dustbin's
  // position builds on the same sum.
  const double top = kCheeseBoxHeight - 10;
  return {realRight() - kDoughBoxWidth / 2, top + kDoughBoxHeight / 2};
}

platform::Vec2 IPizzaDesk::Layout::dustbinCentre() const {
  const double doughBottom = kCheeseBoxHeight - 10 + kDoughBoxHeight;
  const double top = deviceClass == DeviceClass::tablet ? doughBottom : doughBottom - 10;
  return {realRight() - kDustbinWidth / 2, top + kDustbinHeight / 2};
}

platform::Vec2 IPizzaDesk::Layout::dustbinCoverRest() const {
  const double top = dustbinCentre().y - kDustbinHeight / 2;
  return {realRight() - 35, top + 17};
}

platform::Vec2 IPizzaDesk::Layout::ovenCentre() const {
  return {panX(), panY() + kPanHeight / 2 + (deviceClass == DeviceClass::tablet ? 22 : 15)};
}

platform::Vec2 IPizzaDesk::Layout::sideMatCentre() const {
  switch (deviceClass) {
    case DeviceClass::standard:
      return {panX() - 103, panY() + 17};
    case DeviceClass::tall:
      return {(4 * (containerWidth - 3) + (panX() - kPanWidth / 2)) / 2, panY() + 17};
    case DeviceClass::tablet:
      return {panX() - 101, panY() + 20};
  }
  return {panX() - 103, panY() + 17};
}

// --- the desk ---

std::shared_ptr<IPizzaDesk> IPizzaDesk::create(dbManager& db, TouchHandler dragPizza, TouchHandler dragSide,
                                               std::shared_ptr<platform::TimerManager> tm) {
  return std::make_shared<IPizzaDesk>(db, std::move(dragPizza), std::move(dragSide), std::move(tm));
}

IPizzaDesk::IPizzaDesk(dbManager& db, TouchHandler dragPizza, TouchHandler dragSide,
                       std::shared_ptr<platform::TimerManager> tm)
    : db(db),
      dragPizza(std::move(dragPizza)),
      dragSide(std::move(dragSide)),
      tm(std::move(tm)),
      layout_(currentLayout()) {
  const auto& state = platform::SceneManager::instance().state();
  if (!this->tm) this->tm = state.object<platform::TimerManager>(game::kTimerManagerKey);
  if (!this->tm) this->tm = platform::TimerManager::sharedHandle();
  boxCount = layout_.boxCount;
  containerWidth = layout_.containerWidth;
  containerHeight = layout_.containerHeight;
  containerDisplacement = layout_.containerDisplacement;
}

void IPizzaDesk::syncData() {
  pizzaData = &datatables::pizza();
  data = dataMapper::getAllIngredients(db);
  // In-use rows come first and, among them, the dearer ones. populateContainers relies on this
  // when more toppings are in use than there are boxes: it takes from the front, so the cheapest
  // are left out.
  std::stable_sort(data.begin(), data.end(), [](const Row& a, const Row& b) {
    if (a->inUse != b->inUse) return a->inUse;
    return a->price > b->price;
  });
  sideData = dataMapper::getAllSides(db);
}

IPizzaDesk::TouchHandler IPizzaDesk::boxListener() {
  // The desk holds the images and the images hold this listener, so a strong pointer here would
  // keep the desk alive for good. weak_from_this also needs the desk to be owned by a shared_ptr
  // already, as it is after create.
  std::weak_ptr<IPizzaDesk> weak = weak_from_this();
  return [weak](platform::TouchEvent& e) {
    auto self = weak.lock();
    return self ? self->containerOnTouch(e) : true;
  };
}

platform::GroupPtr IPizzaDesk::init() {
  chefTable = platform::Group::create();
  chefTable->name = "chefTable";

  // 1. the topping boxes
  syncData();
  boxesIndex_ = 0;
  populateContainers();

  // 2. the pan
  prepPan = platform::Image::create(std::string(kPizzaFolder) + "emptypan.png", kPanWidth, kPanHeight);
  prepPan->name = "prepPan";
  prepPan->x = layout_.panX();
  prepPan->y = layout_.panY();
  chefTable->insert(prepPan);

  // 3, 4. the cheese and dough boxes
  auto fixedBox = [&](const std::string& name, double w, double h, platform::Vec2 at) {
    auto box = std::make_shared<Container>();
    box->name = name;
    box->price = 1;
    box->image = platform::Image::create(std::string(kContainerFolder) + name + ".png", w, h);
    box->image->name = name;
    box->image->x = at.x;
    box->image->y = at.y;
    box->image->addTouchListener(boxListener());
    chefTable->insert(box->image);
    return box;
  };
  cheeseBox = fixedBox("cheese", kCheeseBoxWidth, kCheeseBoxHeight, layout_.cheeseBoxCentre());
  doughBox = fixedBox("dough", kDoughBoxWidth, kDoughBoxHeight, layout_.doughBoxCentre());

  // 5, 6. the dustbin and its lid
  dustbin = platform::Image::create("media/game/ingredients/dustbin.png", kDustbinWidth, kDustbinHeight);
  dustbin->name = "dustbin";
  dustbin->x = layout_.dustbinCentre().x;
  dustbin->y = layout_.dustbinCentre().y;
  chefTable->insert(dustbin);
  dustbinCover = platform::Image::create("media/game/ingredients/dustbin_lid.png", kDustbinCoverWidth,
                                         kDustbinCoverHeight);
  dustbinCover->name = "dustbinCover";
  dustbinCoverOriX = dustbinCover->x = layout_.dustbinCoverRest().x;
  dustbinCoverOriY = dustbinCover->y = layout_.dustbinCoverRest().y;
  chefTable->insert(dustbinCover);

  // 7. the oven, right under the pan
  oven = platform::Image::create("media/game/cheftables/ovenclosed.png", kOvenWidth, kOvenHeight);
  oven->name = "oven";
  oven->x = layout_.ovenCentre().x;
  oven->y = layout_.ovenCentre().y;
  chefTable->insert(oven);

  // 8. the side-dish mat
  sideMat = platform::Image::create("media/game/cheftables/sidemat.png", kSideMatWidth, kSideMatHeight);
  sideMat->name = "sideMat";
  sideMat->x = sideMatX = layout_.sideMatCentre().x;
  sideMat->y = layout_.sideMatCentre().y;
  if (layout_.deviceClass == DeviceClass::tablet) sideMat->yScale = 1.1;
  chefTable->insert(sideMat);

  // 9. the side dishes
  populateSides();

  // 10. the pizza group, empty, at the pan's centre
  prepPanPizzaGroup = platform::Group::create();
  prepPanPizzaGroup->name = "prepPanPizzaGroup";
  pizzaGroupHome();
  if (dragPizza) prepPanPizzaGroup->addTouchListener(dragPizza);
  chefTable->insert(prepPanPizzaGroup);
  pizza.clear();

  return chefTable;
}

void IPizzaDesk::populateContainers() {
  std::vector<Row> taken;
  for (const auto& row : data) {
    if (static_cast<int>(taken.size()) >= boxCount) break;
    if (row->inUse) taken.push_back(row);
  }
  std::stable_sort(taken.begin(), taken.end(),
                   [](const Row& a, const Row& b) { return a->price < b->price; });

  _containers.clear();
  for (int i = 0; i < boxCount; ++i) {
    auto box = std::make_shared<Container>();
    const bool filled = i < static_cast<int>(taken.size());
    const std::string path = std::string(kContainerFolder) + (filled ? taken[i]->imgName : "empty") + ".png";
    box->image = platform::Image::create(path, containerWidth, containerHeight);
    if (filled) {
      box->name = taken[i]->imgName;
      box->price = static_cast<int64_t>(taken[i]->price);
      box->image->name = box->name;
      box->image->addTouchListener(boxListener());
    } else {
      box->image->name = "emptyContainer";
    }
    const auto at = layout_.boxCentre(i);
    box->image->x = at.x;
    box->image->y = at.y;
    chefTable->insert(static_cast<size_t>(boxesIndex_ + i), box->image);
    _containers.push_back(box);
  }
  checkAvailablePizzas(taken);
}

void IPizzaDesk::populateSides() {
  const double scale = layout_.deviceClass == DeviceClass::tablet ? 0.9 * 0.9 : 0.9;
  // Starting just after the mat keeps the dishes above it but, on a refresh, still below the pizza
  // group. The index is looked up each time and moves on with each dish, which keeps them in the
  // order of sideData.
  size_t at = static_cast<size_t>(chefTable->indexOf(sideMat.get()) + 1);
  _sides.clear();
  for (const auto& row : sideData) {
    Side side;
    side.itemId = row->itemId;
    side.name = row->imgName;
    side.image = platform::Image::create(row->img, row->servingWidth.value_or(row->width) * scale,
                                         row->servingHeight.value_or(row->height) * scale);
    side.image->name = row->imgName;
    side.image->x = sideMatX;
    side.image->y = row->matY.value_or(0);
    if (dragSide) side.image->addTouchListener(dragSide);
    chefTable->insert(at++, side.image);
    _sides.push_back(side);
  }
}

void IPizzaDesk::clearContainers() {
  for (auto& box : _containers) {
    // A picture being dragged is a child of the table, not of its box, so it has to be removed
    // separately or it would stay on screen.
    if (box->ingredient) box->ingredient->removeSelf();
    box->image->removeSelf();
  }
  _containers.clear();
}

void IPizzaDesk::clearSides() {
  for (auto& side : _sides) side.image->removeSelf();
  _sides.clear();
}

void IPizzaDesk::refresh() {
  // Before init there is no table to fill. Afterwards the old boxes must go before the new ones
  // come in, as the new ones are inserted at fixed indexes. The pizza on the pan is not touched.
  if (!chefTable) return;
  syncData();
  clearContainers();
  clearSides();
  populateContainers();
  populateSides();
}

void IPizzaDesk::pause() {
  tm->pauseAll();
}
void IPizzaDesk::resume() {
  tm->resumeAll();
}

std::shared_ptr<IPizzaDesk::Container> IPizzaDesk::containerFor(const platform::DisplayObject* image) const {
  if (!image) return nullptr;
  if (cheeseBox && cheeseBox->image.get() == image) return cheeseBox;
  if (doughBox && doughBox->image.get() == image) return doughBox;
  for (auto& box : _containers)
    if (box->image.get() == image) return box;
  return nullptr;
}

bool IPizzaDesk::containerOnTouch(platform::TouchEvent& event) {
  auto box = containerFor(event.target.get());
  if (!box || box->name.empty()) return true;

  if (event.phase == "began") {
    // A picture left over from an earlier touch is removed before its pointer is overwritten;
    // otherwise nothing could take it off the table.
    if (box->ingredient) box->ingredient->removeSelf();
    box->ingredient = platform::Image::create("media/store/" + box->name + ".png", kDragSize, kDragSize);
    box->ingredient->name = "dragged-" + box->name;
    // The picture waits outside the table's corner until the finger has moved past the tap limit,
    // so a plain tap shows no dragged picture.
    box->ingredient->x = -100;
    box->ingredient->y = -100;
    chefTable->insert(box->ingredient);
    box->moved = false;
    box->isFocus = true;
    // With the focus on the box, its later phases still arrive when the finger has left the
    // picture.
    platform::Touches::setFocus(box->image);
    return true;
  }
  // Moves and endings count only after a "began" on this same box.
  if (!box->isFocus) return true;

  const double dx = event.x - event.xStart;
  const double dy = event.y - event.yStart;
  if (event.phase == "moved") {
    if (std::abs(dx) > kTapSlop || std::abs(dy) > kTapSlop) {
      // Once set, this holds until the touch ends, so a finger that returns to its starting point
      // does not turn the drag back into a tap.
      box->moved = true;
      if (box->ingredient) {
        // The picture follows the finger's displacement from the box's centre, not the finger
        // itself: a box at (94.5, 88.5) and a move of (200, 10) put it at (294.5, 98.5).
        box->ingredient->x = box->image->x + dx;
        box->ingredient->y = box->image->y + dy;
      }
    }
    return true;
  }
  if (event.phase == "ended" || event.phase == "cancelled") {
    platform::Touches::setFocus(nullptr);
    box->isFocus = false;
    bool onPan = false;
    if (box->ingredient && prepPan) {
      onPan = std::abs(box->ingredient->x - prepPan->x) < kDropZoneX &&
              std::abs(box->ingredient->y - prepPan->y) < kDropZoneY;
    }
    // A tap adds the item without any drag; a drag counts only if the picture's centre ends near
    // the pan's centre. A "cancelled" touch is judged like an ended one. Once the cheese is on,
    // isPizzaComplete keeps everything else off.
    if (!isPizzaComplete && (onPan || !box->moved)) judge(*box);
    if (box->ingredient) box->ingredient->removeSelf();
    box->ingredient.reset();
    box->moved = false;
  }
  return true;
}

void IPizzaDesk::judge(const Container& box) {
  const std::string& item = box.name;
  if (currentPizza.empty()) {
    // An empty pan takes dough and nothing else, so the first entry of currentPizza is the dough.
    if (item != "dough") return;
    // The dough's picture takes the place of the empty pan, which removeCookedPizza shows again.
    // The hidden pan keeps its position, and drops are still measured against it.
    prepPan->isVisible = false;
    currentPizzaName = "dough";
    addLayer(item, box.price);
    return;
  }
  // Cheese is tested before the size limit so that a pizza with nine toppings can still be
  // finished.
  if (item == "cheese") {
    currentPizzaName += "_cheese";
    isPizzaComplete = true;
    addLayer(item, box.price);
    return;
  }
  // Dough and nine toppings: only cheese goes on now.
  if (currentPizza.size() >= 10) return;
  // A second dough or a repeated topping is ignored and costs nothing. pizzaCooked depends on
  // there being no duplicates when it compares counts.
  if (item != "dough" && std::find(currentPizza.begin(), currentPizza.end(), item) == currentPizza.end()) {
    currentPizzaName += "_" + item;
    addLayer(item, box.price);
  }
}

void IPizzaDesk::addLayer(const std::string& itemName, int64_t price) {
  currentPizzaPrice += price;
  const std::string path = itemName == "dough" ? std::string(kPizzaFolder) + "noncook.png"
                                               : std::string(kFilletFolder) + itemName + ".png";
  auto layer =
      platform::Image::create(path, pizzaData ? pizzaData->width : 150, pizzaData ? pizzaData->height : 120);
  layer->name = "layer-" + itemName;
  layer->x = 0;
  // Each layer one unit above the one before.
  layer->y = -static_cast<double>(currentPizza.size());
  prepPanPizzaGroup->insert(layer);
  pizza.push_back(layer);
  currentPizza.push_back(itemName);
}

// The layers sit at the group's own origin, so moving the group back to the pan brings the whole
// pizza with it after a drag.
void IPizzaDesk::pizzaGroupHome() {
  if (!prepPanPizzaGroup) return;
  prepPanPizzaGroup->x = layout_.panX();
  prepPanPizzaGroup->y = layout_.panY();
}

// --- recipes, baking and prices ---

void IPizzaDesk::checkAvailablePizzas(const std::vector<Row>& toppings) {
  availablePizza.clear();
  if (!pizzaData) pizzaData = &datatables::pizza();
  for (const auto& recipe : pizzaData->list) {
    bool available = recipe->imgName == "cheese";
    if (!available) {
      available =
          std::all_of(recipe->ingredients.begin(), recipe->ingredients.end(), [&](const std::string& name) {
            return std::any_of(toppings.begin(), toppings.end(),
                               [&](const Row& t) { return t->imgName == name; });
          });
    }
    recipe->inUse = available;
    if (available) availablePizza.push_back(recipe);
  }
}

IPizzaDesk::AvailableOrder IPizzaDesk::getAvailableOrder() {
  AvailableOrder order;
  for (const auto& row : availablePizza) {
    if (!row->inUse) continue;
    // getPizzaImage tells a pizza from a side dish by this mark; a row without it would be drawn
    // from its own picture and size.
    row->type = "pizza";
    order.pizzas.push_back(row);
  }
  for (const auto& row : sideData)
    if (row->inUse) order.sides.push_back(row);
  return order;
}

IPizzaDesk::DishImagePtr IPizzaDesk::getPizzaImage(const Row& order) const {
  if (!order) return nullptr;
  DishImagePtr picture;
  if (order->type == "pizza") {
    picture = std::make_shared<DishImage>(std::string(kPizzaFolder) + order->imgName + ".png", 150, 120);
    picture->type = "pizza";
  } else {
    picture = std::make_shared<DishImage>(order->img, order->width, order->height);
    picture->type = "side";
  }
  picture->name = order->imgName;
  return picture;
}

// Takes the pictures away but leaves the item list, name and price readable. Setting
// isPizzaComplete blocks further toppings until removeCookedPizza resets the desk.
void IPizzaDesk::removePizza() {
  for (auto& layer : pizza) layer->removeSelf();
  pizza.clear();
  isPizzaComplete = true;
  pizzaGroupHome();
}

void IPizzaDesk::pizzaCooked() {
  std::vector<std::string> toppings;
  bool hasDough = false, hasCheese = false;
  for (const auto& item : currentPizza) {
    if (item == "dough")
      hasDough = true;
    else if (item == "cheese")
      hasCheese = true;
    else
      toppings.push_back(item);
  }
  const int64_t sumBefore = currentPizzaPrice;
  currentPizzaName.clear();
  if (!pizzaData) pizzaData = &datatables::pizza();

  if (hasDough && hasCheese && toppings.empty()) {
    currentPizzaName = "cheese";
    currentPizzaPrice = static_cast<int64_t>(pizzaData->list.front()->price);
  } else if (hasDough && hasCheese) {
    for (const auto& recipe : pizzaData->list) {
      const auto& need = recipe->ingredients;
      if (need.empty() || need.size() != toppings.size()) continue;
      const bool all = std::all_of(need.begin(), need.end(), [&](const std::string& name) {
        return std::find(toppings.begin(), toppings.end(), name) != toppings.end();
      });
      if (all) {
        currentPizzaName = recipe->imgName;
        currentPizzaPrice = static_cast<int64_t>(recipe->price);
        break;
      }
    }
  }
  if (currentPizzaName.empty()) {
    currentPizzaName = "burnt";
    currentPizzaPrice = static_cast<int64_t>(std::ceil(static_cast<double>(sumBefore) * 1.2));
  }

  auto baked = platform::Image::create(std::string(kPizzaFolder) + currentPizzaName + ".png",
                                       pizzaData->width, pizzaData->height);
  baked->name = "cookedPizza";
  prepPanPizzaGroup->insert(baked);
  // Kept with the layers so that clearing the pan takes it away too.
  pizza.push_back(baked);
  isPizzaCooked = true;
}

// Resets everything a pizza has built up. Clearing isPizzaComplete and currentPizza together is
// what lets judge accept the next dough.
void IPizzaDesk::removeCookedPizza() {
  if (prepPan) prepPan->isVisible = true;
  currentPizza.clear();
  currentPizzaPrice = 0;
  currentPizzaName.clear();
  isPizzaComplete = false;
  isPizzaCooked = false;
  for (auto& picture : pizza) picture->removeSelf();
  pizza.clear();
  pizzaGroupHome();
}

// The full price plus a share that grows with the day, rounded down: a price of 27 on day 10 adds
// floor(11.25) = 11 and gives 38. On day 24 the share equals the price itself.
int64_t IPizzaDesk::dustbinPenalty(int64_t price, int64_t day) {
  const double p = static_cast<double>(price);
  return static_cast<int64_t>(std::floor(p * 1.25 * static_cast<double>(day) / 30)) + price;
}

// --- hint ---

void IPizzaDesk::showHint(const Row& order) {
  if (blinking_ || !chefTable || !order) return;
  blinking_ = true;
  if (hintGroup) hintGroup->removeSelf();
  hintGroup = platform::Group::create();
  hintGroup->name = "hintGroup";
  chefTable->insert(hintGroup);

  for (const auto& box : _containers) {
    if (box->name.empty()) continue;
    if (std::find(order->ingredients.begin(), order->ingredients.end(), box->name) ==
        order->ingredients.end())
      continue;
    auto mark = platform::Rect::create(box->image->width(), box->image->height());
    mark->name = "hint-" + box->name;
    mark->x = box->image->x;
    mark->y = box->image->y;
    mark->setFillColor(255, 236, 120, 130);
    mark->setStrokeColor(92, 170, 60);
    mark->strokeWidth = 2;
    hintGroup->insert(mark);
  }
  auto cheese = platform::Image::create(std::string(kContainerFolder) + "right-overlay.png", kCheeseBoxWidth,
                                        kCheeseBoxHeight);
  cheese->name = "hint-cheese";
  cheese->x = cheeseBox->image->x;
  cheese->y = cheeseBox->image->y;
  hintGroup->insert(cheese);

  std::weak_ptr<IPizzaDesk> weak = weak_from_this();
  platform::TweenParams blink;
  blink.alpha = 0;
  blink.time = 1000;
  blink.iterations = 3;
  blink.backAndForth = true;
  blink.onComplete = [weak] {
    if (auto self = weak.lock()) self->blinking_ = false;
  };
  tm->to(hintGroup, blink);
}
