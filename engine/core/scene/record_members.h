#pragma once
// One list of a record's members for both directions of its codec. A record
// names each member once, with its key and whether it may be absent, in an
// overload of walk_members(walker, record); the reader and the writer below
// walk that list, so a member cannot be read without being written or the
// other way round.
//
//   template <typename W, typename R>
//     requires SameRecord<R, Ruler>
//   void walk_members(W& w, R& r) { w.required("id", r.id); w.optional("label", r.label); }
//
//   decode: read_members(d, j, path, ruler)      encode: write_members(ruler)
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/json/reader.h"
#include "core/json/writer.h"
#include "core/scene/value_codec.h"

namespace lab {

// R is the record or the record made const: one list serves reading and writing.
template <typename R, typename Record>
concept SameRecord = std::same_as<std::remove_const_t<R>, Record>;

class MemberReader {
 public:
  MemberReader(Decoder& d, const Json& j, const std::string& path) : r_(d, j, path) {}

  template <typename T>
  void required(std::string_view key, T& out) {
    r_.required(key, out);
  }
  template <typename T>
  void optional(std::string_view key, std::optional<T>& out) {
    r_.optional(key, out);
  }

 private:
  ObjectReader r_;
};

class MemberWriter {
 public:
  template <typename T>
  void required(std::string_view key, const T& value) {
    write(key, value);
  }
  template <typename T>
  void optional(std::string_view key, const std::optional<T>& value) {
    if (value) write(key, *value);
  }

  std::string str() { return o_.str(); }

 private:
  void write(std::string_view key, const std::string& v) { o_.text(key, v); }
  void write(std::string_view key, float v) { o_.f32(key, v); }
  void write(std::string_view key, double v) { o_.f64(key, v); }
  void write(std::string_view key, int v) { o_.integer(key, v); }
  void write(std::string_view key, bool v) { o_.boolean(key, v); }
  template <TextEnum E>
  void write(std::string_view key, E e) {
    o_.text(key, enum_text(e));
  }
  // Value types (Vector2, Color, Transform) write themselves.
  template <typename T>
    requires(!TextEnum<T>)
  void write(std::string_view key, const T& v) {
    o_.raw(key, encode_value(v));
  }

  JsonObject o_;
};

template <typename R>
void read_members(Decoder& d, const Json& j, const std::string& path, R& out) {
  MemberReader reader(d, j, path);
  walk_members(reader, out);
}

template <typename R>
std::string write_members(const R& record) {
  MemberWriter writer;
  walk_members(writer, record);
  return writer.str();
}

}  // namespace lab
