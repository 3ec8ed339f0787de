/*
 * Defines the process-wide globals and fills them at start-up. The edition string sets the store
 * flags, those flags together with isHD decide the platform key that config.keys builds, and that
 * key picks the analytics row, so loadGlobal depends on the order of its steps.
 */
#include "config/global.h"

#include "config/keys.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/system/DeviceProfile.h"

std::optional<std::string> language;
bool isHD = false;
bool isKindle = false;
bool isSamsung = false;
bool isDemo = false;
bool isDebug = false;

const std::string hoboFont = "hoboFont";
const std::string impactFont = "impactFont";

GlobalSettings settings;
platform::Sound button_sound;

void logEvent(const std::string& name) {
  if (isDebug) return;
  platform::analytics().logEvent(name);
}

namespace {
std::string& edition() {
  static std::string e = BRINDOSA_EDITION;
  return e;
}
}  // namespace

const std::string& editionName() {
  return edition();
}
void setEdition(const std::string& e) {
  edition() = e;
}

// The exact platform names win and the model counts only after them: "Mac OS X" with model "iPad"
// gives "iphone", with any other model than the two listed "android".
std::string settingsPlatformFor(const std::string& platformName, const std::string& model) {
  if (platformName == "Android") return "android";
  if (platformName == "iPhone OS") return "iphone";
  return (model == "iPhone" || model == "iPad") ? "iphone" : "android";
}

void loadGlobal() {
  isDemo = false;
  isDebug = false;
  isKindle = editionName() == "kindle";
  isSamsung = editionName() == "samsung";

  config::reloadKeys();

  if (!button_sound) button_sound = platform::Audio::loadSound(BUTTON_SOUND_PATH);
  // Needs the keys rebuilt above; a platform key without a row starts analytics with an empty key.
  const std::string* analyticsKey = config::lookup(config::keys().FLURRY, config::keys().platform);
  platform::analytics().init(analyticsKey ? *analyticsKey : "");

  const auto& dev = platform::currentDevice();
  settings.adServerUrl = config::services().houseAdHost + "/ad.json";
  settings.adIntervalTime = 7500;
  settings.platform = settingsPlatformFor(dev.platformName, dev.model);
  settings.language = dev.interfaceLanguage == "ja" ? "ja" : "en";
}
