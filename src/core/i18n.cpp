/*
 * Looks up texts by key in the current global language and chooses that language at start-up.
 * While language is unset, i18n answers in English, so a lookup made before convertLanguage still
 * gives a usable text.
 */
#include "core/i18n.h"

#include "config/global.h"
#include "config/settings.h"
#include "dbManager.h"
#include "i18n/translate.h"
#include "platform/system/DeviceProfile.h"

std::string i18n(const std::string& key) {
  const auto& table = translate::table();
  auto row = table.find(key);
  if (row == table.end()) return key;
  auto english = [&]() -> std::string {
    auto en = row->second.find("en");
    return en == row->second.end() ? std::string() : en->second;
  };
  if (!language) return english();
  auto text = row->second.find(*language);
  if (text == row->second.end() || text->second.empty()) return english();
  return text->second;
}

void convertLanguage(dbManager& store) {
  const auto& device = platform::currentDevice();
  std::string chosen = store.getUserLanguage().value_or(device.locale);
  if (config::settings().japan_version) {
    language = "ja";
    return;
  }
  const std::string& os = device.platformName;
  // Four locale codes are mapped to shorter ones; another code, such as fr_FR, passes through
  // unchanged, and i18n falls back to English for rows without such an entry.
  if (os == "Android" || os == "Mac OS X") {
    if (chosen == "ja_JP")
      chosen = "ja";
    else if (chosen == "zh_TW")
      chosen = "zh-Hant";
    else if (chosen == "zh_CN")
      chosen = "zh-Hans";
    else if (chosen == "in_ID")
      chosen = "id";
  } else if (os == "iPhone OS") {
    chosen = device.interfaceLanguage;
  }
  language = chosen;
}
