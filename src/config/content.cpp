/*
 * Picks a logical canvas from edition, model and screen shape, and sets the global isHD on the
 * way, so it must run before the key table that reads that flag is built.
 */
#include "config/content.h"

#include "config/global.h"
#include "vendors/device.h"

namespace config {

platform::ContentConfig contentFor(const platform::DeviceProfile& profile) {
  isHD = false;
  isHD = editionName() == "tablet";

  platform::ContentConfig c;
  c.scale = "letterBox";
  c.xAlign = "center";
  c.yAlign = "center";
  c.imageSuffix = {{"@2", 1.5}, {"@4", 3.0}};
  const std::vector<std::string> ask = {"badge", "sound", "alert"};
  // The cast keeps the fraction: off iOS, 1280 by 720 gives about 1.78 and takes 568, while 800 by
  // 480 gives about 1.67 and takes 512. A width of 0 gives 0.0 and ends in the last branch.
  const double ratio =
      profile.pixelWidth > 0 ? static_cast<double>(profile.pixelHeight) / profile.pixelWidth : 0.0;

  if (isHD && vendors::modelIsIpad(profile.model)) {
    c.width = 360, c.height = 480, c.notificationTypes = ask;
  } else if (vendors::modelIsIos(profile.model) && profile.pixelHeight > 960) {
    c.width = 320, c.height = 568, c.notificationTypes = ask;
  } else if (vendors::modelIsIos(profile.model)) {
    c.width = 320, c.height = 480, c.notificationTypes = ask;
  } else if (ratio > 1.72) {
    c.width = 320, c.height = 568, c.notificationTypes = {};
  } else {
    c.width = 320, c.height = 512, c.notificationTypes = ask;
  }
  return c;
}

}  // namespace config
