/*
 * Checks the translation table from two sides. The first three tests walk the table itself: its
 * columns, the placeholders of each text and a few fixed wordings. The last two start from the
 * users of the table, first the keys found in the game's sources or listed by hand, then the
 * loaded catalogue tables. The helpers extract placeholders and keys with regular expressions, so
 * the source scan needs the source tree on disk when the tests run.
 */
#include "i18n/translate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/global.h"
#include "datatables/catalog.h"
#include "datatables/itemtypes.h"

namespace {

// A row must have exactly these columns, so a new language has to be added here and to every row
// together.
const std::vector<std::string> kColumns = {"en", "ja", "zh-Hant", "zh-Hans"};

// Rows whose Chinese texts are still to come; every other row is complete.
const std::set<std::string> kUntranslatedInChinese = {
    "servepizza", "dailybonusreward", "day",         "tomorrow",
    "today",      "claimed",          "todayyouget", "comebacktomorrow"};

// Collects the placeholders in the order they appear, so comparing two results also compares their
// order. "%s 日目" gives {"%s"} and "%2d" stays "%2d"; a positional form such as "%1$s" is not
// matched.
std::vector<std::string> placeholders(const std::string& text) {
  std::vector<std::string> out;
  static const std::regex re("%[0-9]*[sdif]");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// Every literal key the game passes to i18n anywhere in its sources.
std::set<std::string> keysLookedUpInSources() {
  std::set<std::string> keys;
  // The directory comes from a macro set at build time, and src is expected beside it. If src is
  // missing, the iterator below throws and the calling test fails.
  const std::filesystem::path src = std::filesystem::path(BRINDOSA_TEST_SOURCE_DIR) / ".." / "src";
  // The closing parenthesis must follow the literal, so i18n("day") yields day, while i18n(key) or
  // i18n("a" + b) yields nothing. Such computed keys have to be listed by hand in the test that
  // uses this set. Escapes inside the literal are kept as written.
  static const std::regex call(R"re(\bi18n\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // The text needs a name of its own, because the regex iterators point into it for the whole
    // loop.
    const std::string s = text.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it)
      keys.insert((*it)[1].str());
  }
  return keys;
}

TEST(TranslationTable, EveryRowHasEveryColumnAndTheChineseGapsAreOnlyTheKnownOnes) {
  for (const auto& [key, row] : translate::table()) {
    SCOPED_TRACE(key);
    for (const auto& col : kColumns) {
      auto it = row.find(col);
      ASSERT_NE(it, row.end()) << "no column " << col;
      // rfind with position 0 is a prefix test, true for both zh-Hant and zh-Hans.
      const bool mayBeEmpty = col.rfind("zh", 0) == 0 && kUntranslatedInChinese.count(key);
      if (mayBeEmpty) {
        // A listed gap must really be empty, so once a Chinese text is filled in, its key has to
        // leave kUntranslatedInChinese, and both Chinese columns must be filled together.
        EXPECT_EQ(it->second, "") << col;
      } else {
        EXPECT_FALSE(it->second.empty()) << col;
      }
    }
    // All expected columns were found above, so an equal count rules out extra ones.
    EXPECT_EQ(row.size(), kColumns.size());
  }
}

TEST(TranslationTable, EveryTranslationKeepsThePlaceholdersOfItsEnglishText) {
  for (const auto& [key, row] : translate::table()) {
    const auto en = placeholders(row.at("en"));
    for (const auto& col : kColumns) {
      const std::string& text = row.at(col);
      // An empty text has no placeholders to compare; the test above decides where one is allowed.
      if (text.empty()) continue;
      EXPECT_EQ(placeholders(text), en) << key << " [" << col << "] " << text;
    }
  }
  // The callers fill exactly one value into these.
  for (const char* key : {"day", "fbearnmessage", "getncoins", "getnhints", "removeingredient"}) {
    // The match is exact: "%d" would fail too, although it also takes one value.
    EXPECT_EQ(placeholders(translate::table().at(key).at("en")), std::vector<std::string>{"%s"}) << key;
  }
}

TEST(TranslationTable, GivenTextsStandAsTheyAre) {
  struct Case {
    const char* key;
    const char* en;
    const char* ja;
  };
  const Case cases[] = {
      {"servepizza", "Serve your Friends the best Pizza", "ピザを食べよう"},
      {"dailybonusreward", "Daily Bonus Reward", "毎日のボーナス"},
      {"day", "Day %s", "%s 日目"},
      {"tomorrow", "Tomorrow", "明日"},
      {"today", "Today", "今日"},
      {"claimed", "Claimed", "取得済み"},
      {"todayyouget", "Today You Get", "今日の獲得"},
      {"comebacktomorrow", "Come Back Tomorrow", "また明日来てね"},
  };
  for (const auto& c : cases) {
    const auto& row = translate::table().at(c.key);
    EXPECT_EQ(row.at("en"), c.en);
    EXPECT_EQ(row.at("ja"), c.ja);
  }
}

TEST(TranslationTable, EveryKeyTheGameLooksUpHasAnEnglishText) {
  const auto& t = translate::table();
  std::set<std::string> wanted = keysLookedUpInSources();

  // Keys built from the catalogue: item names and descriptions, one pair per row.
  for (const char* type : {"cutlery", "plate", "glass", "mat", "salt", "pepper", "napkin", "background",
                           "wine", "spaghetti", "soup", "table"}) {
    // Twelve types with six rows and two texts each give 144 keys, from cutlery1_name to
    // table6_desc.
    for (int n = 1; n <= 6; ++n) {
      wanted.insert(std::string(type) + std::to_string(n) + "_name");
      wanted.insert(std::string(type) + std::to_string(n) + "_desc");
    }
  }
  // Type titles, effect texts, the shared opening-hours pair and the price tiers the packs use.
  for (const char* key : {"restaurant",
                          "eatingtable",
                          "cheftable",
                          "cutlery",
                          "plate",
                          "glass",
                          "mat",
                          "pepper",
                          "salt",
                          "napkin",
                          "operationtime",
                          "wine",
                          "pasta",
                          "soup",
                          "ingredient",
                          "pizza",
                          "coins",
                          "hints",
                          "express",
                          "timeeffect",
                          "pizzaeffect",
                          "tipseffect",
                          "satisfactioneffect",
                          "operationtime_name",
                          "operationtime_desc",
                          "inapp_tier1",
                          "inapp_tier2",
                          "inapp_tier3",
                          "inapp_tier4",
                          "inapp_tier5",
                          "inapp_tier10",
                          "inapp_tier13",
                          "inapp_tier20",
                          "inapp_tier50"}) {
    wanted.insert(key);
  }

  for (const auto& key : wanted) {
    auto it = t.find(key);
    // Ends the test at the first missing key, since the next line reads through the iterator.
    ASSERT_NE(it, t.end()) << "no row for \"" << key << "\"";
    EXPECT_FALSE(it->second.at("en").empty()) << key;
  }
}

// A key without a row shows as itself, so a catalogue text that still looks like a key is a row
// the table lacks.
bool looksLikeAKey(const std::string& text) {
  // "inapp_tier1" matches, "Day 1" does not because of its capital and space. A lowercase single
  // word such as "salt" counts as a key too, so catalogue texts need a capital, a space or another
  // character outside this set.
  static const std::regex key("^[a-z0-9_-]+$");
  return text.empty() || std::regex_match(text, key);
}

TEST(TranslationTable, EveryCatalogueTextAndKeyIsFound) {
  language.reset();  // the tables look their texts up in English on this first load
  const auto& t = translate::table();
  for (const char* type :
       {"ingredient", "pizza", "wine", "spaghetti", "soup", "glass", "plate", "cheftable", "cutlery", "salt",
        "pepper", "mat", "napkin", "background", "operationtime", "coin", "hint", "express"}) {
    SCOPED_TRACE(type);
    const CatalogTable* table = datatables::byType(type);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(looksLikeAKey(table->name)) << table->name;
    if (table->effectDesc) {
      EXPECT_FALSE(looksLikeAKey(*table->effectDesc)) << *table->effectDesc;
    }
    for (const auto& row : table->list) {
      SCOPED_TRACE(row->itemId);
      // The type is tested before the price, so ingredient and pizza rows are checked by their own
      // key even if they carry a price.
      if (table->type == "ingredient") {
        EXPECT_TRUE(t.count(row->name)) << row->name;  // the short name is the key
      } else if (table->type == "pizza") {
        EXPECT_TRUE(t.count(row->imgName)) << row->imgName;
      } else if (!row->displayPrice.empty()) {
        // Priced rows hold table keys in their price fields, so these are looked up rather than
        // tested for looking like text.
        EXPECT_TRUE(t.count(row->displayPrice)) << row->displayPrice;
        if (row->displayOriPrice) {
          EXPECT_TRUE(t.count(*row->displayOriPrice)) << *row->displayOriPrice;
        }
      } else {
        // The remaining rows hold texts already looked up, where a missing translation would leave
        // the key itself, such as "wine1_name".
        EXPECT_FALSE(looksLikeAKey(row->name)) << row->name;
        EXPECT_FALSE(looksLikeAKey(row->desc)) << row->desc;
      }
    }
  }
  for (const auto& entry : datatables::itemtypes()) EXPECT_FALSE(looksLikeAKey(entry.name)) << entry.id;
}

}  // namespace
