// The game's entry: picks the device profile, applies the display content configuration, opens
// the window, runs start-up and then the loop until the application exits.
#include "config/content.h"
#include "dbManager.h"
#include "platform/app/AppEvents.h"
#include "platform/core/Log.h"
#include "platform/render/Engine.h"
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
  startup::run();
  platform::AppEvents::emit("applicationStart");  // once the entry has finished
  const int code = platform::Engine::run();
  platform::Engine::shutdown();
  return code;
}
