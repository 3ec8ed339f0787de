#pragma once
// A screen of the game, or a dialog shown over one (an overlay). Each scene owns its view, a group
// made on its first entry and kept until the scene is purged or removed. Scenes register a factory
// under their name (SceneRegistrar) and the scene manager makes them on demand.
//
// Events, in the order a scene lives them: create (first entry, and the first after a purge, with
// the view empty and not yet on screen), enter (every entry, once the effect is over), exit (the
// scene is being left), destroy (the view is about to be discarded). The scene under an overlay
// hears overlayBegan and overlayEnded with the overlay's name.
//
// A scene owns the timers, transitions and guarded callbacks it makes through its CallbackOwner
// calls (performWithDelay, transitionTo, guarded, ...): the scene manager cancels them all as it
// discards the scene (purge or removal), right before destroy, so none of them reaches a scene
// whose view is going.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Group.h"
#include "platform/input/Touches.h"
#include "platform/scene/ValueMap.h"
#include "platform/time/CallbackOwner.h"

namespace platform {

class SceneManager;

class Scene : public CallbackOwner {
 public:
  Scene() = default;
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& sceneName() const { return name_; }
  // The scene's group: set from create until destroy, else nullptr.
  const GroupPtr& view() const { return view_; }
  // The parameters of the latest gotoScene or showOverlay that led here.
  const ValueMap& params() const { return params_; }

  virtual void create(const ValueMap& params) {}
  virtual void enter(const ValueMap& params) {}
  virtual void exit() {}
  virtual void destroy() {}
  virtual void overlayBegan(const std::string& overlayName) {}
  virtual void overlayEnded(const std::string& overlayName) {}

  // Key listeners of this scene. They hear keys only while this scene is the current one (or the
  // overlay on show); the latest added hears first, and one returning true stops the key there.
  int addKeyListener(Keys::Listener listener);
  void removeKeyListener(int id);
  void removeKeyListeners() { keys_.clear(); }
  // In place of the scene's key listeners, one for the back key: `onBack` runs as it goes down, and
  // the key goes no further.
  void listenForBack(std::function<void()> onBack);

 private:
  friend class SceneManager;
  bool hearKey(const KeyEvent& e);
  struct KeyEntry {
    int id;
    Keys::Listener fn;
  };
  std::string name_;
  GroupPtr view_;
  ValueMap params_;
  std::vector<KeyEntry> keys_;
  int nextKeyId_ = 1;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// Registers a scene class under its scene name, at start-up:
//   static platform::SceneRegistrar<MainMenu> registration("mainMenu");
template <class S>
struct SceneRegistrar {
  explicit SceneRegistrar(const std::string& name);
};

}  // namespace platform
