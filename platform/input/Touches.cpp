/*
 * Routes touches, taps, keys and typed text to listeners. A touch must begin through dispatch() to
 * be tracked; its later phases go to the focused object if there is one, else down the hit list
 * and on to the runtime listeners, and its end clears the record and may add a tap. Touch state
 * sits in one static record, which listeners can change while a dispatch runs, so lists are copied
 * before calling out and records are looked up again afterwards. Keys and typed text keep separate
 * listener lists and ids.
 */
#include "platform/input/Touches.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Clock.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
struct Active {
  double xStart = 0;
  double yStart = 0;
  bool farFromStart = false;
  bool focusFromThisTouch = false;
};

struct TouchState {
  std::map<int, Active> active;
  std::weak_ptr<DisplayObject> allFocus;
  bool hasAllFocus = false;
  std::map<int, std::weak_ptr<DisplayObject>> focus;
  std::vector<std::pair<int, DisplayObject::TouchListener>> runtime;
  int nextRuntimeId = 1;
  bool blocked = false;
  int dispatchingId = 0;
};
TouchState& ts() {
  static TouchState s;
  return s;
}

bool collect(const DisplayObjectPtr& obj, const Affine& parentM, Vec2 p, std::vector<DisplayObjectPtr>& out) {
  if (!obj->isHittable()) return false;
  Affine m = parentM * obj->localTransform();
  Vec2 local = m.inverse().apply(p);
  if (auto g = std::dynamic_pointer_cast<Group>(obj)) {
    if (!g->passesClipAndMask(local)) return false;
    bool hit = false;
    auto& kids = g->children();
    // Children are walked from last to first, topmost first. collect() stands left of || so that
    // it still runs after a hit; the other way round, siblings lying below would be missed.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) hit = collect(*it, m, p, out) || hit;
    if (hit) out.push_back(g);
    return hit;
  }
  if (!obj->hitsLocal(local)) return false;
  out.push_back(obj);
  return true;
}

// A touch's own focus comes before the one for all touches. A focus whose object is gone or
// removed is dropped here, and delivery falls back to the hit list.
DisplayObjectPtr focusFor(int id) {
  auto& s = ts();
  if (auto it = s.focus.find(id); it != s.focus.end()) {
    auto o = it->second.lock();
    if (o && !o->isRemoved()) return o;
    s.focus.erase(it);
  }
  if (s.hasAllFocus) {
    auto o = s.allFocus.lock();
    if (o && !o->isRemoved()) return o;
    s.hasAllFocus = false;
    s.allFocus.reset();
  }
  return nullptr;
}

bool deliverToHits(TouchEvent& e) {
  for (auto& obj : Touches::hitTest(e.x, e.y)) {
    // An earlier listener may have removed this object since the hit list was made.
    if (!obj->hasTouchListeners() || obj->isRemoved()) continue;
    if (obj->dispatchTouch(e)) return true;
  }
  auto runtime = ts().runtime;
  e.target = nullptr;
  for (auto& [id, fn] : runtime)
    if (fn && fn(e)) return true;
  return false;
}
}  // namespace

std::vector<DisplayObjectPtr> Touches::hitTest(double x, double y) {
  std::vector<DisplayObjectPtr> out;
  auto& root = Stage::instance();
  collect(root, Affine{}, {x, y}, out);
  // The stage itself is not a target: its role is played by the runtime listeners.
  if (!out.empty() && out.back() == root) out.pop_back();
  return out;
}

bool Touches::dispatch(const std::string& phase, double x, double y, int id) {
  auto& s = ts();
  if (s.blocked) {
    // A drag that was under way when touches got blocked still hears its end, as a cancel, so the
    // dragged object does not stay lifted.
    if (phase == "ended" || phase == "cancelled") {
      auto a = s.active.find(id);
      auto f = focusFor(id);
      if (a != s.active.end() && f) {
        TouchEvent e;
        e.phase = "cancelled";
        e.x = x;
        e.y = y;
        e.xStart = a->second.xStart;
        e.yStart = a->second.yStart;
        e.time = Clock::now();
        e.id = id;
        // Focus taken by this touch and its record are cleared before the object hears the cancel,
        // so its listener already finds the touch over; f keeps the object alive meanwhile.
        if (a->second.focusFromThisTouch) {
          s.focus.erase(id);
          s.hasAllFocus = false;
          s.allFocus.reset();
        }
        s.active.erase(id);
        f->dispatchTouch(e);
      } else {
        s.active.erase(id);
      }
    }
    return false;
  }
  if (phase == "began") s.active[id] = Active{x, y, false, false};
  auto it = s.active.find(id);
  if (it == s.active.end()) return false;  // a move or end of a touch that never began here
  Active& a = it->second;
  // Measured on each axis and never taken back: 10 units sideways can still be a tap, 11 cannot,
  // even if the finger returns.
  if (std::abs(x - a.xStart) > kTapSlop || std::abs(y - a.yStart) > kTapSlop) a.farFromStart = true;

  TouchEvent e;
  e.phase = phase;
  e.x = x;
  e.y = y;
  e.xStart = a.xStart;
  e.yStart = a.yStart;
  e.time = Clock::now();
  e.id = id;
  // Decided before listeners run, since one of them could reset the state and leave `a` dangling.
  bool isTap = phase == "ended" && !a.farFromStart;
  bool finishing = phase == "ended" || phase == "cancelled";

  // Lets setFocus() tell which touch is taking a focus meant for all touches.
  s.dispatchingId = id;
  bool consumed;
  if (auto f = focusFor(id)) {
    f->dispatchTouch(e);
    consumed = true;  // a focused touch belongs to its object alone
  } else {
    consumed = deliverToHits(e);
  }
  s.dispatchingId = 0;
  if (finishing) {
    // A touch's focus ends with the touch, so a forgotten release cannot capture later touches.
    auto done = s.active.find(id);
    if (done != s.active.end() && done->second.focusFromThisTouch) {
      s.focus.erase(id);
      s.hasAllFocus = false;
      s.allFocus.reset();
    }
    s.active.erase(id);
  }
  // A tap follows even if the touch was consumed, and does not alter the returned value.
  if (isTap) dispatchTap(x, y);
  return consumed;
}

// Blocking is checked again because a listener of the ended touch may have turned it on. Taps
// ignore focus and never reach the runtime listeners.
bool Touches::dispatchTap(double x, double y) {
  if (ts().blocked) return false;
  TapEvent e;
  e.x = x;
  e.y = y;
  e.time = Clock::now();
  for (auto& obj : hitTest(x, y)) {
    if (!obj->hasTapListeners() || obj->isRemoved()) continue;
    if (obj->dispatchTap(e)) return true;
  }
  return false;
}

void Touches::cancelAll() {
  std::vector<std::pair<int, Vec2>> ids;
  // Ids are copied first because dispatch() erases from the map. Only the start position is
  // stored, so the cancel is sent from there.
  for (auto& [id, a] : ts().active) ids.push_back({id, {a.xStart, a.yStart}});
  for (auto& [id, p] : ids) dispatch("cancelled", p.x, p.y, id);
}

void Touches::setFocus(const DisplayObjectPtr& object, int id) {
  auto& s = ts();
  if (id == kAllTouches) {
    s.allFocus = object;
    s.hasAllFocus = object != nullptr;
    // Releasing the focus for all touches also releases each single touch's.
    if (!object) s.focus.clear();
  } else if (object) {
    s.focus[id] = object;
  } else {
    s.focus.erase(id);
  }
  // Remember which touch took the focus so that its end releases it.
  int owner = id == kAllTouches ? s.dispatchingId : id;
  if (auto a = s.active.find(owner); a != s.active.end()) a->second.focusFromThisTouch = object != nullptr;
}

DisplayObjectPtr Touches::focus(int id) {
  return focusFor(id);
}

int Touches::addRuntimeListener(DisplayObject::TouchListener l) {
  int id = ts().nextRuntimeId++;
  ts().runtime.push_back({id, std::move(l)});
  return id;
}

void Touches::removeRuntimeListener(int id) {
  std::erase_if(ts().runtime, [id](auto& e) { return e.first == id; });
}

void Touches::setBlocked(bool blocked) {
  ts().blocked = blocked;
}
bool Touches::isBlocked() {
  return ts().blocked;
}

// Also lifts blocking. Ids start from 1 again, so ids handed out earlier must not be used any
// more.
void Touches::reset() {
  ts() = TouchState{};
}

// Keys

namespace {
struct KeyState {
  std::vector<std::pair<int, Keys::Listener>> listeners;
  int nextId = 1;
};
KeyState& ks() {
  static KeyState s;
  return s;
}
struct TextState {
  std::vector<std::pair<int, TextInput::Listener>> listeners;
  int nextId = 1;
  int active = 0;
};
TextState& txt() {
  static TextState s;
  return s;
}
}  // namespace

int Keys::addListener(Listener l) {
  int id = ks().nextId++;
  ks().listeners.push_back({id, std::move(l)});
  return id;
}
void Keys::removeListener(int id) {
  std::erase_if(ks().listeners, [id](auto& e) { return e.first == id; });
}
bool Keys::dispatch(const std::string& keyName, const std::string& phase) {
  KeyEvent e;
  e.keyName = keyName;
  e.phase = phase;
  // The copy lets a listener add or remove listeners while it runs; one removed during the loop
  // can still be called.
  auto copy = ks().listeners;
  for (auto it = copy.rbegin(); it != copy.rend(); ++it)
    if (it->second && it->second(e)) return true;
  return false;
}
void Keys::reset() {
  ks() = KeyState{};
}

int TextInput::addListener(Listener l) {
  int id = txt().nextId++;
  txt().listeners.push_back({id, std::move(l)});
  return id;
}
void TextInput::removeListener(int id) {
  std::erase_if(txt().listeners, [id](auto& e) { return e.first == id; });
}
void TextInput::dispatch(const std::string& utf8) {
  auto copy = txt().listeners;
  for (auto& [id, fn] : copy)
    if (fn) fn(utf8);
}
// Requests are counted: after two start() calls, one stop() leaves input active.
void TextInput::start() {
  ++txt().active;
}
void TextInput::stop() {
  if (txt().active > 0) --txt().active;
}
bool TextInput::isActive() {
  return txt().active > 0;
}
void TextInput::reset() {
  txt() = TextState{};
}

}  // namespace platform
