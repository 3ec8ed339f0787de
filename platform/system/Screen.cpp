/*
 * Works out how the landscape content area maps onto output pixels and which picture file suits a
 * given scale. screen() returns the Screen that was set, if there is one; otherwise it computes
 * one from the current device and configuration on every call, so changes to either show up
 * without any notification.
 */
#include "platform/system/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/core/Log.h"

namespace platform {

Screen computeScreen(int pixelWidth, int pixelHeight, const ContentConfig& config) {
  Screen s;
  // The configuration is portrait; the game is laid out landscape.
  s.contentWidth = std::max(config.width, config.height);
  s.contentHeight = std::min(config.width, config.height);
  // At least one pixel each way keeps the scale, a divisor below, above zero for positive content
  // sizes.
  s.pixelWidth = std::max(1, pixelWidth);
  s.pixelHeight = std::max(1, pixelHeight);
  if (config.scale != "letterBox")
    logMessage(LogCategory::System, "content scale mode \"%s\" is not supported; using letterBox",
               config.scale.c_str());
  // The smaller ratio makes both sides fit. A 1280x720 output with 480x320 content gives min(2.67,
  // 2.25) = 2.25; the content is then 1080 pixels wide and spareX is 200, or 100 on each side when
  // centred.
  s.contentScale = std::min(s.pixelWidth / s.contentWidth, s.pixelHeight / s.contentHeight);
  double spareX = s.pixelWidth - s.contentWidth * s.contentScale;
  double spareY = s.pixelHeight - s.contentHeight * s.contentScale;
  s.offsetX = config.xAlign == "left" ? 0 : config.xAlign == "right" ? spareX : spareX / 2;
  s.offsetY = config.yAlign == "top" ? 0 : config.yAlign == "bottom" ? spareY : spareY / 2;
  s.actualContentWidth = s.pixelWidth / s.contentScale;
  s.actualContentHeight = s.pixelHeight / s.contentScale;
  s.screenOriginX = -s.offsetX / s.contentScale;
  s.screenOriginY = -s.offsetY / s.contentScale;
  return s;
}

Screen computeScreen(const DeviceProfile& device, const ContentConfig& config) {
  return computeScreen(std::max(device.pixelWidth, device.pixelHeight),
                       std::min(device.pixelWidth, device.pixelHeight), config);
}

namespace {
std::optional<Screen>& fixed() {
  static std::optional<Screen> s;
  return s;
}
}  // namespace

const Screen& screen() {
  if (fixed()) return *fixed();
  static Screen followed;
  // Each call overwrites the same static, so a caller that needs the old values must copy them.
  followed = computeScreen(currentDevice(), contentConfig());
  return followed;
}

void setScreen(const Screen& s) {
  fixed() = s;
}
void resetScreen() {
  fixed().reset();
}

PictureVariant choosePictureVariant(const std::string& path, double contentScale,
                                    const std::vector<std::pair<std::string, double>>& suffixes,
                                    bool (*exists)(const std::string& path, void* ctx), void* ctx) {
  // Candidates from the highest threshold reached down to the plain file.
  std::vector<std::pair<std::string, double>> reached;
  for (auto& s : suffixes)
    if (contentScale >= s.second) reached.push_back(s);
  std::sort(reached.begin(), reached.end(), [](auto& a, auto& b) { return a.second > b.second; });
  auto dot = path.find_last_of('.');
  auto slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder, as in "ui.v2/bank"; the suffix then goes at
  // the very end.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  for (auto& [suffix, threshold] : reached) {
    std::string candidate = path.substr(0, dot) + suffix + path.substr(dot);
    if (!exists || exists(candidate, ctx)) {
      // "@2" means twice the pixels; a suffix without a number counts by its threshold.
      auto digits = suffix.find_first_of("0123456789");
      double factor = digits == std::string::npos ? threshold : std::atof(suffix.c_str() + digits);
      if (factor <= 0) factor = threshold;
      return {candidate, factor};
    }
  }
  // The plain path is returned without asking exists, so the caller still has to handle a missing
  // file.
  return {path, 1};
}

}  // namespace platform
