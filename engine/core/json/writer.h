#pragma once
// The engine's JSON writer: compact, object keys in byte order at every
// level, numbers from their declared type (see number_format.h), optional
// members left out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/parse.h"

namespace lab {

void append_json_string(std::string& out, std::string_view text);
std::string json_string(std::string_view text);

// Collects members in any order and writes them sorted by key.
class JsonObject {
 public:
  JsonObject& raw(std::string_view key, std::string encoded);
  JsonObject& f32(std::string_view key, float v);
  JsonObject& f64(std::string_view key, double v);
  JsonObject& integer(std::string_view key, std::int64_t v);
  JsonObject& boolean(std::string_view key, bool v);
  JsonObject& text(std::string_view key, std::string_view v);

  // Optional members: written only when they hold a value. Templates, so
  // that plain values never convert into an optional by accident.
  template <typename T>
  JsonObject& f32(std::string_view key, const std::optional<T>& v) {
    return v ? f32(key, static_cast<float>(*v)) : *this;
  }
  template <typename T>
  JsonObject& f64(std::string_view key, const std::optional<T>& v) {
    return v ? f64(key, static_cast<double>(*v)) : *this;
  }
  template <typename T>
  JsonObject& integer(std::string_view key, const std::optional<T>& v) {
    return v ? integer(key, static_cast<std::int64_t>(*v)) : *this;
  }
  template <typename T>
  JsonObject& boolean(std::string_view key, const std::optional<T>& v) {
    return v ? boolean(key, static_cast<bool>(*v)) : *this;
  }
  template <typename T>
  JsonObject& text(std::string_view key, const std::optional<T>& v) {
    return v ? text(key, std::string_view(*v)) : *this;
  }
  // `encoded` is already JSON text.
  template <typename T>
  JsonObject& raw(std::string_view key, const std::optional<T>& encoded) {
    return encoded ? raw(key, std::string(*encoded)) : *this;
  }

  // The object with its members sorted by key.
  std::string str();

 private:
  std::vector<std::pair<std::string, std::string>> members_;
};

// A pair of 32-bit or 64-bit values as the array [x,y].
std::string pair_f32(float x, float y);
std::string pair_f64(double x, double y);

// Writes each element with `write` and joins them as a JSON array.
template <typename T, typename F>
std::string json_array(const std::vector<T>& items, F&& write) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out.push_back(',');
    out += write(items[i]);
  }
  out.push_back(']');
  return out;
}

// Writes a parsed value under the same rules; numbers that came in as
// floating point are written with 64-bit shortest digits.
std::string write_json(const Json& value);

}  // namespace lab
