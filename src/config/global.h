#pragma once
// The game's named globals. (More of config.global lives here as it is built.)
#include <optional>
#include <string>

// The language code i18n reads; absent until convertLanguage runs.
extern std::optional<std::string> language;

// The tablet edition flag, set by the display content configuration before anything else.
extern bool isHD;

// The store edition of this run: "standard", "japan", "kindle", "samsung" or "tablet".
// Starts as the build's edition; tests may switch it with setEdition and then reload the config.
const std::string& editionName();
void setEdition(const std::string& edition);
