#include "platform/time/Timer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Frame.h"
#include "platform/time/TimeCore.h"

namespace platform {
namespace detail {
namespace {

struct Entry {
  uint64_t due;
  uint64_t seq;
  uint32_t gen;
  std::shared_ptr<TimerRec> rec;
};
// Min-heap on (due, seq): std heap functions keep the largest on top, so compare reversed.
bool later(const Entry& a, const Entry& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

struct Scheduler {
  std::vector<Entry> heap;
  std::vector<Entry> waiting;                // queued while the timer phase runs; join the heap after it
  std::vector<std::weak_ptr<TimerRec>> all;  // every timer made, paused ones included
  size_t stale = 0;                          // heap entries that no longer fire
  size_t live = 0;                           // timers still active
  uint64_t nextSeq = 1;
  bool inUpdate = false;
};
Scheduler& sched() {
  static Scheduler s;
  return s;
}

bool fresh(const Entry& e) {
  return e.gen == e.rec->gen && e.rec->active() && !e.rec->paused;
}

void enqueue(const std::shared_ptr<TimerRec>& rec) {
  auto& s = sched();
  Entry e{rec->due, rec->seq, rec->gen, rec};
  if (s.inUpdate) {
    s.waiting.push_back(std::move(e));
  } else {
    s.heap.push_back(std::move(e));
    std::push_heap(s.heap.begin(), s.heap.end(), later);
  }
}

// The queued entry of this timer stops counting (it is skipped when it comes up).
void invalidate(TimerRec& rec) {
  ++rec.gen;
  ++sched().stale;
}

void finish(TimerRec& rec) {
  if (!rec.running) rec.fn = nullptr;  // frees what the callback holds; never while it runs
  --sched().live;
}

void compactIfStale() {
  auto& s = sched();
  if (s.stale < 256 || s.stale * 2 < s.heap.size()) return;
  std::erase_if(s.heap, [](const Entry& e) { return !fresh(e); });
  std::make_heap(s.heap.begin(), s.heap.end(), later);
  s.stale = 0;
}

}  // namespace

std::shared_ptr<TimerRec> newTimer(uint64_t ms, TimerListener fn, int iterations) {
  listenForSuspend();
  auto rec = std::make_shared<TimerRec>();
  rec->fn = std::move(fn);
  rec->delay = ms;
  rec->iterations = std::max(iterations, 0);
  rec->due = timeNow() + ms;
  rec->seq = sched().nextSeq++;
  ++sched().live;
  auto& all = sched().all;
  if (all.size() > 2 * sched().live + 1024)
    std::erase_if(all, [](const std::weak_ptr<TimerRec>& w) {
      auto r = w.lock();
      return !r || !r->active();
    });
  all.push_back(rec);
  if (!rec->fn) {  // nothing to call: a timer that is already over
    rec->done = true;
    --sched().live;
    return rec;
  }
  enqueue(rec);
  return rec;
}

void cancelTimer(TimerRec& rec) {
  if (!rec.active()) return;
  rec.cancelled = true;
  if (!rec.paused) invalidate(rec);
  finish(rec);
}

uint64_t pauseTimer(TimerRec& rec) {
  if (!rec.active()) return 0;
  if (rec.paused) return rec.left;
  uint64_t now = timeNow();
  rec.left = rec.due > now ? rec.due - now : 0;
  rec.paused = true;
  invalidate(rec);
  return rec.left;
}

uint64_t resumeTimer(const std::shared_ptr<TimerRec>& rec) {
  if (!rec->active() || !rec->paused) return rec->active() ? rec->due - std::min(rec->due, timeNow()) : 0;
  rec->paused = false;
  rec->pausedByGroup = false;
  rec->due = timeNow() + rec->left;
  enqueue(rec);
  return rec->left;
}

void advanceTimers(uint64_t now) {
  auto& s = sched();
  s.inUpdate = true;
  while (!s.heap.empty() && s.heap.front().due <= now) {
    std::pop_heap(s.heap.begin(), s.heap.end(), later);
    Entry e = std::move(s.heap.back());
    s.heap.pop_back();
    if (!fresh(e)) {
      if (s.stale > 0) --s.stale;
      continue;
    }
    auto rec = e.rec;
    ++rec->fired;
    bool last = rec->iterations != 0 && rec->fired >= rec->iterations;
    if (last) {
      rec->done = true;
      --s.live;
    } else {
      // The next firing counts from when this one was due, so a repeating timer keeps its pace.
      rec->due = e.due + rec->delay;
      Entry next{rec->due, rec->seq, rec->gen, rec};
      if (rec->delay == 0) {
        s.waiting.push_back(std::move(next));  // once per frame at most
      } else {
        s.heap.push_back(std::move(next));
        std::push_heap(s.heap.begin(), s.heap.end(), later);
      }
    }
    TimerEvent ev;
    ev.count = rec->fired;
    ev.source = makeTimer(rec);
    rec->running = true;
    TimerListener fn = rec->fn;  // the callback may cancel its own timer and so drop rec->fn
    fn(ev);
    rec->running = false;
    if (!rec->active()) rec->fn = nullptr;
  }
  s.inUpdate = false;
  for (auto& e : s.waiting) {
    s.heap.push_back(std::move(e));
    std::push_heap(s.heap.begin(), s.heap.end(), later);
  }
  s.waiting.clear();
  compactIfStale();
}

void shiftTimers(uint64_t ms) {
  auto& s = sched();
  // The same shift for every entry keeps the heap in order.
  for (auto* list : {&s.heap, &s.waiting})
    for (auto& e : *list) {
      e.due += ms;
      if (fresh(e)) e.rec->due = e.due;
    }
}

void cancelAllTimersEverywhere() {
  auto& s = sched();
  for (auto& w : s.all)
    if (auto rec = w.lock(); rec && rec->active()) {
      rec->cancelled = true;
      if (!rec->running) rec->fn = nullptr;
    }
  s.all.clear();
  s.heap.clear();
  s.waiting.clear();
  s.stale = 0;
  s.live = 0;
}

size_t liveTimers() {
  return sched().live;
}

std::optional<uint64_t> nextTimerDue() {
  auto& s = sched();
  std::optional<uint64_t> due;
  for (auto* list : {&s.heap, &s.waiting})
    for (auto& e : *list)
      if (fresh(e) && (!due || e.due < *due)) due = e.due;
  return due;
}

}  // namespace detail

Timer makeTimer(std::shared_ptr<detail::TimerRec> rec) {
  Timer t;
  t.rec_ = std::move(rec);
  return t;
}

void Timer::cancel() const {
  if (rec_) detail::cancelTimer(*rec_);
}
uint64_t Timer::pause() const {
  return rec_ ? detail::pauseTimer(*rec_) : 0;
}
uint64_t Timer::resume() const {
  return rec_ ? detail::resumeTimer(rec_) : 0;
}
bool Timer::isActive() const {
  return rec_ && rec_->active();
}
bool Timer::isPaused() const {
  return rec_ && rec_->active() && rec_->paused;
}
uint64_t Timer::remaining() const {
  if (!isActive()) return 0;
  if (rec_->paused) return rec_->left;
  uint64_t now = detail::timeNow();
  return rec_->due > now ? rec_->due - now : 0;
}
int Timer::count() const {
  return rec_ ? rec_->fired : 0;
}

namespace timer {
Timer performWithDelay(uint64_t ms, TimerListener fn, int iterations) {
  return makeTimer(detail::newTimer(ms, std::move(fn), iterations));
}
}  // namespace timer

}  // namespace platform
