#pragma once
// vendors.device: the device-class record, built once from the platform's device profile.
#include <string>

namespace platform {
struct DeviceProfile;
}

namespace vendors {

// The model tests every device check uses: "iPad..." is a tablet, any other "iP..." a phone,
// anything else counts as Android.
bool modelIsIpad(const std::string& model);
bool modelIsIos(const std::string& model);
// Pixel height over pixel width strictly above 1.5.
bool isTall(const platform::DeviceProfile& profile);

struct Device {
  bool simulator = false;
  bool tall = false;
  std::string platform;  // "ios" or "android"
  std::string model;     // "ipad", "iphone" or "android"
  bool ios = false;
  bool ipad = false;
  bool iphone = false;
  bool iphone5 = false;
  bool iphone4 = false;
  bool android = false;
};

Device deviceFor(const platform::DeviceProfile& profile);

// The record of this run, built on first use from the current device profile.
const Device& device();
// Builds it again from the current profile (tests switch devices within one process).
void reloadDevice();
// Prints every field to the console, for development.
void showDetail();

}  // namespace vendors
