#pragma once
// The display content configuration: the logical content area chosen by device class, its
// letterbox scaling and picture variants, and the notification types asked for. The platform
// applies it before the game's start-up runs.
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"

namespace config {

// Sets the tablet edition flag `isHD` (false, then true only in the tablet edition) and returns
// the configuration for that device. Classes, first match wins:
//   1. tablet edition on an iPad        360 x 480
//   2. an "iP" model taller than 960 px 320 x 568
//   3. any other "iP" model             320 x 480
//   4. height / width above 1.72        320 x 568 (no notification types)
//   5. any other device                 320 x 512
platform::ContentConfig contentFor(const platform::DeviceProfile& profile);

}  // namespace config
