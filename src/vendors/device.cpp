/*
 * Derives one record of device flags from the model's prefix and the pixel ratio. device() builds
 * it on first use, and reloadDevice overwrites the same object, so references handed out earlier
 * see the new values.
 */
#include "vendors/device.h"

#include <cstdio>

#include "platform/system/DeviceProfile.h"

namespace vendors {

bool modelIsIpad(const std::string& model) {
  return model.rfind("iPad", 0) == 0;
}
bool modelIsIos(const std::string& model) {
  return model.rfind("iP", 0) == 0;
}

bool isTall(const platform::DeviceProfile& profile) {
  if (profile.pixelWidth <= 0) return false;
  // For example 1136 by 640 gives 1.775 and is tall, while 960 by 640 gives exactly 1.5 and is
  // not.
  return static_cast<double>(profile.pixelHeight) / profile.pixelWidth > 1.5;
}

Device deviceFor(const platform::DeviceProfile& profile) {
  Device d;
  d.simulator = profile.environment == "simulator";
  d.tall = isTall(profile);
  d.ios = modelIsIos(profile.model);
  d.ipad = modelIsIpad(profile.model);
  // An iPad passes the "iP" test too, so it has to be taken out here; an iPod stays in and counts
  // as a phone.
  d.iphone = d.ios && !d.ipad;
  d.iphone5 = d.iphone && d.tall;
  d.iphone4 = d.iphone && !d.tall;
  d.android = !d.ios;
  d.platform = d.ios ? "ios" : "android";
  d.model = d.ipad ? "ipad" : d.iphone ? "iphone" : "android";
  return d;
}

namespace {
Device& current() {
  static Device d = deviceFor(platform::currentDevice());
  return d;
}
}  // namespace

const Device& device() {
  return current();
}
void reloadDevice() {
  current() = deviceFor(platform::currentDevice());
}

void showDetail() {
  const Device& d = device();
  std::printf(
      "device: simulator=%d tall=%d platform=%s model=%s ios=%d ipad=%d iphone=%d iphone5=%d "
      "iphone4=%d android=%d\n",
      d.simulator, d.tall, d.platform.c_str(), d.model.c_str(), d.ios, d.ipad, d.iphone, d.iphone5, d.iphone4,
      d.android);
}

}  // namespace vendors
