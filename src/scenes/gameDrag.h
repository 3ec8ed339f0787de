#pragma once
// Dragging on the day's desk: the pizza from its pan and the side dishes from their mats follow
// the finger, shrink over a customer, the dustbin or the oven, open the dustbin's lid and the
// oven's mouth on the way, and go back to their place when let go. Where a dish was let go is
// handed to the day, which applies its rules (serving, baking, throwing away).
//
// The shrink, grow and lid moves are plain platform transitions: they run on while the day is
// paused.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Group.h"
#include "platform/input/Events.h"
#include "platform/time/Transition.h"

class IFriend;
class IPizzaDesk;

class dayDrag {
 public:
  // Where a dish was let go.
  struct Drop {
    enum class Kind { nowhere, dustbin, customer, oven } kind = Kind::nowhere;
    std::shared_ptr<IFriend> customer;  // the customer under it, for Kind::customer
  };
  using CustomerUnder = std::function<std::shared_ptr<IFriend>(double x, double y)>;
  using OnDrop = std::function<void(const Drop&)>;

  // A new day's desk: the drag state of the last day is dropped.
  void reset(std::shared_ptr<IPizzaDesk> desk, platform::GroupPtr deskGroup, CustomerUnder customerUnder);

  // The touch handlers of the pizza group and of a side dish. `onDrop` runs when the dish is let
  // go, before it goes back to its place; the pizza's drop is one of the four kinds, a side
  // dish's only nowhere or customer.
  bool pizza(platform::TouchEvent& event, const OnDrop& onDrop);
  bool side(platform::TouchEvent& event, const OnDrop& onDrop);

  // The oven's picture, closed once a baked pizza comes out.
  void closeOven();

 private:
  struct DragState {
    bool isFocus = false;
    bool hasMark = false;
    double markX = 0, markY = 0;
    platform::Transition transS, transB;
  };
  DragState& sideDrag(const platform::DisplayObjectPtr& side);
  // A touch that begins takes the dish (its place is marked the first time), a move carries it
  // with the finger, the end lets it go, and the dish goes back to its place.
  void grab(const platform::DisplayObjectPtr& o, DragState& st, const platform::TouchEvent& e);
  void follow(const platform::DisplayObjectPtr& o, const DragState& st, const platform::TouchEvent& e);
  void letGo(DragState& st, const platform::TouchEvent& e);
  void putBack(const platform::DisplayObjectPtr& o, DragState& st);
  void shrinkTo(const platform::DisplayObjectPtr& o, DragState& st, double scale);
  void growBack(const platform::DisplayObjectPtr& o, DragState& st, bool force = false);
  void lidTo(bool open);
  void swapOven(const std::string& path);

  std::shared_ptr<IPizzaDesk> desk_;
  platform::GroupPtr deskGroup_;
  CustomerUnder customerUnder_;
  DragState pizzaDrag_;
  // By the side-dish picture itself: the desk's refresh makes new pictures, whose addresses may
  // be those of the old ones.
  std::vector<std::pair<std::weak_ptr<platform::DisplayObject>, DragState>> sideDrags_;
  platform::Transition lidOpen_, lidClose_;
  bool ovenOpen_ = false;
};
