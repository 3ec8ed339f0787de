/*
 * Keeps a scene's key listeners and offers each key to them, newest first, until one returns true.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace platform {

int Scene::addKeyListener(Keys::Listener listener) {
  keys_.push_back({nextKeyId_, std::move(listener)});
  return nextKeyId_++;
}

void Scene::removeKeyListener(int id) {
  std::erase_if(keys_, [id](const KeyEntry& k) { return k.id == id; });
}

void Scene::listenForBack(std::function<void()> onBack) {
  removeKeyListeners();
  addKeyListener([onBack = std::move(onBack)](const KeyEvent& e) {
    if (e.keyName != "back") return false;
    if (e.phase == "down" && onBack) onBack();
    // The release is taken as well, even though onBack runs only on "down".
    return true;
  });
}

bool Scene::hearKey(const KeyEvent& e) {
  auto snapshot = keys_;  // a listener may add or remove listeners
  // A listener removed during this loop still hears the key; one added waits for the next.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (it->fn && it->fn(e)) return true;
  return false;
}

}  // namespace platform
