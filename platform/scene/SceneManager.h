#pragma once
// Named scenes, the changes between them with their effects, overlays, and the shared state: one
// table of named values for the whole run, through which dialogs answer the scenes that opened them.
//
// A change asked for while an effect runs (or while the manager is delivering a scene event) waits
// and happens afterwards, in order; none is lost. Touches reach nobody while an effect runs.
// The back key goes to the key listeners of the overlay on show, then of the current scene only.
// A scene whose create builds nothing and asks for the next change is entered without its effect,
// so that an empty scene is never faded in and out.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/ValueMap.h"

namespace platform {

// "fade", "crossFade", "fromRight", "fromLeft", "fromTop", "fromBottom", "slideLeft", "slideRight",
// "slideUp", "slideDown", "zoomOutIn", "zoomInOut"; any other name (or 0 ms) changes at once.
struct OverlayOptions {
  std::string effect;
  uint64_t time = 0;
  bool isModal = false;  // a modal overlay swallows every touch meant for the scene below
  ValueMap params;
};

class SceneManager {
 public:
  static SceneManager& instance();
  // The frame's scene phase (Frame::run): the running effect moves on or ends, then the changes
  // that waited for it happen. Nothing until the manager is first used.
  static void runFrame(uint64_t now);

  // Scene factories. Registering a name again replaces its factory for scenes made afterwards.
  static void registerScene(const std::string& name, SceneFactory factory);
  static bool isRegistered(const std::string& name);
  static std::vector<std::string> registeredNames();

  void gotoScene(const std::string& name, const std::string& effect = "", uint64_t ms = 0,
                 ValueMap params = {});
  void showOverlay(const std::string& name, OverlayOptions options = {});
  // Hides the overlay on show and discards its view. `purgeOnly` keeps the scene object (its own
  // state) for the next showing; otherwise the scene is removed entirely.
  void hideOverlay(bool purgeOnly = false, const std::string& effect = "", uint64_t ms = 0);

  // Discards a scene's view (destroy), keeping the scene object: its next entry creates it again.
  // The current scene and the overlay on show are left alone.
  void purgeScene(const std::string& name);
  // Purges and forgets the scene object too: its next entry starts from the factory.
  void removeScene(const std::string& name);
  void purgeAll();  // every scene but the current one and the overlay

  std::string getCurrentSceneName() const { return current_; }
  // The scene that was current before the current one ("" when none). Overlays do not count.
  std::string getPrevious() const { return previous_; }
  std::string getOverlayName() const { return overlay_; }
  // The scene object, when it exists.
  Scene* getScene(const std::string& name) const;
  bool hasView(const std::string& name) const;
  // An effect runs or changes wait.
  bool isChanging() const { return effect_ != nullptr || !queue_.empty(); }

  ValueMap& state() { return state_; }

  // Hears each scene as it is entered (kind "scene") and each overlay as it is entered (kind
  // "overlay"), with its name, right after the scene's own enter. A fresh run (reset) forgets them.
  using Observer = std::function<void(const std::string& kind, const std::string& name)>;
  int addObserver(Observer observer);
  void removeObserver(int id);

  // A fresh run (the test harness): every scene destroyed and forgotten, the state emptied.
  // Factories stay registered.
  void reset();

  struct Effect;  // a running scene change effect

 private:
  SceneManager();
  void request(std::function<void()> op);
  void runQueue();
  void doGoto(const std::string& name, const std::string& effect, uint64_t ms, ValueMap params);
  void doShowOverlay(const std::string& name, OverlayOptions options);
  void doHideOverlay(bool purgeOnly, const std::string& effect, uint64_t ms);
  void hideOverlayNow(bool purgeOnly);
  Scene* obtain(const std::string& name);
  void ensureView(Scene& s, const GroupPtr& layer, const ValueMap& params);
  void discard(const std::string& name, bool forget);
  void frame(uint64_t now);
  void finishEffect();
  void tell(const std::string& kind, const std::string& name);
  bool onKey(const KeyEvent& e);

  std::map<std::string, std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> graveyard_;  // removed scenes die next frame, never mid-call
  std::vector<GroupPtr> discardedViews_;
  std::vector<GroupPtr> leaving_;  // purged while the effect still shows them leaving
  std::string current_, previous_, overlay_;
  bool overlayPurgeOnly_ = false;
  std::shared_ptr<DisplayObject> modalBlocker_;
  std::unique_ptr<Effect> effect_;
  std::deque<std::function<void()>> queue_;
  int dispatching_ = 0;  // inside an operation: new requests wait
  int keyListener_ = 0;
  std::optional<uint64_t> suspendedAt_;
  ValueMap state_;
  std::vector<std::pair<int, Observer>> observers_;
  int nextObserver_ = 1;
};

inline SceneManager& sceneManager() {
  return SceneManager::instance();
}

template <class S>
SceneRegistrar<S>::SceneRegistrar(const std::string& name) {
  SceneManager::registerScene(name, [] { return std::make_unique<S>(); });
}

}  // namespace platform
