#pragma once
// The world of one game test: the headless harness as one device profile, the game's content
// configuration and device flags for it (edition, `isHD`, `config::settings()`), a fresh documents
// folder with an opened store, catalogue rows back at their declared flags, and no timers left over
// from an earlier test.
//
//   testsupport::GameFixture f("iphone5");          // a tall phone, standard edition
//   testsupport::GameFixture t("ipad", "tablet");   // the tablet edition on an iPad
//   f.show(someGroup);                              // into the stage's scene layer
//   f.harness().advance(1000);
//   f.screenshot("desk-tall");                      // build/screenshots/desk-tall.png
//
// Device profiles: "iphone4" (480 x 320), "iphone5" (568 x 320, tall), "ipad" (480 x 360 in the
// tablet edition), "android-800x480" (512 x 320, tall, letterboxed), ... (platform/system).
// Ads go to a fresh recording ad service (ads()), which draws nothing, so no placeholder covers the
// screen; a test about the placeholders installs the desktop service itself.
// Only one fixture may live at a time.
#include <memory>
#include <string>

#include "platform/display/Group.h"
#include "platform/testing/Harness.h"

class dbManager;

namespace platform {
class ScriptedAdService;
}

namespace testsupport {

class GameFixture {
 public:
  explicit GameFixture(const std::string& deviceId = "iphone4", const std::string& edition = "standard");
  ~GameFixture();
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  platform::testing::Harness& harness() { return *harness_; }
  // The store on "data.db" in the harness's documents folder, opened fresh.
  dbManager& db() { return *db_; }

  // Puts a display object into the stage's scene layer, as a scene's view would be.
  void show(const platform::DisplayObjectPtr& object);
  // Writes the screen to build/screenshots/<name>.png (under the test's working directory);
  // returns the path, or "" when it could not be written.
  std::string screenshot(const std::string& name);

  // The ad service of this test.
  platform::ScriptedAdService& ads() { return *ads_; }

  // On the main menu's first build in a run: opens the title doors with a touch, waits for the
  // prompt that may follow and quits it, so the menu's controls can be tapped.
  void passTitle();

  // How many times the menu button sound has played on the effects channel so far.
  size_t buttonSounds();

  // Sets every catalogue row's `unlocked` and `inUse` back to what the tables declare (all false,
  // the first eating table true), undoing what an earlier test's mapper and screens wrote.
  static void resetCatalogue();

 private:
  std::string oldEdition_;
  std::unique_ptr<platform::testing::Harness> harness_;
  std::unique_ptr<dbManager> db_;
  std::shared_ptr<platform::ScriptedAdService> ads_;
};

}  // namespace testsupport
