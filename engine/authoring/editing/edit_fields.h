#pragma once
// Reading the records of edit requests: keys in camelCase or snake_case
// (converted before they are looked up), numbers checked as the document
// checks them (finite, within their type), each failure naming its field.
#include <string>

#include "authoring/editing/edit_request.h"
#include "core/json/key_case.h"
#include "core/json/reader.h"
#include "core/scene/record_codecs.h"

namespace lab {

void decode_value(Decoder& d, const Json& j, const std::string& path, PointArg& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, Coordinate& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, PairOrNumber& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, AnyJson& out);
// A specification's point: two finite numbers within the coordinate cap.
void decode_value(Decoder& d, const Json& j, const std::string& path, Point& out);

// The visitor that edit_members() walks to read one record.
class EditFields {
 public:
  EditFields(Decoder& d, const Json& j, const std::string& path)
      : object_(with_camel_keys(j)), reader_(d, j.is_object() ? object_ : j, path) {}
  EditFields(const EditFields&) = delete;
  EditFields& operator=(const EditFields&) = delete;

  template <typename T>
  void required(std::string_view key, T& out) {
    reader_.required(key, out);
  }
  template <typename T>
  void optional(std::string_view key, std::optional<T>& out) {
    reader_.optional(key, out);
  }

 private:
  Json object_;
  ObjectReader reader_;
};

template <typename R>
concept EditRecord = requires(R& record, EditFields& fields) { edit_members(record, fields); };

template <EditRecord R>
void decode_value(Decoder& d, const Json& j, const std::string& path, R& out) {
  EditFields fields(d, j, path);
  edit_members(out, fields);
}

// A record of an edit call from its JSON text; the decoder's message on failure.
template <EditRecord R>
Result<R> decode_edit_record(const Json& j) {
  Decoder d;
  R record{};
  decode_value(d, j, "", record);
  if (d.failed()) return Error{d.error()};
  return record;
}

}  // namespace lab

namespace lab {

// The request read as `Edit` and then as `BuildEdits`.
Result<EditRequest> decode_edit_request(std::string_view text);

}  // namespace lab
