/*
 * Checks text lookup and the choice of language through the global `language`. The first test sets
 * that global by hand and compares what i18n() returns. The second sets up a device profile, an
 * edition and a saved choice, then lets convertLanguage() fill it in. Both leave it empty when
 * they finish.
 */
#include "core/i18n.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/global.h"
#include "config/settings.h"
#include "dbManager.h"
#include "platform/system/DeviceProfile.h"

namespace fs = std::filesystem;

TEST(I18n, LooksUpTheCurrentLanguageAndFallsBackToEnglish) {
  language.reset();
  EXPECT_EQ(i18n("today"), "Today");  // before a language is chosen
  struct Case {
    const char* lang;
    const char* key;
    const char* text;
  } cases[] = {
      {"ja", "today", "今日"},
      {"ja", "day", "%s 日目"},
      {"zh-Hans", "today", "Today"},   // the column holds ""
      {"id", "tomorrow", "Tomorrow"},  // no such column
      {"en_US", "claimed", "Claimed"},
      {"ja", "no-such-key-at-all", "no-such-key-at-all"},  // no row: the key itself
      {"zh-Hant", "Some plain words", "Some plain words"},
  };
  for (const Case& c : cases) {
    language = c.lang;
    EXPECT_EQ(i18n(c.key), c.text) << c.lang << " " << c.key;
  }
  language.reset();
}

TEST(I18n, ConvertLanguageFollowsPlatformStoredChoiceAndEdition) {
  const fs::path dir = fs::temp_directory_path() / ("brindosa-i18n-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const platform::DeviceProfile original = platform::currentDevice();
  // The rows show which source wins: Android zh_TW alone gives zh-Hant, a stored ja beats it, and
  // on iPhone OS the same stored ja loses to the interface language en. The japan edition gives ja
  // even over a stored zh-Hans.
  struct Case {
    const char* platform;
    const char* locale;
    const char* interfaceLanguage;
    const char* stored;  // nullptr: no stored choice
    const char* edition;
    const char* expected;
  } cases[] = {
      {"Android", "zh_TW", "en", nullptr, "standard", "zh-Hant"},
      {"Android", "zh_CN", "en", nullptr, "standard", "zh-Hans"},
      {"Android", "ja_JP", "en", nullptr, "standard", "ja"},
      {"Android", "in_ID", "en", nullptr, "standard", "id"},
      {"Android", "fr_FR", "en", nullptr, "standard", "fr_FR"},
      {"Android", "zh_TW", "en", "ja", "standard", "ja"},
      {"Mac OS X", "ja_JP", "en", nullptr, "standard", "ja"},
      {"iPhone OS", "ja_JP", "en", "ja", "standard", "en"},
      {"iPhone OS", "en_US", "zh-Hans", nullptr, "standard", "zh-Hans"},
      {"Win", "ja_JP", "en", nullptr, "standard", "ja_JP"},
      {"Android", "en_US", "en", "zh-Hans", "japan", "ja"},
      {"iPhone OS", "en_US", "en", nullptr, "japan", "ja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.locale + " " + c.edition);
    // A choice saved by the row before would otherwise still be there for a row with no stored
    // choice.
    fs::remove_all(dir);
    platform::DeviceProfile dev = original;
    dev.platformName = c.platform;
    dev.locale = c.locale;
    dev.interfaceLanguage = c.interfaceLanguage;
    platform::setCurrentDevice(dev);
    setEdition(c.edition);
    config::reloadSettings();
    dbManager store(dir);
    if (c.stored) store.setUserLanguage(c.stored);
    // Emptied so that the assertion below proves this call chose a language, not the previous
    // row's.
    language.reset();
    convertLanguage(store);
    ASSERT_TRUE(language);
    EXPECT_EQ(*language, c.expected);
  }
  platform::setCurrentDevice(original);
  setEdition("standard");
  config::reloadSettings();
  language.reset();
  fs::remove_all(dir);
}
