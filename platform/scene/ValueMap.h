#pragma once
// Named values of a few kinds: a flag, a number, a text, or an object the game owns. The scene
// manager's shared state and every scene's parameters are such maps.
#include <any>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

class Value {
 public:
  Value() = default;
  Value(bool b) : v_(b) {}
  template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) Value(N n) : v_(static_cast<double>(n)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  template <class T>
  Value(std::shared_ptr<T> object) : v_(std::any(std::move(object))) {}

  bool isFlag() const { return std::holds_alternative<bool>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isObject() const { return std::holds_alternative<std::any>(v_); }

  // A flag reads as itself; any other value reads as true, as "is it set" does.
  bool asFlag() const { return isFlag() ? std::get<bool>(v_) : true; }
  double asNumber(double fallback = 0) const { return isNumber() ? std::get<double>(v_) : fallback; }
  std::string asText(const std::string& fallback = "") const {
    return isText() ? std::get<std::string>(v_) : fallback;
  }
  // The object, when it was stored as exactly std::shared_ptr<T>; else nullptr.
  template <class T>
  std::shared_ptr<T> asObject() const {
    if (!isObject()) return nullptr;
    auto* p = std::any_cast<std::shared_ptr<T>>(&std::get<std::any>(v_));
    return p ? *p : nullptr;
  }

 private:
  std::variant<bool, double, std::string, std::any> v_ = false;
};

class ValueMap {
 public:
  ValueMap() = default;
  ValueMap(std::initializer_list<std::pair<const std::string, Value>> init) : values_(init) {}

  void set(const std::string& key, Value value) { values_[key] = std::move(value); }
  void clear(const std::string& key) { values_.erase(key); }
  void clearAll() { values_.clear(); }

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  // Present and not the flag false.
  bool isSet(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.asFlag();
  }
  const Value* find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  bool flag(const std::string& key) const { return isSet(key); }
  double number(const std::string& key, double fallback = 0) const {
    auto* v = find(key);
    return v ? v->asNumber(fallback) : fallback;
  }
  std::string text(const std::string& key, const std::string& fallback = "") const {
    auto* v = find(key);
    return v ? v->asText(fallback) : fallback;
  }
  template <class T>
  std::shared_ptr<T> object(const std::string& key) const {
    auto* v = find(key);
    return v ? v->asObject<T>() : nullptr;
  }

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

 private:
  std::map<std::string, Value> values_;
};

}  // namespace platform
