// The game's entry: picks the device profile, applies the display content configuration, opens
// the window, runs start-up and then the loop until the application exits.
#include "config/content.h"
#include "platform/app/AppEvents.h"
#include "platform/render/Engine.h"
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"
#include "startup.h"

int main() {
  platform::chooseDeviceFromEnvironment();
  platform::setContentConfig(config::contentFor(platform::currentDevice()));
  if (!platform::Engine::boot()) return 1;
  startup::run();
  platform::AppEvents::emit("applicationStart");  // once the entry has finished
  const int code = platform::Engine::run();
  platform::Engine::shutdown();
  return code;
}
