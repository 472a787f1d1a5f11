#pragma once
// Checked reading of parsed JSON into typed values. Every read names the
// path of its key; the first failure is kept and later reads do nothing, so
// a decoder reads all its members and asks once at the end whether it failed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/date.h"
#include "core/json/parse.h"

namespace lab {

class Decoder {
 public:
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& path, std::string_view what);

 private:
  std::string error_;
};

std::string member_path(const std::string& parent, std::string_view key);
std::string index_path(const std::string& parent, std::size_t index);

// Primitive decoders; records add their own overloads of decode_value.
void decode_value(Decoder& d, const Json& j, const std::string& path, float& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, double& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, int& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, bool& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, std::string& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, Date& out);

// Enumerations map texts to cases through a specialisation of EnumTexts
// holding `static constexpr std::pair<E, std::string_view> cases[]`.
template <typename E>
struct EnumTexts;

template <typename E>
concept TextEnum = requires { EnumTexts<E>::cases; };

template <TextEnum E>
std::string_view enum_text(E value) {
  for (const auto& c : EnumTexts<E>::cases) {
    if (c.first == value) return c.second;
  }
  return {};
}

template <TextEnum E>
std::optional<E> enum_from_text(std::string_view text) {
  for (const auto& c : EnumTexts<E>::cases) {
    if (c.second == text) return c.first;
  }
  return std::nullopt;
}

void fail_unknown_case(Decoder& d, const std::string& path, std::string_view text,
                       const std::vector<std::string_view>& expected);

template <TextEnum E>
void decode_value(Decoder& d, const Json& j, const std::string& path, E& out) {
  std::string text;
  decode_value(d, j, path, text);
  if (d.failed()) return;
  if (auto e = enum_from_text<E>(text)) {
    out = *e;
    return;
  }
  std::vector<std::string_view> names;
  for (const auto& c : EnumTexts<E>::cases) names.push_back(c.second);
  fail_unknown_case(d, path, text, names);
}

template <typename T>
void decode_value(Decoder& d, const Json& j, const std::string& path, std::vector<T>& out) {
  if (d.failed()) return;
  if (!j.is_array()) return d.fail(path, "expected an array");
  out.clear();
  out.resize(j.size());
  for (std::size_t i = 0; i < j.size() && !d.failed(); ++i) decode_value(d, j[i], index_path(path, i), out[i]);
}

// Reads the members of one JSON object.
class ObjectReader {
 public:
  ObjectReader(Decoder& d, const Json& j, std::string path);

  bool failed() const { return d_.failed(); }
  const std::string& path() const { return path_; }
  Decoder& decoder() { return d_; }

  // The member, or null when it is absent.
  const Json* find(std::string_view key) const;

  template <typename T>
  void required(std::string_view key, T& out) {
    if (d_.failed()) return;
    const Json* m = find(key);
    if (!m) return d_.fail(member_path(path_, key), "missing required member");
    decode_value(d_, *m, member_path(path_, key), out);
  }

  template <typename T>
  void optional(std::string_view key, std::optional<T>& out) {
    if (d_.failed()) return;
    const Json* m = find(key);
    if (!m) {
      out.reset();
      return;
    }
    T value{};
    decode_value(d_, *m, member_path(path_, key), value);
    if (!d_.failed()) out = std::move(value);
  }

  // An optional member that falls back to a default when absent.
  template <typename T>
  void defaulted(std::string_view key, T& out, const T& fallback) {
    if (d_.failed()) return;
    const Json* m = find(key);
    if (!m) {
      out = fallback;
      return;
    }
    decode_value(d_, *m, member_path(path_, key), out);
  }

 private:
  Decoder& d_;
  const Json* j_;
  std::string path_;
};

// An enumeration with parameters: an object of exactly one member whose key
// is the case. Returns the key and its value, or fails.
bool read_one_key(Decoder& d, const Json& j, const std::string& path, std::string& key, const Json*& value);

}  // namespace lab
