/*
 * Turns touch phases into dish movement. A begun touch takes the focus, each move places the dish
 * by the finger's offset and previews the target through scale, lid and oven picture, and an ended
 * or cancelled touch reports one drop before the dish is put back. The pizza has a single drag
 * state, while each side-dish picture gets its own. Both handlers ask the day's customerUnder
 * callback who stands at the dish's position, so reset() has to supply the desk, its group and
 * that callback before the first touch.
 */
#include "scenes/gameDrag.h"

#include <algorithm>

#include "datas/IFriend.h"
#include "datas/IPizzaDesk.h"
#include "platform/display/Image.h"
#include "platform/input/Touches.h"
#include "scenes/gameRules.h"

namespace {

constexpr const char* kOvenClosed = "media/game/cheftables/ovenclosed.png";
constexpr const char* kOvenOpen = "media/game/cheftables/ovenopen.png";
constexpr const char* kOvenCooking = "media/game/cheftables/ovencooking.png";

dayRules::Box boxOf(const platform::DisplayObjectPtr& o) {
  return {o->x, o->y, o->width(), o->height()};
}

}  // namespace

void dayDrag::reset(std::shared_ptr<IPizzaDesk> desk, platform::GroupPtr deskGroup,
                    CustomerUnder customerUnder) {
  desk_ = std::move(desk);
  deskGroup_ = std::move(deskGroup);
  customerUnder_ = std::move(customerUnder);
  pizzaDrag_ = DragState{};
  sideDrags_.clear();
  ovenOpen_ = false;
}

void dayDrag::shrinkTo(const platform::DisplayObjectPtr& o, DragState& st, double scale) {
  // A held transS means the shrink has been started already, so the stream of move events does not
  // restart the 50 ms tween. Clearing transB below lets a later growBack run again.
  if (st.transS) return;
  st.transB.cancel();
  st.transB = {};
  platform::TweenParams p;
  p.xScale = scale;
  p.yScale = scale;
  p.time = 50;
  st.transS = platform::transition::to(o, p);
}

void dayDrag::growBack(const platform::DisplayObjectPtr& o, DragState& st, bool force) {
  // putBack passes force so that a dropped dish is sent to full scale even when transB is still
  // held from an earlier grow.
  if (st.transB && !force) return;
  st.transS.cancel();
  st.transS = {};
  st.transB.cancel();
  platform::TweenParams p;
  p.xScale = 1;
  p.yScale = 1;
  p.time = 50;
  st.transB = platform::transition::to(o, p);
}

void dayDrag::lidTo(bool open) {
  auto& lid = desk_->dustbinCover;
  platform::TweenParams p;
  p.time = 200;
  if (open) {
    if (lidOpen_) return;
    lidClose_.cancel();
    lidClose_ = {};
    // Both targets are counted from the lid's stored origin, not from where it is now, so a lid
    // turned round halfway still ends in place. With an origin of (200, 100) it opens to (230,
    // 40).
    p.x = desk_->dustbinCoverOriX + 30;
    p.y = desk_->dustbinCoverOriY - 60;
    lidOpen_ = platform::transition::to(lid, p);
  } else {
    if (lidClose_) return;
    lidOpen_.cancel();
    lidOpen_ = {};
    p.x = desk_->dustbinCoverOriX;
    p.y = desk_->dustbinCoverOriY;
    lidClose_ = platform::transition::to(lid, p);
  }
}

void dayDrag::swapOven(const std::string& path) {
  auto& old = desk_->oven;
  // The new picture takes over the old one's size and position, so the box given to overOven stays
  // the same whichever picture is shown.
  auto pic = platform::Image::create(path, old->width(), old->height());
  pic->name = "oven";
  pic->x = old->x;
  pic->y = old->y;
  old->removeSelf();
  deskGroup_->insert(0, pic);
  desk_->oven = pic;
}

void dayDrag::grab(const platform::DisplayObjectPtr& o, DragState& st, const platform::TouchEvent& e) {
  platform::Touches::setFocus(o, e.id);
  st.isFocus = true;
  if (!st.hasMark) {
    st.hasMark = true;
    st.markX = o->x;
    st.markY = o->y;
  }
}

void dayDrag::follow(const platform::DisplayObjectPtr& o, const DragState& st,
                     const platform::TouchEvent& e) {
  // The finger's whole way since the touch began is added to the mark, so the dish does not jump
  // to the finger: mark 100, touch from 110 to 150, dish at 140.
  o->x = st.markX + (e.x - e.xStart);
  o->y = st.markY + (e.y - e.yStart);
}

void dayDrag::letGo(DragState& st, const platform::TouchEvent& e) {
  platform::Touches::setFocus(nullptr, e.id);
  st.isFocus = false;
}

void dayDrag::putBack(const platform::DisplayObjectPtr& o, DragState& st) {
  o->x = st.markX;
  o->y = st.markY;
  growBack(o, st, true);
}

void dayDrag::closeOven() {
  swapOven(kOvenClosed);
}

bool dayDrag::pizza(platform::TouchEvent& e, const OnDrop& onDrop) {
  auto& desk = *desk_;
  auto pizza = desk.prepPanPizzaGroup;
  auto& st = pizzaDrag_;
  if (e.phase == "began") {
    grab(pizza, st, e);
    return true;
  }
  if (!st.isFocus) return false;
  if (e.phase == "moved") {
    follow(pizza, st, e);
    const bool onBin = dayRules::overDustbin(pizza->x, pizza->y, boxOf(desk.dustbin));
    const bool onCustomer = customerUnder_(pizza->x, pizza->y) != nullptr;
    const bool onOven = !desk.isPizzaCooked && dayRules::overOven(pizza->x, pizza->y, pizza->width(),
                                                                  pizza->height(), boxOf(desk.oven));
    if (onBin || onCustomer)
      shrinkTo(pizza, st, 0.4);
    else if (onOven)
      shrinkTo(pizza, st, 0.6);
    else
      growBack(pizza, st);
    lidTo(onBin);
    if (onOven && !ovenOpen_) {
      ovenOpen_ = true;
      swapOven(kOvenOpen);
    } else if (!onOven && ovenOpen_) {
      ovenOpen_ = false;
      swapOven(kOvenClosed);
    }
    return true;
  }
  if (e.phase != "ended" && e.phase != "cancelled") return true;

  letGo(st, e);
  // The order settles overlaps: dustbin before customer before oven, and one drop is reported. A
  // cooked pizza skips the oven and counts as let go nowhere.
  if (dayRules::overDustbin(pizza->x, pizza->y, boxOf(desk.dustbin))) {
    onDrop({Drop::Kind::dustbin, nullptr});
    lidTo(false);
  } else if (auto c = customerUnder_(pizza->x, pizza->y)) {
    onDrop({Drop::Kind::customer, c});
  } else if (!desk.isPizzaCooked &&
             dayRules::overOven(pizza->x, pizza->y, pizza->width(), pizza->height(), boxOf(desk.oven))) {
    // Cleared here so that the check after the drop does not replace the cooking picture with the
    // closed one.
    ovenOpen_ = false;
    swapOven(kOvenCooking);
    onDrop({Drop::Kind::oven, nullptr});
  } else {
    onDrop({});
  }
  if (ovenOpen_) {  // the pizza left the oven's mouth by another drop
    ovenOpen_ = false;
    swapOven(kOvenClosed);
  }
  putBack(pizza, st);
  return true;
}

dayDrag::DragState& dayDrag::sideDrag(const platform::DisplayObjectPtr& side) {
  std::erase_if(sideDrags_, [](const auto& e) { return e.first.expired(); });
  for (auto& [o, st] : sideDrags_)
    if (o.lock() == side) return st;
  // The reference handed out points into the vector, so it holds only until a later call adds or
  // erases an entry.
  sideDrags_.emplace_back(side, DragState{});
  return sideDrags_.back().second;
}

bool dayDrag::side(platform::TouchEvent& e, const OnDrop& onDrop) {
  auto side = e.target;
  if (!side) return false;
  auto& st = sideDrag(side);
  if (e.phase == "began") {
    grab(side, st, e);
    return true;
  }
  if (!st.isFocus) return false;
  if (e.phase == "moved") {
    follow(side, st, e);
    if (customerUnder_(side->x, side->y))
      shrinkTo(side, st, 0.65);
    else
      growBack(side, st);
    return true;
  }
  if (e.phase != "ended" && e.phase != "cancelled") return true;
  letGo(st, e);
  if (auto c = customerUnder_(side->x, side->y))
    onDrop({Drop::Kind::customer, c});
  else
    onDrop({});
  putBack(side, st);
  return true;
}
