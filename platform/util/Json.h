#pragma once
// JSON for the game, on nlohmann::json. Neither call throws: a text that is no JSON decodes to
// "no value", and text that is not valid UTF-8 is encoded with replacement characters.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

using Value = nlohmann::json;

// The decoded value, or nothing when the text is empty or no JSON.
std::optional<Value> decode(std::string_view text) noexcept;
// Compact text of the value.
std::string encode(const Value& value) noexcept;

}  // namespace platform::json
