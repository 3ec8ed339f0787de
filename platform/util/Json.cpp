/*
 * Reading happens in two passes: the raw text is scanned for nesting first, and the parser sees it
 * only when the depth is acceptable. Parse errors and exceptions both become a missing value, so
 * callers have one failure to handle.
 */
#include "platform/util/Json.h"

namespace platform::json {

bool depthWithin(std::string_view text, int maxDepth) noexcept {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character, whatever it is
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Closers at depth 0 are ignored, so stray ones cannot buy extra levels: with maxDepth 1,
      // "]][[" is still refused at its second opener.
      --depth;
    }
  }
  return true;
}

std::optional<Value> decode(std::string_view text, int maxDepth) noexcept {
  if (!depthWithin(text, maxDepth)) return std::nullopt;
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

std::optional<std::string> stringMember(const Value& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace platform::json
