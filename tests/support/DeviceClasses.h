#pragma once
// The device classes and editions a screen is looked at on: the three iOS classes, a letterboxed
// Android phone and the Japanese edition. `name` goes into screenshot file names.
#include <string>
#include <vector>

namespace testsupport {

struct DeviceClass {
  std::string device;
  std::string edition;
  std::string name() const { return device + "-" + edition; }
};

inline const std::vector<DeviceClass>& screenDeviceClasses() {
  static const std::vector<DeviceClass> classes = {{"iphone4", "standard"},
                                                   {"iphone5", "standard"},
                                                   {"ipad", "tablet"},
                                                   {"android-800x480", "standard"},
                                                   {"iphone5", "japan"}};
  return classes;
}

}  // namespace testsupport
