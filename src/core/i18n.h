#pragma once
// The text lookup every shown text goes through, and the choice of the current language.
#include <string>

class dbManager;

// The current language's text of `key`; the English text when that is missing or empty; the key
// itself when the translation table has no row for it. Never fails.
std::string i18n(const std::string& key);

// Sets the global `language` once at start-up from the stored choice, the device and the edition.
void convertLanguage(dbManager& store);
