/*
 * Moves a content group along one axis by changing its x or y, always through setPosition so that
 * the bar follows. A drag enters at takeFocus, from the view's own background or from a child that
 * hands its touch over, and onTouch then handles that one touch id. Its release leads to a bounce,
 * a glide or an immediate stop, and both motions run through animateTo, which keeps a single
 * timer. A glide ends in settle, which may start a bounce. Positions run from 0 at the start down
 * to minPosition, and leave that range only during a drag or a flick.
 */
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/input/Touches.h"
#include "platform/time/Easing.h"

namespace platform {

namespace {
constexpr double kResistance = 0.5;        // share of a drag past either end that moves the content
constexpr uint64_t kVelocityWindow = 100;  // ms of drag that make the flick speed
constexpr double kMinFlick = 0.05;         // units per ms
constexpr double kGlideMs = 325;           // how far a flick carries: speed x this
constexpr double kMaxOvershoot = 40;       // a flick carries this far past an end at most
constexpr uint64_t kBounceMs = 300;
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(ScrollViewOptions options) {
  auto v = std::make_shared<ScrollView>(std::move(options));
  // build calls shared_from_this, which works only once a shared_ptr owns the view, so it can't
  // run in the constructor.
  v->build();
  return v;
}

ScrollView::ScrollView(ScrollViewOptions options) : options_(std::move(options)) {}

ScrollView::~ScrollView() {
  ticker_.cancel();
}

void ScrollView::build() {
  x = options_.left;
  y = options_.top;
  setClip(Bounds::of(0, 0, options_.width, options_.height));
  background_ = Rect::create(options_.width, options_.height);
  background_->x = options_.width / 2;
  background_->y = options_.height / 2;
  background_->setFillColor(options_.backgroundColor);
  background_->isVisible = !options_.hideBackground;
  background_->isHitTestable = true;  // drags start on empty parts of the view too
  // The background belongs to the view, so a strong pointer in its listener would keep the view
  // alive for ever.
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  background_->addTouchListener([weak](TouchEvent& e) {
    auto self = weak.lock();
    return self && self->onTouch(e);
  });
  // The qualified call is needed: the view's own insert forwards to content_, which does not exist
  // yet at this point.
  Group::insert(background_);
  content_ = Group::create();
  Group::insert(content_);
  bar_ = RoundedRect::create(isHorizontal() ? 10 : 4, isHorizontal() ? 4 : 10, 2);
  bar_->setFillColor(0, 0, 0, 120);
  Group::insert(bar_);
  updateBar();
}

double ScrollView::contentSize() const {
  double given = isHorizontal() ? options_.scrollWidth : options_.scrollHeight;
  // Never less than the view, so minPosition is never above 0 and the clamps to [minPosition, 0]
  // always get bounds in order.
  return std::max(given, viewSize());
}

double ScrollView::minPosition() const {
  // A view of 300 over content of 900 gives -600; content that fits gives 0, which leaves nothing
  // to scroll.
  return std::min(0.0, viewSize() - contentSize());
}

double ScrollView::scrollPosition() const {
  return isHorizontal() ? content_->x : content_->y;
}

void ScrollView::setPosition(double p) {
  (isHorizontal() ? content_->x : content_->y) = p;
  updateBar();
}

void ScrollView::setScrollSize(double size) {
  (isHorizontal() ? options_.scrollWidth : options_.scrollHeight) = size;
  // Shorter content can leave the old offset past the new end, so it is pulled back at once,
  // without an event to the listener.
  setPosition(std::clamp(scrollPosition(), minPosition(), 0.0));
}

void ScrollView::updateBar() {
  double view = viewSize(), total = contentSize();
  bar_->isVisible = !options_.hideScrollBar && total > view + 0.5;
  if (!bar_->isVisible) return;
  // The bar's length is to the view as the view is to the content, but at least 10. View 300 and
  // content 900 give 100; at position -300 the share is 0.5, so the bar's centre lies at 50 + 0.5
  // * 200 = 150.
  double length = std::max(10.0, view * view / total);
  // The clamp keeps the bar within its track while the content is dragged or flicked past an end.
  double share = minPosition() < 0 ? std::clamp(scrollPosition() / minPosition(), 0.0, 1.0) : 0;
  double along = length / 2 + share * (view - length);
  if (isHorizontal()) {
    bar_->setWidth(length);
    bar_->x = along;
    bar_->y = options_.height - 4;
  } else {
    bar_->setHeight(length);
    bar_->x = options_.width - 4;
    bar_->y = along;
  }
}

void ScrollView::notify(const std::string& phase) {
  if (options_.listener) options_.listener(ScrollEvent{phase, scrollPosition()});
}

void ScrollView::takeFocus(TouchEvent& e) {
  // A touch catches a glide or bounce where it is; that motion then sends no "stopped".
  ticker_.cancel();
  animating_ = false;
  dragging_ = true;
  touchId_ = e.id;
  // Both starting points are taken now, so a touch handed over in mid-gesture doesn't make the
  // content jump.
  dragStartPos_ = scrollPosition();
  dragStartTouch_ = isHorizontal() ? e.x : e.y;
  samples_.clear();
  samples_.push_back({Clock::now(), scrollPosition()});
  // Later phases of this touch go to the background, whose listener is onTouch, even when a child
  // received its start.
  Touches::setFocus(background_, e.id);
  notify("began");
}

bool ScrollView::onTouch(TouchEvent& e) {
  double at = isHorizontal() ? e.x : e.y;
  if (e.phase == "began") {
    takeFocus(e);
    return true;
  }
  if (!dragging_ || e.id != touchId_) return false;
  if (e.phase == "moved") {
    // Measured from the start of the drag, not from the last move, so the resistance below is
    // applied once to the whole excess and doesn't build up.
    double p = dragStartPos_ + (at - dragStartTouch_);
    double lo = minPosition();
    if (p > 0) p *= kResistance;
    // With an end at -600, a drag to -640 shows the content at -620.
    if (p < lo) p = lo + (p - lo) * kResistance;
    setPosition(p);
    uint64_t now = Clock::now();
    samples_.push_back({now, p});
    std::erase_if(samples_, [now](const Sample& s) { return s.t + kVelocityWindow < now; });
    notify("moved");
    return true;
  }
  // ended or cancelled
  dragging_ = false;
  Touches::setFocus(nullptr, e.id);
  notify("ended");
  uint64_t now = Clock::now();
  double velocity = 0;
  // Pruned again because time may have passed since the last move: a finger that rests over 100 ms
  // before lifting leaves no samples, hence no flick.
  std::erase_if(samples_, [now](const Sample& s) { return s.t + kVelocityWindow < now; });
  if (samples_.size() >= 2 && samples_.back().t > samples_.front().t)
    velocity = (samples_.back().pos - samples_.front().pos) /
               static_cast<double>(samples_.back().t - samples_.front().t);
  double p = scrollPosition(), lo = minPosition();
  // Already past an end, the content bounces straight back and the flick speed is ignored.
  if (p > 0 || p < lo) {
    animateTo(std::clamp(p, lo, 0.0), kBounceMs, false);
  } else if (std::abs(velocity) >= kMinFlick) {
    // From -100 at 0.5 units per ms the flick would carry 162.5, to 62.5; it is cut to 40, and
    // settle then brings the content back to 0.
    double target = std::clamp(p + velocity * kGlideMs, lo - kMaxOvershoot, kMaxOvershoot);
    animateTo(target, 500, true);
  } else {
    notify("stopped");
  }
  return true;
}

void ScrollView::scrollToPosition(double position, uint64_t ms) {
  position = std::clamp(position, minPosition(), 0.0);
  // An immediate jump sends no event, whereas a timed scroll that runs to its end sends "stopped".
  if (ms == 0) {
    ticker_.cancel();
    animating_ = false;
    setPosition(position);
    return;
  }
  animateTo(position, ms, false);
}

void ScrollView::animateTo(double target, uint64_t ms, bool thenSettle) {
  ticker_.cancel();
  animating_ = true;
  settleAfter_ = thenSettle;
  animFrom_ = scrollPosition();
  animTo_ = target;
  animStart_ = Clock::now();
  // At least 1, as the step divides by it.
  animMs_ = std::max<uint64_t>(ms, 1);
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  // One step a frame; a plain timer, so the motion goes on whatever the game pauses.
  ticker_ = timer::performWithDelay(
      0,
      [weak] {
        auto self = weak.lock();
        if (!self) return;  // its destructor cancels this timer
        if (self->isRemoved()) {
          self->ticker_.cancel();
          self->animating_ = false;
          return;
        }
        // Progress comes from the clock, not from a count of frames, so slow frames don't lengthen
        // the motion; the cap at 1 makes the last step land on the target.
        double q = std::min(
            1.0, static_cast<double>(Clock::now() - self->animStart_) / static_cast<double>(self->animMs_));
        self->setPosition(self->animFrom_ + (self->animTo_ - self->animFrom_) * easing::outCubic(q));
        if (q < 1) return;
        // Cancelled before settle or the listener runs, since either may start a new motion that
        // stores its own timer in ticker_.
        self->ticker_.cancel();
        self->animating_ = false;
        if (self->settleAfter_)
          self->settle();
        else
          self->notify("stopped");
      },
      0);
}

void ScrollView::settle() {
  double p = scrollPosition(), lo = minPosition();
  if (p > 0 || p < lo)
    animateTo(std::clamp(p, lo, 0.0), kBounceMs, false);
  else
    notify("stopped");
}

}  // namespace platform
