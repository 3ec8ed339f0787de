#pragma once
// The kitchen desk of one working day: the topping boxes, the dough and cheese boxes, the pan on
// which the player builds a pizza, the oven, the dustbin with its lid and the side-dish mat. It
// knows which recipes its boxes can make, recognises a baked pizza and prices what lies on the pan.
//
// The day scene makes one desk per day (`create`, then `init`) and puts the group `chefTable`
// straight into its view: the desk's own x are screen x (leave the group's origin at x 0) and its
// y 0 is the top edge of the cheese box; the scene moves the group down so that its bottom edge lies
// at content height + 5. Customers reach the eating table through the group's parent.
//
// Every timer and transition of the desk runs on the day's timer manager, so pausing the day
// freezes the hint blink; the baking delay is the scene's, on the same manager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datatables/catalog.h"
#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/input/Events.h"
#include "platform/time/TimerManager.h"

class dbManager;

class IPizzaDesk : public std::enable_shared_from_this<IPizzaDesk> {
 public:
  using Row = CatalogRow;
  using TouchHandler = platform::DisplayObject::TouchListener;

  enum class DeviceClass { standard, tall, tablet };
  // The tablet edition first, then the tall-screen test.
  static DeviceClass deviceClass();

  // The desk's measures in one device class, for a content width W and a letterbox margin M (the
  // real screen reaches M beyond the content area on each side).
  struct Layout {
    int boxCount = 9;
    int columns = 3;
    int rows = 3;
    double containerWidth = 65;
    double containerHeight = 53;
    double containerDisplacement = 65;
    double contentWidth = 480;
    double margin = 0;
    DeviceClass deviceClass = DeviceClass::standard;

    // Centre of box number i (0-based) of the grid.
    platform::Vec2 boxCentre(int i) const;
    double panX() const;
    double panY() const { return 75; }
    double realRight() const { return contentWidth + margin; }
    platform::Vec2 cheeseBoxCentre() const;
    platform::Vec2 doughBoxCentre() const;
    platform::Vec2 dustbinCentre() const;
    platform::Vec2 dustbinCoverRest() const;
    platform::Vec2 ovenCentre() const;
    platform::Vec2 sideMatCentre() const;
  };
  static Layout layoutFor(DeviceClass cls, double contentWidth, double margin);
  // The layout of this run's device and screen.
  static Layout currentLayout();

  // Sizes of the fixed parts.
  static constexpr double kPanWidth = 150, kPanHeight = 120;
  static constexpr double kCheeseBoxWidth = 74, kCheeseBoxHeight = 68;
  static constexpr double kDoughBoxWidth = 76, kDoughBoxHeight = 71;
  static constexpr double kDustbinWidth = 71, kDustbinHeight = 46;
  static constexpr double kDustbinCoverWidth = 66, kDustbinCoverHeight = 37;
  static constexpr double kOvenWidth = 150, kOvenHeight = 35;
  static constexpr double kSideMatWidth = 50, kSideMatHeight = 139;
  static constexpr double kDragSize = 110;
  // The drag picture's centre must lie strictly within these of the pan's centre.
  static constexpr double kDropZoneX = 79, kDropZoneY = 65;

  // A box the player takes items from: a topping box of the grid, or the dough or cheese box.
  struct Container {
    platform::ImagePtr image;
    std::string name;  // the item's name (a topping's imgName, "dough", "cheese"); empty: an empty box
    int64_t price = 0;
    // While a touch runs: the picture under the finger, and whether it has left the tap slop.
    platform::ImagePtr ingredient;
    bool moved = false;
    bool isFocus = false;
  };

  // A side dish on the mat.
  struct Side {
    platform::ImagePtr image;  // its name is the side row's imgName
    std::string itemId;
    std::string name;
  };

  // The picture of an order balloon: "pizza" or "side".
  class DishImage : public platform::Image {
   public:
    using platform::Image::Image;
    std::string type;
  };
  using DishImagePtr = std::shared_ptr<DishImage>;

  // What customers may order now.
  struct AvailableOrder {
    std::vector<Row> pizzas;
    std::vector<Row> sides;
  };

  // The desk for one day; nothing is drawn until init. The timer manager is the day's, from the
  // shared state ("tm"), else the run's one manager.
  static std::shared_ptr<IPizzaDesk> create(dbManager& db, TouchHandler dragPizza, TouchHandler dragSide,
                                            std::shared_ptr<platform::TimerManager> tm = nullptr);
  IPizzaDesk(dbManager& db, TouchHandler dragPizza, TouchHandler dragSide,
             std::shared_ptr<platform::TimerManager> tm);
  IPizzaDesk(const IPizzaDesk&) = delete;
  IPizzaDesk& operator=(const IPizzaDesk&) = delete;

  // Loads the data, draws the whole desk and returns chefTable.
  platform::GroupPtr init();
  // Touch handler of every filled box and of the dough and cheese boxes; always consumes the touch.
  bool containerOnTouch(platform::TouchEvent& event);
  // Reloads toppings and side dishes from the store and rebuilds their boxes and pictures. The pan
  // and what lies on it, the fixed boxes, the oven, the dustbin and the hint stay as they are.
  void refresh();
  // Pause or resume everything of the day's timer manager, not only the desk's own.
  void pause();
  void resume();

  // Rebuilds availablePizza from the toppings that have a box and marks the recipe rows' inUse.
  void checkAvailablePizzas(const std::vector<Row>& toppings);
  AvailableOrder getAvailableOrder();
  // A new picture for an order balloon; its name is the row's imgName.
  DishImagePtr getPizzaImage(const Row& order) const;
  // The pizza goes into the oven: the pan is emptied and takes nothing more.
  void removePizza();
  // Baking is over: the pizza becomes a recipe, the plain cheese pizza or burnt.
  void pizzaCooked();
  // Clears the pan after the pizza was served or thrown away.
  void removeCookedPizza();
  const std::string& getCurrentPizza() const { return currentPizzaName; }
  int64_t getPizzaPrice() const { return currentPizzaPrice; }
  // Highlights the boxes of a recipe's toppings and the cheese box, blinking.
  void showHint(const Row& order);
  bool isHintBlinking() const { return blinking_; }

  // What throwing away a pizza of price p costs on day d: floor(p x 1.25 x d / 30) + p.
  static int64_t dustbinPenalty(int64_t price, int64_t day);

  // --- fields ---
  dbManager& db;
  TouchHandler dragPizza;
  TouchHandler dragSide;
  std::shared_ptr<platform::TimerManager> tm;

  platform::GroupPtr chefTable;
  std::vector<Row> data;  // every topping row, in use first, dearest first
  const CatalogTable* pizzaData = nullptr;
  std::vector<Row> sideData;  // the side dishes in use
  std::vector<std::shared_ptr<Container>> _containers;
  std::vector<Side> _sides;
  std::vector<Row> availablePizza;
  std::vector<std::string> currentPizza;
  int64_t currentPizzaPrice = 0;
  std::string currentPizzaName;
  bool isPizzaComplete = false;
  bool isPizzaCooked = false;
  int boxCount = 9;
  double containerWidth = 65;
  double containerHeight = 53;
  double containerDisplacement = 65;
  double sideMatX = 0;

  // The named parts of chefTable (each also carries its part name as its display name).
  platform::ImagePtr prepPan;
  platform::GroupPtr prepPanPizzaGroup;
  std::vector<platform::ImagePtr> pizza;  // layer pictures in prepPanPizzaGroup, bottom first
  std::shared_ptr<Container> cheeseBox;
  std::shared_ptr<Container> doughBox;
  platform::ImagePtr dustbin;
  platform::ImagePtr dustbinCover;
  double dustbinCoverOriX = 0, dustbinCoverOriY = 0;
  platform::ImagePtr oven;  // the scene swaps the picture (closed, open, cooking)
  platform::ImagePtr sideMat;
  platform::GroupPtr hintGroup;

  const Layout& layout() const { return layout_; }

 private:
  void syncData();
  void populateContainers();
  void populateSides();
  void clearContainers();
  void clearSides();
  std::shared_ptr<Container> containerFor(const platform::DisplayObject* image) const;
  void judge(const Container& box);
  void addLayer(const std::string& itemName, int64_t price);
  void pizzaGroupHome();
  TouchHandler boxListener();

  Layout layout_;
  bool blinking_ = false;
  int boxesIndex_ = 0;  // where the topping boxes start in chefTable's drawing order
};
