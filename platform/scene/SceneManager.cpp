#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/render/Pictures.h"
#include "platform/system/Screen.h"
#include "platform/time/Easing.h"

namespace platform {

namespace {

// A static inside a function exists from its first use, so scenes can register during static
// initialization whatever the order of the source files.
std::map<std::string, SceneFactory>& factories() {
  static std::map<std::string, SceneFactory> f;
  return f;
}

enum class Kind {
  None,
  Fade,
  CrossFade,
  FromRight,
  FromLeft,
  FromTop,
  FromBottom,
  SlideLeft,
  SlideRight,
  SlideUp,
  SlideDown,
  ZoomOutIn,
  ZoomInOut
};

// An unknown name gives None, which callers treat as a change without animation.
Kind kindOf(const std::string& name) {
  static const std::map<std::string, Kind> kinds = {
      {"fade", Kind::Fade},           {"crossFade", Kind::CrossFade},   {"fromRight", Kind::FromRight},
      {"fromLeft", Kind::FromLeft},   {"fromTop", Kind::FromTop},       {"fromBottom", Kind::FromBottom},
      {"slideLeft", Kind::SlideLeft}, {"slideRight", Kind::SlideRight}, {"slideUp", Kind::SlideUp},
      {"slideDown", Kind::SlideDown}, {"zoomOutIn", Kind::ZoomOutIn},   {"zoomInOut", Kind::ZoomInOut}};
  auto it = kinds.find(name);
  return it == kinds.end() ? Kind::None : it->second;
}

// The one half runs after the other: the old view leaves, then the new one comes.
bool isSequential(Kind k) {
  return k == Kind::Fade || k == Kind::ZoomOutIn || k == Kind::ZoomInOut;
}

// Puts back every property that the effects below write, so a view reused after any of them starts
// from rest.
void resetView(DisplayObject& v) {
  v.x = 0;
  v.y = 0;
  v.xScale = 1;
  v.yScale = 1;
  v.alpha = 1;
  v.isVisible = true;
}

// Scales the view about the middle of the content area.
void zoom(DisplayObject& v, double s) {
  // Holds the scale off zero, which q or 1 - q reaches at one end of ZoomOutIn.
  s = std::max(s, 0.001);
  const auto& sc = screen();
  v.xScale = s;
  v.yScale = s;
  // Shifts the view so that the middle stays put: with a width of 320 and s = 0.5, x is 80 and the
  // middle lands on 80 + 160 * 0.5 = 160.
  v.x = sc.contentWidth / 2 * (1 - s);
  v.y = sc.contentHeight / 2 * (1 - s);
}

void applyIn(Kind k, DisplayObject& v, double q) {
  const auto& sc = screen();
  const double w = sc.actualContentWidth, h = sc.actualContentHeight;
  const double e = easing::outQuad(q);
  v.isVisible = true;
  switch (k) {
    case Kind::Fade:
    case Kind::CrossFade:
      v.alpha = q;
      break;
    case Kind::FromRight:
    case Kind::SlideLeft:
      v.x = w * (1 - e);
      break;
    case Kind::FromLeft:
    case Kind::SlideRight:
      v.x = -w * (1 - e);
      break;
    case Kind::FromTop:
    case Kind::SlideDown:
      v.y = -h * (1 - e);
      break;
    case Kind::FromBottom:
    case Kind::SlideUp:
      v.y = h * (1 - e);
      break;
    case Kind::ZoomOutIn:
      zoom(v, q);
      break;
    case Kind::ZoomInOut:
      zoom(v, 2 - q);
      v.alpha = q;
      break;
    case Kind::None:
      break;
  }
}

// `alone`: the view leaves by itself (an overlay hiding), so a "from..." effect takes it back out
// the way it came; in a scene change the old scene stays put under the new one.
void applyOut(Kind k, DisplayObject& v, double q, bool alone) {
  const auto& sc = screen();
  const double w = sc.actualContentWidth, h = sc.actualContentHeight;
  const double e = easing::inQuad(q);
  switch (k) {
    case Kind::Fade:
    case Kind::CrossFade:
      v.alpha = 1 - q;
      break;
    case Kind::SlideLeft:
      v.x = -w * e;
      break;
    case Kind::SlideRight:
      v.x = w * e;
      break;
    case Kind::SlideUp:
      v.y = -h * e;
      break;
    case Kind::SlideDown:
      v.y = h * e;
      break;
    case Kind::FromRight:
      if (alone) v.x = w * e;
      break;
    case Kind::FromLeft:
      if (alone) v.x = -w * e;
      break;
    case Kind::FromTop:
      if (alone) v.y = -h * e;
      break;
    case Kind::FromBottom:
      if (alone) v.y = h * e;
      break;
    case Kind::ZoomOutIn:
      zoom(v, 1 - q);
      break;
    case Kind::ZoomInOut:
      zoom(v, 1 + q);
      v.alpha = 1 - q;
      break;
    case Kind::None:
      break;
  }
}

}  // namespace

// One animated change under way. Either view may be null: `out` for a first scene or an overlay
// appearing, `in` for an overlay hiding.
struct SceneManager::Effect {
  Kind kind = Kind::None;
  uint64_t start = 0;
  uint64_t ms = 0;
  GroupPtr out, in;
  std::function<void()> done;

  void apply(double p) {
    p = std::clamp(p, 0.0, 1.0);
    bool alone = !in || !out;
    // A sequential effect needs both views to split the time. At p = 0.25 the old one is half gone
    // and the new one hidden; at p = 0.75 the old one is hidden and the new one half in. A lone
    // view takes the whole time.
    if (isSequential(kind) && !alone) {
      if (p < 0.5) {
        applyOut(kind, *out, 2 * p, false);
        in->isVisible = false;
      } else {
        out->isVisible = false;
        applyIn(kind, *in, 2 * p - 1);
      }
      return;
    }
    if (out) applyOut(kind, *out, p, alone);
    if (in) applyIn(kind, *in, p);
  }
};

namespace {
SceneManager* made = nullptr;
}  // namespace

SceneManager& SceneManager::instance() {
  static SceneManager* manager = made = new SceneManager();  // lives to the very end of the process
  return *manager;
}

void SceneManager::runFrame(uint64_t now) {
  if (made) made->frame(now);
}

SceneManager::SceneManager() {
  keyListener_ = Keys::addListener([this](const KeyEvent& e) { return onKey(e); });
  // A change under way stands still while the application is in the background, like the timers.
  AppEvents::addListener([this](const AppEvent& e) {
    if (e.type == "applicationSuspend") {
      suspendedAt_ = Clock::now();
    } else if (e.type == "applicationResume" && suspendedAt_) {
      if (effect_ && Clock::now() > *suspendedAt_) effect_->start += Clock::now() - *suspendedAt_;
      suspendedAt_.reset();
    }
  });
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
  // Registering a name again replaces its factory, but a scene already made from the old one
  // stays.
  factories()[name] = std::move(factory);
}

bool SceneManager::isRegistered(const std::string& name) {
  return factories().count(name) != 0;
}

std::vector<std::string> SceneManager::registeredNames() {
  std::vector<std::string> names;
  for (auto& [n, f] : factories()) names.push_back(n);
  return names;
}

Scene* SceneManager::getScene(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

// False for a purged scene, whose object remains without a view.
bool SceneManager::hasView(const std::string& name) const {
  auto* s = getScene(name);
  return s && s->view_;
}

Scene* SceneManager::obtain(const std::string& name) {
  if (auto* s = getScene(name)) return s;
  auto f = factories().find(name);
  if (f == factories().end() || !f->second) {
    logMessage(LogCategory::Scene, "scene: no scene is registered as \"%s\"", name.c_str());
    return nullptr;
  }
  auto made = f->second();
  if (!made) return nullptr;
  made->name_ = name;
  Scene* s = made.get();
  scenes_[name] = std::move(made);
  return s;
}

void SceneManager::ensureView(Scene& s, const GroupPtr& layer, const ValueMap& params) {
  if (s.view_) {
    layer->insert(s.view_);  // back on top of its layer
    resetView(*s.view_);
    return;
  }
  // The view is set and in its layer before create runs, so create can fill it through view().
  s.view_ = Group::create();
  s.view_->name = s.name_;
  layer->insert(s.view_);
  s.create(params);
}

void SceneManager::request(std::function<void()> op) {
  queue_.push_back(std::move(op));
  runQueue();
}

void SceneManager::runQueue() {
  // Nothing starts during an effect or inside a scene's callback. A gotoScene called from enter
  // therefore waits in the queue, and this loop takes it up once the running operation has
  // returned.
  while (!effect_ && dispatching_ == 0 && !queue_.empty()) {
    // Taken out of the queue before it runs, because the operation may add requests of its own.
    auto op = std::move(queue_.front());
    queue_.pop_front();
    ++dispatching_;
    op();
    --dispatching_;
  }
}

void SceneManager::gotoScene(const std::string& name, const std::string& effect, uint64_t ms,
                             ValueMap params) {
  request([=, this, params = std::move(params)]() mutable { doGoto(name, effect, ms, std::move(params)); });
}

void SceneManager::showOverlay(const std::string& name, OverlayOptions options) {
  request([=, this, options = std::move(options)]() mutable { doShowOverlay(name, std::move(options)); });
}

void SceneManager::hideOverlay(bool purgeOnly, const std::string& effect, uint64_t ms) {
  request([=, this] { doHideOverlay(purgeOnly, effect, ms); });
}

void SceneManager::doGoto(const std::string& name, const std::string& effect, uint64_t ms, ValueMap params) {
  if (!getScene(name) && !obtain(name)) return;  // unknown: nothing changes
  if (!overlay_.empty()) hideOverlayNow(false);  // leaving closes the overlay without a result
  if (name == current_) return;
  Scene* next = obtain(name);
  if (!next) return;
  Scene* prev = getScene(current_);
  previous_ = current_;
  current_ = name;
  // The old scene hears exit before the new one is made, so that a create purging it comes after.
  if (prev) prev->exit();
  GroupPtr out = prev ? prev->view_ : nullptr;
  next->params_ = params;
  // With nothing to leave (the first scene), the effect runs from the moment it was asked for: the
  // time the view takes to build is part of it, so the first frame after the build already shows
  // it on its way in rather than a frame of an effect not yet begun, which a fade from black would
  // leave black. A scene left behind stays on show while the next one builds, and leaves in full.
  const uint64_t asked = Clock::now();
  ensureView(*next, stage().scenes(), params);
  GroupPtr in = next->view_;
  auto finish = [this, out, in, name, params] {
    if (out) {
      resetView(*out);
      out->isVisible = false;
    }
    if (in) resetView(*in);
    if (auto* s = getScene(name); s && s->view_ == in && in) {
      s->enter(params);
      tell("scene", name);
    }
  };
  Kind kind = kindOf(effect);
  // A scene that made nothing to show and already asked to move on (a first scene with nothing to
  // say) is passed through at once: no frames of an empty scene fading in and out.
  const bool passingThrough = in && in->numChildren() == 0 && !queue_.empty();
  if (kind == Kind::None || ms == 0 || !in || passingThrough) {
    finish();
    return;
  }
  effect_ = std::make_unique<Effect>(Effect{kind, out ? Clock::now() : asked, ms, out, in, finish});
  Touches::setBlocked(true);
  effect_->apply(0);
}

void SceneManager::doShowOverlay(const std::string& name, OverlayOptions options) {
  if (name == current_ || (!getScene(name) && !obtain(name))) return;  // unknown, or over itself
  if (!overlay_.empty()) hideOverlayNow(false);
  // Showing the overlay already on show has just closed and forgotten it, so here it is made
  // afresh.
  Scene* ov = obtain(name);
  if (!ov) return;
  overlay_ = name;
  overlayPurgeOnly_ = false;
  ov->params_ = options.params;
  if (options.isModal) {
    // Invisible but hit: everything under the overlay is out of reach.
    const auto& sc = screen();
    auto blocker = Rect::create(sc.actualContentWidth * 3, sc.actualContentHeight * 3);
    blocker->name = "modalBlocker";
    blocker->x = sc.contentWidth / 2;
    blocker->y = sc.contentHeight / 2;
    blocker->isVisible = false;
    blocker->isHitTestable = true;
    blocker->addTouchListener([](TouchEvent&) { return true; });
    blocker->addTapListener([](TapEvent&) { return true; });
    stage().overlays()->insert(blocker);
    modalBlocker_ = blocker;
  }
  // Inserted after the blocker in the same layer, so the overlay lies above it and still gets its
  // touches.
  ensureView(*ov, stage().overlays(), options.params);
  // The scene underneath hears this after the overlay's create and before its enter.
  if (auto* cur = getScene(current_)) cur->overlayBegan(name);
  GroupPtr in = ov->view_;
  auto finish = [this, in, name, params = options.params] {
    if (in) resetView(*in);
    if (auto* s = getScene(name); s && overlay_ == name && s->view_ == in && in) {
      s->enter(params);
      tell("overlay", name);
    }
  };
  Kind kind = kindOf(options.effect);
  if (kind == Kind::None || options.time == 0 || !in) {
    finish();
    return;
  }
  effect_ = std::make_unique<Effect>(Effect{kind, Clock::now(), options.time, nullptr, in, finish});
  Touches::setBlocked(true);
  effect_->apply(0);
}

void SceneManager::doHideOverlay(bool purgeOnly, const std::string& effect, uint64_t ms) {
  if (overlay_.empty()) return;
  Scene* ov = getScene(overlay_);
  Kind kind = kindOf(effect);
  if (!ov || !ov->view_ || kind == Kind::None || ms == 0) {
    hideOverlayNow(purgeOnly);
    return;
  }
  ov->exit();
  std::string name = overlay_;
  effect_ =
      std::make_unique<Effect>(Effect{kind, Clock::now(), ms, ov->view_, nullptr, [this, purgeOnly, name] {
                                        if (overlay_ != name) return;
                                        overlay_.clear();
                                        if (modalBlocker_) modalBlocker_->removeSelf();
                                        modalBlocker_ = nullptr;
                                        discard(name, !purgeOnly);
                                        if (auto* cur = getScene(current_)) cur->overlayEnded(name);
                                      }});
  Touches::setBlocked(true);
  effect_->apply(0);
}

void SceneManager::hideOverlayNow(bool purgeOnly) {
  if (overlay_.empty()) return;
  std::string name = overlay_;
  if (auto* ov = getScene(name)) ov->exit();
  // Cleared before the callbacks below, so that destroy and overlayEnded run with no overlay on
  // show.
  overlay_.clear();
  if (modalBlocker_) modalBlocker_->removeSelf();
  modalBlocker_ = nullptr;
  discard(name, !purgeOnly);
  if (auto* cur = getScene(current_)) cur->overlayEnded(name);
}

void SceneManager::discard(const std::string& name, bool forget) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  Scene* s = it->second.get();
  // Before destroy: what destroy closes (an alert, a request) answers nobody.
  s->cancelOwned();
  if (s->view_) {
    ++dispatching_;
    s->destroy();
    --dispatching_;
    // The group may be in the middle of a listener call: it goes next frame, not now.
    discardedViews_.push_back(s->view_);
    if (effect_ && effect_->out == s->view_)
      leaving_.push_back(s->view_);  // still on its way out: it goes when the effect ends
    else
      s->view_->removeSelf();
    s->view_ = nullptr;
    // What only this view showed is let go once the next frame is on show.
    releaseUnshownPictures();
  }
  s->keys_.clear();
  it = scenes_.find(name);  // destroy may have changed the map
  if (forget && it != scenes_.end()) {
    graveyard_.push_back(std::move(it->second));
    scenes_.erase(it);
  }
}

void SceneManager::purgeScene(const std::string& name) {
  if (name == current_ || name == overlay_) {
    logMessage(LogCategory::Scene, "scene: \"%s\" is on show and is not purged", name.c_str());
    return;
  }
  discard(name, false);
}

void SceneManager::removeScene(const std::string& name) {
  if (name == current_ || name == overlay_) {
    logMessage(LogCategory::Scene, "scene: \"%s\" is on show and is not removed", name.c_str());
    return;
  }
  discard(name, true);
}

void SceneManager::purgeAll() {
  // Names are gathered first because discard runs destroy, which may change the map.
  std::vector<std::string> names;
  for (auto& [n, s] : scenes_)
    if (n != current_ && n != overlay_) names.push_back(n);
  for (auto& n : names) discard(n, false);
}

void SceneManager::finishEffect() {
  auto done = std::move(effect_->done);
  effect_->apply(1);
  effect_.reset();
  if (!leaving_.empty()) releaseUnshownPictures();  // purged views that were still leaving
  for (auto& v : leaving_) v->removeSelf();
  leaving_.clear();
  Touches::setBlocked(false);
  ++dispatching_;
  if (done) done();
  --dispatching_;
  runQueue();
}

void SceneManager::frame(uint64_t now) {
  graveyard_.clear();
  discardedViews_.clear();
  if (effect_ && !suspendedAt_) {
    double p = now >= effect_->start
                   ? static_cast<double>(now - effect_->start) / static_cast<double>(effect_->ms)
                   : 0;
    if (p >= 1)
      finishEffect();
    else
      effect_->apply(p);
  }
  runQueue();
}

// The overlay hears a key first, and what it does not take goes on to the scene underneath, even
// when the overlay is modal.
bool SceneManager::onKey(const KeyEvent& e) {
  if (!overlay_.empty())
    if (auto* ov = getScene(overlay_); ov && ov->hearKey(e)) return true;
  if (auto* cur = getScene(current_)) return cur->hearKey(e);
  return false;
}

int SceneManager::addObserver(Observer observer) {
  observers_.emplace_back(nextObserver_, std::move(observer));
  return nextObserver_++;
}

void SceneManager::removeObserver(int id) {
  std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void SceneManager::tell(const std::string& kind, const std::string& name) {
  // A copy: an observer may remove itself.
  const auto observers = observers_;
  for (const auto& [id, fn] : observers)
    if (fn) fn(kind, name);
}

// Clears scenes, observers, waiting requests and saved state without telling anyone: the effect's
// callback is dropped unrun, and no scene hears exit, destroy or overlayEnded. Registered
// factories stay, so scenes can be made again.
void SceneManager::reset() {
  observers_.clear();
  effect_.reset();
  suspendedAt_.reset();
  for (auto& v : leaving_) v->removeSelf();
  leaving_.clear();
  queue_.clear();
  Touches::setBlocked(false);
  for (auto& [n, s] : scenes_) {
    if (s->view_) s->view_->removeSelf();
    graveyard_.push_back(std::move(s));
  }
  scenes_.clear();
  if (modalBlocker_) modalBlocker_->removeSelf();
  modalBlocker_ = nullptr;
  current_.clear();
  previous_.clear();
  overlay_.clear();
  state_.clearAll();
  // Scenes are freed once the map and the names are empty, so their destructors run when the
  // manager no longer lists them.
  graveyard_.clear();
  discardedViews_.clear();
  // Input may have been reset too: listen for keys afresh.
  Keys::removeListener(keyListener_);
  keyListener_ = Keys::addListener([this](const KeyEvent& e) { return onKey(e); });
}

}  // namespace platform
