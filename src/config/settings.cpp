#include "config/settings.h"

#include "config/global.h"
#include "platform/system/DeviceProfile.h"

namespace config {
namespace {
Settings build() {
  Settings s;
  s.japan_version = editionName() == "japan";
  const auto& dev = platform::currentDevice();
  const bool ipad = dev.model.rfind("iPad", 0) == 0;
  const bool ip = dev.model.rfind("iP", 0) == 0;
  const double ratio = static_cast<double>(dev.pixelHeight) / dev.pixelWidth;
  s.device.tall = ratio > 1.5;
  s.device.android = !ip;
  s.device.simulator = dev.environment == "simulator";
  s.device.ipad = ipad;
  s.device.iphone = ip && !ipad;
  s.device.iphone5 = s.device.iphone && s.device.tall;
  s.device.iphone4 = s.device.iphone && !s.device.tall;
  s.language = s.japan_version ? "ja" : "en";
  return s;
}
Settings& current() {
  static Settings s = build();
  return s;
}
}  // namespace

const Settings& settings() { return current(); }
void reloadSettings() { current() = build(); }

}  // namespace config
