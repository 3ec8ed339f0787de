/*
 * Keeps a constant table of device profiles and one changeable current profile, which starts as a
 * copy of the table's first entry. Choosing by environment looks the name up in the table and
 * copies the match over the current profile, so the table itself stays unchanged.
 */
#include "platform/system/DeviceProfile.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

const std::vector<DeviceProfile>& deviceProfiles() {
  // The order matters: front() is the default. Sizes are given short side first.
  static const std::vector<DeviceProfile> profiles = {
      {"android-1280x720", "Android", "Nexus 5", 720, 1280},            // ratio 1.78: tall, wide class
      {"android-480x320", "Android", "Galaxy Ace", 320, 480},           // ratio 1.5
      {"android-800x480", "Android", "Nexus One", 480, 800},            // ratio 1.67
      {"android-1280x800", "Android", "Nexus 7", 800, 1280},            // ratio 1.6 tablet
      {"android-phone-1280x800", "Android", "Galaxy Note", 800, 1280},  // ratio 1.6 phone
      {"iphone4", "iPhone OS", "iPhone", 640, 960},
      {"iphone5", "iPhone OS", "iPhone", 640, 1136},
      {"ipad", "iPhone OS", "iPad", 768, 1024},
  };
  return profiles;
}

const DeviceProfile* findDeviceProfile(const std::string& id) {
  // Ids must match exactly. The pointer leads into the static table and so stays valid.
  for (auto& p : deviceProfiles())
    if (p.id == id) return &p;
  return nullptr;
}

namespace {
DeviceProfile& current() {
  static DeviceProfile p = deviceProfiles().front();
  return p;
}
}  // namespace

const DeviceProfile& currentDevice() {
  return current();
}

void setCurrentDevice(const DeviceProfile& profile) {
  current() = profile;
}

void chooseDeviceFromEnvironment() {
  const char* name = std::getenv("BRINDOSA_DEVICE");
  // An unset and an empty variable both leave the current profile alone.
  if (!name || !*name) return;
  if (auto* p = findDeviceProfile(name)) {
    setCurrentDevice(*p);
  } else {
    logMessage(LogCategory::System, "BRINDOSA_DEVICE=%s is not a known device; using %s", name,
               deviceProfiles().front().id.c_str());
  }
}

}  // namespace platform
