#pragma once
// The game's named globals. (More of config.global lives here as it is built.)
#include <optional>
#include <string>

// The language code i18n reads; absent until convertLanguage runs.
extern std::optional<std::string> language;
