/*
 * Builds JSON text by appending to strings, along two routes. JsonObject gathers members whose
 * values are already encoded and puts them in order when str() is called, while write_json walks a
 * parsed value recursively. Both quote strings and keys through append_json_string, so escaping is
 * the same on either route.
 */
#include "core/json/writer.h"

#include <algorithm>

#include "core/json/number_format.h"

namespace lab {

void append_json_string(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  out.push_back('"');
  // The unsigned type matters: as a negative char, a UTF-8 byte of 0x80 or more would pass the
  // control test below. Such bytes are copied unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (c < 0x20) {
          out.append("\\u00");
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

std::string json_string(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

// The typed setters end here. The key is stored unescaped and escaped in str(); encoded is not
// checked, so it must be one complete JSON value.
JsonObject& JsonObject::raw(std::string_view key, std::string encoded) {
  members_.emplace_back(std::string(key), std::move(encoded));
  return *this;
}
JsonObject& JsonObject::f32(std::string_view key, float v) { return raw(key, format_f32(v)); }
JsonObject& JsonObject::f64(std::string_view key, double v) { return raw(key, format_f64(v)); }
JsonObject& JsonObject::integer(std::string_view key, std::int64_t v) {
  std::string s;
  append_int(s, v);
  return raw(key, std::move(s));
}
JsonObject& JsonObject::boolean(std::string_view key, bool v) { return raw(key, std::string(v ? "true" : "false")); }
JsonObject& JsonObject::text(std::string_view key, std::string_view v) { return raw(key, json_string(v)); }

std::string JsonObject::str() {
  // Sorts the stored members in place, so a second call gives the same text. Members with equal
  // keys are all written, in the order they were added.
  std::stable_sort(members_.begin(), members_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Two braces, plus four per member for the key's quotes, the colon and a comma. One member a
  // with value 1 reserves 8 for the 7 characters of {"a":1}. Escapes can need more, and the string
  // then grows.
  std::size_t size = 2;
  for (const auto& m : members_) size += m.first.size() + m.second.size() + 4;
  std::string out;
  out.reserve(size);
  out.push_back('{');
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (i) out.push_back(',');
    append_json_string(out, members_[i].first);
    out.push_back(':');
    out += members_[i].second;
  }
  out.push_back('}');
  return out;
}

std::string pair_f32(float x, float y) {
  std::string out = "[";
  append_f32(out, x);
  out.push_back(',');
  append_f32(out, y);
  out.push_back(']');
  return out;
}

std::string pair_f64(double x, double y) {
  std::string out = "[";
  append_f64(out, x);
  out.push_back(',');
  append_f64(out, y);
  out.push_back(']');
  return out;
}

namespace {

// Recurses once per nesting level, so stack use follows the depth of the value.
void write_value(std::string& out, const Json& v) {
  switch (v.type()) {
    case Json::value_t::object: {
      // nlohmann keeps object members in a std::map: already in byte order.
      out.push_back('{');
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out.push_back(',');
        first = false;
        append_json_string(out, it.key());
        out.push_back(':');
        write_value(out, it.value());
      }
      out.push_back('}');
      break;
    }
    case Json::value_t::array: {
      out.push_back('[');
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out.push_back(',');
        write_value(out, v[i]);
      }
      out.push_back(']');
      break;
    }
    case Json::value_t::string: append_json_string(out, *v.get_ptr<const std::string*>()); break;
    case Json::value_t::boolean: out.append(*v.get_ptr<const bool*>() ? "true" : "false"); break;
    case Json::value_t::number_integer: append_int(out, *v.get_ptr<const std::int64_t*>()); break;
    case Json::value_t::number_unsigned: {
      // Kept apart from the signed case because 9223372036854775808 and above do not fit
      // std::int64_t.
      out += std::to_string(*v.get_ptr<const std::uint64_t*>());
      break;
    }
    case Json::value_t::number_float: append_f64(out, *v.get_ptr<const double*>()); break;
    // Takes null, and also the binary and discarded types, which have no JSON text of their own.
    default: out.append("null"); break;
  }
}

}  // namespace

std::string write_json(const Json& value) {
  std::string out;
  write_value(out, value);
  return out;
}

}  // namespace lab
