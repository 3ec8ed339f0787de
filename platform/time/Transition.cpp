/*
 * Keeps every transition of the run in one list and moves each of them once per call of
 * advanceTransitions. newTween turns the caller's goals into channels with a start and an end
 * value, and step works out the progress from the clock and writes it to the target. Pausing and
 * resuming only change times and flags in the record. A cancelled or finished record stays in the
 * list until the end of a pass, so handles and callbacks may change transitions while a pass is
 * running.
 */
#include "platform/time/Transition.h"

#include <algorithm>
#include <vector>

#include "platform/core/Frame.h"
#include "platform/time/TimeCore.h"

namespace platform {
namespace detail {
namespace {

struct Tweens {
  std::vector<std::shared_ptr<TweenRec>> list;
  std::vector<std::shared_ptr<TweenRec>> waiting;  // made while transitions are being advanced
  // While this is set, list must neither grow nor shrink, since the running pass holds a reference
  // into one of its records.
  bool inUpdate = false;
  uint64_t nextSeq = 1;
};
Tweens& tweens() {
  static Tweens t;
  return t;
}

// The goal values a caller gave, in a fixed order.
template <class Fn>
void forEachGoal(const TweenParams& p, Fn fn) {
  const std::pair<TweenProp, const std::optional<double>*> goals[] = {
      {TweenProp::X, &p.x},           {TweenProp::Y, &p.y},           {TweenProp::Alpha, &p.alpha},
      {TweenProp::XScale, &p.xScale}, {TweenProp::YScale, &p.yScale}, {TweenProp::Rotation, &p.rotation},
      {TweenProp::Width, &p.width},   {TweenProp::Height, &p.height}};
  for (auto& [prop, value] : goals)
    if (value->has_value()) fn(prop, **value);
}

// The share is not held to 0..1, so an easing curve that overshoots carries the property past its
// goal. From 10 to 30, a share of 0.25 gives 15 and 1.1 gives 32.
void apply(TweenRec& rec, Tweenable& target, double share) {
  for (int i = 0; i < rec.channelCount; ++i) {
    auto& c = rec.channels[static_cast<size_t>(i)];
    target.setTweenProp(c.prop, c.from + (c.to - c.from) * share);
  }
}

// Writes the stored value itself, so the final position depends neither on rounding nor on what
// the easing curve returns at its end.
void setEnd(TweenRec& rec, Tweenable& target, bool atStart) {
  for (int i = 0; i < rec.channelCount; ++i) {
    auto& c = rec.channels[static_cast<size_t>(i)];
    target.setTweenProp(c.prop, atStart ? c.from : c.to);
  }
}

// Hands the locked pointer back through the second argument, so the target stays alive while the
// caller works on it.
bool targetGone(const TweenRec& rec, std::shared_ptr<Tweenable>& locked) {
  locked = rec.target.lock();
  return !locked || locked->isRemoved();
}

// Moves one transition to `now`. Returns true when it is over (done or stopped).
bool step(TweenRec& rec, uint64_t now) {
  if (!rec.active()) return true;
  std::shared_ptr<Tweenable> target;
  // Tested before the pause, so a paused transition whose target has gone is ended as well.
  if (targetGone(rec, target)) {
    rec.cancelled = true;  // the object left the tree: nothing more happens, not even onComplete
    rec.params.onComplete = nullptr;
    return true;
  }
  if (rec.paused) return false;
  if (now < rec.begin) return false;
  // The start values are read at the first step after the delay, so changes made to the object
  // during the delay count.
  if (!rec.started) {
    rec.started = true;
    for (int i = 0; i < rec.channelCount; ++i) {
      auto& c = rec.channels[static_cast<size_t>(i)];
      c.from = target->getTweenProp(c.prop);
    }
  }
  const auto& p = rec.params;
  uint64_t elapsed = now - rec.begin;
  // With a time of 500 back and forth a leg is 1000 ms. Two iterations end at 2000; at 1700 the
  // move is 700 into its leg, on the way back, and progress is (1000 - 700) / 500 = 0.6.
  uint64_t leg = p.backAndForth ? 2 * p.time : p.time;
  bool over = p.iterations != 0 && (leg == 0 || elapsed >= leg * static_cast<uint64_t>(p.iterations));
  // A leg of 0 must be dealt with here, because the remainder and the division below would divide
  // by zero.
  if (over || leg == 0) {
    setEnd(rec, *target, p.backAndForth);
    if (!over) return false;  // an endless move of no length stays put
    // Set before the callback runs, so onComplete already sees this transition as inactive. Moving
    // the function out of the record also releases what it captured once the call is over.
    rec.done = true;
    if (auto done = std::move(rec.params.onComplete)) done();
    return true;
  }
  uint64_t into = elapsed % leg;
  double progress = into < p.time ? static_cast<double>(into) / static_cast<double>(p.time)
                                  : static_cast<double>(leg - into) / static_cast<double>(p.time);
  apply(rec, *target, p.transition ? p.transition(progress) : progress);
  return false;
}

}  // namespace

std::shared_ptr<TweenRec> newTween(const std::shared_ptr<Tweenable>& target, TweenParams params, bool from) {
  listenForSuspend();
  auto rec = std::make_shared<TweenRec>();
  rec->target = target;
  rec->seq = tweens().nextSeq++;
  rec->begin = timeNow() + params.delay;
  rec->params = std::move(params);
  rec->params.iterations = std::max(rec->params.iterations, 0);
  forEachGoal(rec->params, [&](TweenProp prop, double v) {
    // Both ends get the given value for now. A move to the values has its start replaced at the
    // first step, a move from them has its end replaced below.
    rec->channels[static_cast<size_t>(rec->channelCount++)] = {prop, v, v};
  });
  if (!target || target->isRemoved()) {
    rec->cancelled = true;
    return rec;
  }
  if (from) {
    // The given values are where the move starts; the object's present values where it ends.
    for (int i = 0; i < rec->channelCount; ++i) {
      auto& c = rec->channels[static_cast<size_t>(i)];
      c.to = target->getTweenProp(c.prop);
      target->setTweenProp(c.prop, c.from);
    }
    // Keeps step from reading the start values again. The object already stands at them, even
    // while a delay is still running.
    rec->started = true;
  }
  auto& t = tweens();
  (t.inUpdate ? t.waiting : t.list).push_back(rec);
  return rec;
}

void cancelTween(TweenRec& rec) {
  if (!rec.active()) return;
  rec.cancelled = true;
  rec.params.onComplete = nullptr;
}

void pauseTween(TweenRec& rec) {
  if (!rec.active() || rec.paused) return;
  rec.paused = true;
  rec.pausedAt = timeNow();
}

void resumeTween(TweenRec& rec) {
  if (!rec.active() || !rec.paused) return;
  rec.paused = false;
  rec.pausedByGroup = false;
  uint64_t now = timeNow();
  // Moves the start on by the length of the pause. Begun at 1000, paused at 1200 and resumed at
  // 1700, it now begins at 1500 and has still run 200 ms. The test keeps the unsigned difference
  // from wrapping.
  if (now > rec.pausedAt) rec.begin += now - rec.pausedAt;
}

void advanceTransitions(uint64_t now) {
  auto& t = tweens();
  t.inUpdate = true;
  // Index loop: completions may cancel other transitions (flags only) or make new ones (waiting).
  for (size_t i = 0; i < t.list.size(); ++i) step(*t.list[i], now);
  t.inUpdate = false;
  std::erase_if(t.list, [](const std::shared_ptr<TweenRec>& r) { return !r->active(); });
  // What callbacks made during the pass joins only now, so it takes its first step in the next
  // pass.
  for (auto& r : t.waiting) t.list.push_back(std::move(r));
  t.waiting.clear();
}

void shiftTweens(uint64_t ms) {
  auto& t = tweens();
  for (auto* l : {&t.list, &t.waiting})
    for (auto& r : *l)
      if (r->active() && !r->paused) r->begin += ms;  // a paused one counts the time as paused anyway
}

void cancelAllTweensEverywhere() {
  auto& t = tweens();
  for (auto* l : {&t.list, &t.waiting})
    for (auto& r : *l) cancelTween(*r);
  // Called from a callback during a pass, this leaves the list alone; the cancelled records are
  // erased when the pass ends.
  if (!t.inUpdate) t.list.clear();
  t.waiting.clear();
}

// A transition still in its delay counts as moving; a paused one does not.
bool tweensMoving() {
  auto& t = tweens();
  for (auto* l : {&t.list, &t.waiting})
    for (auto& r : *l)
      if (r->active() && !r->paused) return true;
  return false;
}

size_t liveTweens() {
  auto& t = tweens();
  size_t n = 0;
  for (auto* l : {&t.list, &t.waiting})
    for (auto& r : *l) n += r->active() ? 1 : 0;
  return n;
}

}  // namespace detail

Transition makeTransition(std::shared_ptr<detail::TweenRec> rec) {
  Transition t;
  t.rec_ = std::move(rec);
  return t;
}

void Transition::cancel() const {
  if (rec_) detail::cancelTween(*rec_);
}
void Transition::pause() const {
  if (rec_) detail::pauseTween(*rec_);
}
void Transition::resume() const {
  if (rec_) detail::resumeTween(*rec_);
}
bool Transition::isActive() const {
  return rec_ && rec_->active();
}
bool Transition::isPaused() const {
  return rec_ && rec_->active() && rec_->paused;
}

namespace transition {
Transition to(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  return makeTransition(detail::newTween(target, std::move(params), false));
}
Transition from(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  return makeTransition(detail::newTween(target, std::move(params), true));
}
}  // namespace transition

}  // namespace platform
