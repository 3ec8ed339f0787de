// The game's entry: picks the device profile, applies the display content configuration, opens
// the window, runs start-up and then the loop until the application exits.
#include "config/content.h"
#include "dbManager.h"
#include "platform/app/AppEvents.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/render/Engine.h"
#include "platform/render/TextRaster.h"
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"
#include "saveLock.h"
#include "startup.h"

int main() {
  // A second copy on the same save would lose one copy's earnings: it says so and leaves the
  // first one alone.
  SaveLock lock(dbManager::documentsFolder());
  if (lock.state() == SaveLock::State::busy) {
    platform::logMessage(platform::LogCategory::Save,
                         "Brindosa is already running on the saved game in %s; close it first.",
                         dbManager::documentsFolder().c_str());
    return 1;
  }
  platform::chooseDeviceFromEnvironment();
  platform::setContentConfig(config::contentFor(platform::currentDevice()));
  if (!platform::Engine::boot()) return 1;
  // The text library is mapped on a thread of its own while start-up reads the save and builds
  // the first screen. Not before the window: beside SDL's own loading of the window system's
  // libraries it held the window up by more than its own loading takes.
  platform::startLoadingTextLibrary();
  platform::Audio::deferOpening();
  startup::run();
  platform::AppEvents::emit("applicationStart");  // once the entry has finished
  // Nothing is heard before the first frame: the search for a sound device and the decoding of
  // the sounds loaded so far wait until that frame is on show (a task posted from the first
  // frame's turn runs in the next one).
  platform::MainQueue::post([] { platform::MainQueue::post([] { platform::Audio::open(); }); });
  const int code = platform::Engine::run();
  platform::Engine::shutdown();
  return code;
}
