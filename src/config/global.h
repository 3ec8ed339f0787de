#pragma once
// config.global: the process-wide globals of the game, set once during start-up before the first
// scene: the edition flags, fonts, audio channels, colours and the small `settings` map.
#include <array>
#include <optional>
#include <string>

#include "platform/audio/Audio.h"

// The language code i18n reads; absent until convertLanguage runs.
extern std::optional<std::string> language;

// Edition flags. All false in the standard build. `isHD` is set by the display content
// configuration (config::contentFor) before anything else; the others by loadGlobal().
extern bool isHD;       // tablet edition: its own content size, layouts and product ids
extern bool isKindle;   // Kindle store edition: platform key "Kindle", ads removed at every start
extern bool isSamsung;  // Samsung store edition: platform key "Samsung"
extern bool isDemo;     // the day clock does not run; the main menu shows the debug cash button
extern bool isDebug;    // logEvent sends nothing; debug cash button; verbose remote switch

// The store edition of this run: "standard", "japan", "kindle", "samsung" or "tablet".
// Starts as the build's edition (BRINDOSA_EDITION); tests may switch it with setEdition and
// then run the configuration again (contentFor, loadGlobal, reloadSettings).
const std::string& editionName();
void setEdition(const std::string& edition);

// Fonts, by the names the display layer maps to the game's two faces.
extern const std::string hoboFont;    // the "Franchise" face: nearly every text of the game
extern const std::string impactFont;  // the "Impact" face: discount badges of the real-money store

// The button sound every menu and dialog button plays on SOUND_CHANNEL, loaded once.
inline constexpr const char* BUTTON_SOUND_PATH = "media/audio/button-pause.mp3";
extern platform::Sound button_sound;

// Sends a named analytics event (fire and forget), unless isDebug is set.
void logEvent(const std::string& name);

// Audio channels.
inline constexpr int BGM_CHANNEL = 10;    // music
inline constexpr int SOUND_CHANNEL = 20;  // every sound effect

// Colours, red, green, blue from 0 to 255.
using RgbColour = std::array<int, 3>;
inline constexpr RgbColour COLOR_LIGHT_CHOCO{248, 221, 178};
inline constexpr RgbColour COLOR_DARK_CHOCO{84, 31, 17};

// The global settings map, read by the house ads.
struct GlobalSettings {
  std::string adServerUrl;    // "ad.orvik.server_url": the house-ad list, path "/ad.json"
  int adIntervalTime = 7500;  // "ad.orvik.interval_time", ms
  std::string platform;       // "iphone" or "android"
  std::string language;       // "ja" when the interface language is "ja", else "en"
};
extern GlobalSettings settings;

// "android" or "iphone" from the platform name, falling back to the model for the desktop
// simulators; shared by `settings.platform` and config::settings().platform.
std::string settingsPlatformFor(const std::string& platformName, const std::string& model);

// Runs the configuration steps of start-up in order: edition flags, config.keys (which reads the
// flags and isHD), the button sound, the analytics start with the platform's key, and the
// settings map. Fonts, channels and colours are constants. Safe to run again.
void loadGlobal();
