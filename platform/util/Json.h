#pragma once
// JSON for the game, on nlohmann::json. Neither call throws: a text that is no JSON decodes to
// "no value", and text that is not valid UTF-8 is encoded with replacement characters.
//
// Decoding refuses text nested deeper than kMaxDepth arrays and objects: encoding, copying and
// comparing a value recurse once per level, so a hostile answer or a damaged file nested a
// hundred thousand levels deep would otherwise overflow the stack long after it was read.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

using Value = nlohmann::json;

// Far beyond anything the game writes or reads (its deepest document nests four levels).
constexpr int kMaxDepth = 64;

// The decoded value, or nothing when the text is empty, no JSON, or nested deeper than maxDepth.
std::optional<Value> decode(std::string_view text, int maxDepth = kMaxDepth) noexcept;
// Whether no array or object in the text is nested deeper than maxDepth (strings are skipped).
// Says nothing about whether the text is JSON.
bool depthWithin(std::string_view text, int maxDepth = kMaxDepth) noexcept;
// Compact text of the value.
std::string encode(const Value& value) noexcept;

// A member as text: itself when it is a string, else nothing (numbers, objects and the rest are
// not turned into text).
std::optional<std::string> stringMember(const Value& object, const char* key);

}  // namespace platform::json
