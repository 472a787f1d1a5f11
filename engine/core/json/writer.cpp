#include "core/json/writer.h"

#include <algorithm>

#include "core/json/number_format.h"

namespace lab {

namespace {

std::uint64_t key_prefix(std::string_view key) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return prefix;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  out.push_back('"');
  // Runs of characters that need no escape are copied whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        out.append("\\u00");
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
    }
  }
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

std::string json_string(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

void JsonObject::begin(std::string_view key) {
  members_.push_back({key_prefix(key), std::uint32_t(buffer_.size()), std::uint32_t(key.size()), 0});
  buffer_.append(key);
}

void JsonObject::end() {
  Member& m = members_.back();
  m.valueLength = std::uint32_t(buffer_.size() - m.key - m.keyLength);
}

JsonObject& JsonObject::raw(std::string_view key, std::string_view encoded) {
  begin(key);
  buffer_.append(encoded);
  end();
  return *this;
}
JsonObject& JsonObject::f32(std::string_view key, float v) {
  begin(key);
  append_f32(buffer_, v);
  end();
  return *this;
}
JsonObject& JsonObject::f64(std::string_view key, double v) {
  begin(key);
  append_f64(buffer_, v);
  end();
  return *this;
}
JsonObject& JsonObject::integer(std::string_view key, std::int64_t v) {
  begin(key);
  append_int(buffer_, v);
  end();
  return *this;
}
JsonObject& JsonObject::boolean(std::string_view key, bool v) { return raw(key, v ? "true" : "false"); }
JsonObject& JsonObject::text(std::string_view key, std::string_view v) {
  begin(key);
  append_json_string(buffer_, v);
  end();
  return *this;
}

std::string JsonObject::str() const {
  // Positions sorted by key; members of the same key keep their order.
  std::vector<std::uint32_t> order(members_.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Member &x = members_[a], &y = members_[b];
    if (x.prefix != y.prefix) return x.prefix < y.prefix;
    const int c = key_of(x).compare(key_of(y));
    return c != 0 ? c < 0 : a < b;
  });
  std::string out;
  out.reserve(buffer_.size() + 4 * members_.size() + 2);
  out.push_back('{');
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i) out.push_back(',');
    const Member& m = members_[order[i]];
    append_json_string(out, key_of(m));
    out.push_back(':');
    out.append(buffer_, m.key + m.keyLength, m.valueLength);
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
      out += std::to_string(*v.get_ptr<const std::uint64_t*>());
      break;
    }
    case Json::value_t::number_float: append_f64(out, *v.get_ptr<const double*>()); break;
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
