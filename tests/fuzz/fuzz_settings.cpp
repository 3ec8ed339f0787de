// The saved settings text, as a damaged or hand-edited save may hold it: decoded, then read by
// every accessor that looks at it and encoded again for the next save.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "dbManager.h"
#include "platform/util/Json.h"

namespace {
dbManager& store() {
  static dbManager* s = [] {
    auto dir =
        std::filesystem::temp_directory_path() / ("brindosa-fuzz-settings-" + std::to_string(::getpid()));
    return new dbManager(dir);
  }();
  return *s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto decoded = dbManager::decodeSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!decoded) return 0;
  dbManager& s = store();
  s.settings = std::move(*decoded);
  (void)s.getTotalCash();
  (void)s.getTotalEarning();
  (void)s.getLastRun();
  (void)s.getRewardDay();
  (void)s.getPreviousRewards();
  (void)s.isTutorialRan(3);
  (void)s.getEnterTime();
  (void)s.isSoundOn();
  (void)s.isMusicOn();
  (void)s.getUserLanguage();
  (void)s.isGameStarted();
  (void)s.isAdRemoved();
  (void)s.isFacebookLogin();
  (void)s.isFacebookLiked();
  (void)s.isTwitterLiked();
  (void)s.getAppRunCount();
  (void)s.getEndOfDayCount();
  (void)platform::json::encode(s.settings);
  return 0;
}
