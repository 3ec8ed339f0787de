#pragma once
// The display content configuration the platform reads before the game's entry runs: the logical
// content area, its scaling and the picture variants. The game supplies it from its config module.
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ContentConfig {
  // Portrait terms, as configured: width is the short side. Scenes see it turned (landscape).
  int width = 320;
  int height = 480;
  std::string scale = "letterBox";
  std::string xAlign = "center";
  std::string yAlign = "center";
  // Suffix and the content scale from which it is used, e.g. {"@2", 1.5}, {"@4", 3.0}.
  std::vector<std::pair<std::string, double>> imageSuffix = {{"@2", 1.5}, {"@4", 3.0}};
  std::vector<std::string> notificationTypes;  // iOS only: "badge", "sound", "alert"
};

void setContentConfig(const ContentConfig& config);
const ContentConfig& contentConfig();

}  // namespace platform
