#pragma once
// The content area on the screen: the landscape area the game lays out in, scaled by one factor to
// fit the output and centred ("letterBox"), and the real screen bounds around it in content units.
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"

namespace platform {

struct Screen {
  double contentWidth = 480;  // landscape content area, in content units
  double contentHeight = 320;
  int pixelWidth = 480;  // landscape output, in pixels
  int pixelHeight = 320;
  double contentScale = 1;  // pixels per content unit
  double offsetX = 0;       // pixel position of content (0, 0)
  double offsetY = 0;
  // The whole output in content units; larger than the content area where strips are left over.
  double actualContentWidth = 480;
  double actualContentHeight = 320;
  // Content coordinates of the output's top-left corner (negative inside a letterbox strip).
  double screenOriginX = 0;
  double screenOriginY = 0;

  double toContentX(double px) const { return (px - offsetX) / contentScale; }
  double toContentY(double py) const { return (py - offsetY) / contentScale; }
  double toPixelX(double cx) const { return offsetX + cx * contentScale; }
  double toPixelY(double cy) const { return offsetY + cy * contentScale; }
};

// The content area for an output of pixelWidth x pixelHeight (landscape) under `config`
// (whose sizes are in portrait terms, as configured).
Screen computeScreen(int pixelWidth, int pixelHeight, const ContentConfig& config);
// The same for a device's screen, turned landscape.
Screen computeScreen(const DeviceProfile& device, const ContentConfig& config);

// The screen of this run. Until setScreen is called it follows currentDevice() and contentConfig().
const Screen& screen();
void setScreen(const Screen& s);
// Forgets a set screen so that screen() follows the device and configuration again.
void resetScreen();

// The file to load for a picture at a content scale: the suffix of the highest threshold the scale
// reaches ("@2" at 1.5 or more, "@4" at 3 or more by default) goes before the extension.
// `exists` says whether a candidate is there; the next lower variant is tried when it is not.
// Returns the chosen relative path and its scale factor (1, 2, 4 ...).
struct PictureVariant {
  std::string path;
  double factor = 1;
};
PictureVariant choosePictureVariant(const std::string& path, double contentScale,
                                    const std::vector<std::pair<std::string, double>>& suffixes,
                                    bool (*exists)(const std::string& path, void* ctx), void* ctx);

}  // namespace platform
