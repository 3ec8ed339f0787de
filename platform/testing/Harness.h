#pragma once
// Runs the game's platform headless for a test: a device profile, a fresh documents and caches
// folder, the virtual clock, and a finger that taps, drags and presses back.
//
//   platform::testing::Harness h("iphone5");
//   h.tap("startButton");
//   h.advance(400);
//   EXPECT_TRUE(h.find("mainMenu.title"));
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/display/Stage.h"
#include "platform/scene/ValueMap.h"
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"

namespace platform::testing {

class Harness {
 public:
  using ContentFor = std::function<ContentConfig(const DeviceProfile&)>;

  // Boots headless as device `deviceId` (default: the default profile). The content configuration
  // is the one given, or made from the device, else the one already set. `window`: in a real window
  // on the real clock instead (a benchmark watching a player), where advance() runs the window's loop.
  explicit Harness(const std::string& deviceId = "", ContentFor contentFor = nullptr, bool window = false);
  Harness(const std::string& deviceId, const ContentConfig& content);
  // Boots as a profile of the test's own making (an odd screen size, say).
  Harness(const DeviceProfile& device, const ContentConfig& content);
  // Puts back the environment, device and content configuration it found.
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Temporary folders of this harness, removed when it ends. XDG_DATA_HOME and XDG_CACHE_HOME
  // point into it while the harness lives.
  const std::string& rootDir() const { return root_; }
  std::string documentsDir() const;  // $XDG_DATA_HOME/brindosa
  std::string cachesDir() const;     // $XDG_CACHE_HOME/brindosa

  Stage& stage() const;

  // A finger in content units. tap = began and ended on the spot (and the tap event).
  void tap(double x, double y);
  // Taps the centre of an object on screen; false when there is no such object.
  bool tap(const std::string& name);
  bool tap(const DisplayObjectPtr& object);
  void touch(const std::string& phase, double x, double y, int id = 0);
  // began at the first point, moved through the others with `msPerStep` between them, ended at the last.
  void drag(const std::vector<Vec2>& path, uint64_t msPerStep = 16);
  // Presses and releases the back key; returns whether a listener took the press.
  bool pressBack();

  // Moves the virtual clock on, running the frames in between; in a window, runs its loop for `ms`.
  void advance(uint64_t ms);
  uint64_t now() const;

  DisplayObjectPtr find(const std::string& name) const;
  std::vector<DisplayObjectPtr> findAll(const std::string& name) const;
  // Whether the object is on the stage, visible along its whole chain, and at least partly on screen.
  bool isShown(const DisplayObjectPtr& object) const;

  // The scene manager's shared state, the addresses handed to openURL, and what played.
  ValueMap& state() const;
  const std::vector<std::string>& openedURLs() const;
  const std::vector<PlayRecord>& played() const;

  bool screenshot(const std::string& path);
  const std::vector<std::string>& missingResources() const;

 private:
  void boot(const DeviceProfile& device, const ContentFor& contentFor, bool window = false);
  static const DeviceProfile& profileFor(const std::string& deviceId);
  std::string root_;
  bool window_ = false;
  std::optional<std::string> oldData_, oldCache_;
  DeviceProfile oldDevice_;
  ContentConfig oldContent_;
};

}  // namespace platform::testing
