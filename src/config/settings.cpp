/*
 * Derives the settings record from the edition name and device profile and shares one copy,
 * refreshed in place by reloadSettings, so earlier references see new values.
 */
#include "config/settings.h"

#include "config/global.h"
#include "platform/system/DeviceProfile.h"
#include "vendors/device.h"

namespace config {
namespace {
Settings build() {
  Settings s;
  s.japan_version = editionName() == "japan";
  const auto& dev = platform::currentDevice();
  const vendors::Device d = vendors::deviceFor(dev);
  s.device.tall = d.tall;
  s.device.android = d.android;
  s.device.simulator = d.simulator;
  s.device.ipad = d.ipad;
  s.device.iphone = d.iphone;
  s.device.iphone5 = d.iphone5;
  s.device.iphone4 = d.iphone4;
  s.platform = settingsPlatformFor(dev.platformName, dev.model);
  // Follows the edition, not the interface language as the global settings map does: a standard
  // build on a "ja" device has "en" here, "ja" there.
  s.language = s.japan_version ? "ja" : "en";
  return s;
}
Settings& current() {
  static Settings s = build();
  return s;
}
}  // namespace

const Settings& settings() {
  return current();
}
void reloadSettings() {
  current() = build();
}

}  // namespace config
