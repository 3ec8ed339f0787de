#pragma once
// config.settings: the edition switch and the device-class flags, built once per run.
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
  std::string platform;
  std::string language;
};

// The one record, built on first use from the edition and the current device profile.
const Settings& settings();
// Rebuilds it (tests switch devices and editions within one process).
void reloadSettings();

}  // namespace config
