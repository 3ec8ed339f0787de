#include "platform/util/Json.h"

namespace platform::json {

std::optional<Value> decode(std::string_view text) noexcept {
  try {
    Value v = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

std::string encode(const Value& value) noexcept {
  try {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
  } catch (...) {
    return "null";
  }
}

}  // namespace platform::json
