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
//
// Besides required and optional members a list may name members that fall
// back to a value when absent (defaulted), arrays whose length is refused
// before their elements are read (bounded), and arrays that are left out
// when empty (list).
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json/date.h"
#include "core/json/reader.h"
#include "core/json/writer.h"
#include "core/scene/value_codec.h"

namespace lab {

// R is the record or the record made const: one list serves reading and writing.
template <typename R, typename Record>
concept SameRecord = std::same_as<std::remove_const_t<R>, Record>;

// Refuses an array member longer than `cap` before any element is read, so
// that a huge array costs nothing ("more than 1024 points" for key
// "points" and cap 1024). Answers whether the member may be read.
inline bool within_length(ObjectReader& r, std::string_view key, std::size_t cap) {
  const Json* m = r.find(key);
  if (!m || !m->is_array() || m->size() <= cap) return true;
  r.decoder().fail(member_path(r.path(), key), "more than " + std::to_string(cap) + " " + std::string(key));
  return false;
}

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
  // Absent: `fallback`. Always written.
  template <typename T>
  void defaulted(std::string_view key, T& out, const T& fallback) {
    r_.defaulted(key, out, fallback);
  }
  // As defaulted, and read from `former`, the key older documents used,
  // when `key` is absent.
  template <typename T>
  void defaulted(std::string_view key, std::string_view former, T& out, const T& fallback) {
    r_.defaulted(r_.find(key) ? key : former, out, fallback);
  }
  // Required, and refused above `cap` elements before any is read.
  template <typename T>
  void bounded(std::string_view key, std::vector<T>& out, std::size_t cap) {
    if (within_length(r_, key, cap)) r_.required(key, out);
  }
  // Absent: empty. Written only when it has elements.
  template <typename T>
  void list(std::string_view key, std::vector<T>& out) {
    r_.defaulted(key, out, {});
  }
  // As list, and `check(decoder, path, items)` refuses what the elements
  // allow one by one but not together (a count).
  template <typename T, typename Check>
  void list(std::string_view key, std::vector<T>& out, Check check) {
    list(key, out);
    check(r_.decoder(), member_path(r_.path(), key), out);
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
  template <typename T>
  void defaulted(std::string_view key, const T& value, const T&) {
    write(key, value);
  }
  template <typename T>
  void defaulted(std::string_view key, std::string_view, const T& value, const T&) {
    write(key, value);
  }
  template <typename T>
  void bounded(std::string_view key, const std::vector<T>& items, std::size_t) {
    write(key, items);
  }
  template <typename T, typename... Check>
  void list(std::string_view key, const std::vector<T>& items, Check...) {
    if (!items.empty()) write(key, items);
  }

  std::string str() { return o_.str(); }

 private:
  void write(std::string_view key, const std::string& v) { o_.text(key, v); }
  void write(std::string_view key, Date v) { o_.text(key, format_date(v)); }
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
  template <typename T>
  void write(std::string_view key, const std::vector<T>& items) {
    o_.raw(key, json_array(items, [](const T& item) { return element(item); }));
  }
  static std::string element(const std::string& text) { return json_string(text); }
  template <typename T>
  static std::string element(const T& item) {
    return encode_value(item);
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
