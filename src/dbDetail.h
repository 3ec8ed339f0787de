#pragma once
// What the two halves of the store share: the save file's life (dbFile.cpp) and the queries
// (dbManager.cpp). Only those two include it.
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "dbManager.h"
#include "platform/core/Log.h"

namespace dbDetail {

using json = nlohmann::json;

inline void logLine(const std::string& text) {
  platform::logMessage(platform::LogCategory::Save, "[dbManager] %s", text.c_str());
}

inline std::string dumpJson(const json& j) {
  // Names from the social network may hold broken UTF-8; replacing it keeps the save going.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

inline std::string columnText(sqlite3_stmt* st, int col) {
  const unsigned char* t = sqlite3_column_text(st, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, col)))
           : std::string();
}

// The starting items, in the order a new file inserts them.
inline const char* const kStartItems[][2] = {
    {"wine_1", "wine"},
    {"spaghetti_1", "spaghetti"},
    {"plate_1", "plate"},
    {"cutlery_1", "cutlery"},
    {"glass_1", "glass"},
    {"mat_1", "mat"},
    {"salt_1", "salt"},
    {"pepper_1", "pepper"},
    {"napkin_1", "napkin"},
    {"background_1", "background"},
    {"ingredient_1", "ingredient"},
    {"ingredient_15", "ingredient"},
    {"cheftable_1", "cheftable"},
    {"pizza_1", "pizza"},
    {"pizza_2", "pizza"},
};

}  // namespace dbDetail

// One bound parameter: nothing, a whole number, a real number or a text.
struct dbManager::Value {
  std::variant<std::monostate, long long, double, std::string> v;
  Value(int x) : v(static_cast<long long>(x)) {}
  Value(long long x) : v(x) {}
  Value(double x) : v(x) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
};
