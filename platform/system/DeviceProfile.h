#pragma once
// The device the run imitates, the way a phone simulator's device menu does. Chosen once at start
// from BRINDOSA_DEVICE (default "android-1280x720"); tests choose one through the harness.
#include <string>
#include <vector>

namespace platform {

struct DeviceProfile {
  std::string id;            // "iphone4", "iphone5", "ipad", "android-480x320", ...
  std::string platformName;  // "iPhone OS" or "Android"
  std::string model;         // "iPhone", "iPad", "Nexus 5", ...
  int pixelWidth = 720;      // portrait terms: width is the short side
  int pixelHeight = 1280;
  std::string environment = "device";  // "device" or "simulator"
  std::string locale = "en_US";        // locale identifier, e.g. "ja_JP"
  std::string interfaceLanguage = "en";
  std::string deviceId = "brindosa-desktop-0001";
  std::string appVersion = "1.0.0";
};

// Every built-in profile, the default first.
const std::vector<DeviceProfile>& deviceProfiles();
// The profile with that id, or nullptr.
const DeviceProfile* findDeviceProfile(const std::string& id);
// The profile of this run.
const DeviceProfile& currentDevice();
// Replaces the profile of this run (tests, the harness, start-up from BRINDOSA_DEVICE).
void setCurrentDevice(const DeviceProfile& profile);
// Picks the profile named by BRINDOSA_DEVICE, else the default. Unknown names log and use the default.
void chooseDeviceFromEnvironment();

}  // namespace platform
