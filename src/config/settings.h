#pragma once
// config.settings: the edition switch `japan_version` and the device-class flags, built once per
// run. A flag that does not hold is false.
#include <string>

namespace config {

struct DeviceFlags {
  bool tall = false;
  bool android = false;
  bool simulator = false;
  bool ipad = false;
  bool iphone = false;
  bool iphone5 = false;
  bool iphone4 = false;
};

struct Settings {
  bool japan_version = false;
  DeviceFlags device;
  std::string platform;  // "iphone" or "android"
  std::string language;  // "ja" in the Japanese edition, else "en"
};

// The one record, built on first use from the edition and the current device profile.
const Settings& settings();
// Rebuilds it (tests switch devices and editions within one process).
void reloadSettings();

}  // namespace config
