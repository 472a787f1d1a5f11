/*
 * Reads the special field types of edit requests and the request as a whole. The overloads build
 * on each other: the pair and specification points go through PointArg, and a lone number through
 * Coordinate. They share one Decoder, whose failed state stops them from filling in a result.
 */
#include "authoring/editing/edit_fields.h"

#include <cmath>

#include "core/support/limits.h"

namespace lab {

namespace {

// NaN fails this comparison, so it is reported as out of range too.
bool within_cap(Decoder& d, double v, const std::string& path) {
  if (std::fabs(v) <= limits::kMaxSceneCoordinate) return true;
  d.fail(path, "out of range for a scene coordinate");
  return false;
}

}  // namespace

void decode_value(Decoder& d, const Json& j, const std::string& path, PointArg& out) {
  out = PointArg{};
  // A wrong shape such as [1] is no decoder failure: `valid` stays false and the edit gives its
  // own refusal.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return;
  float x = 0, y = 0;
  decode_value(d, j[0], index_path(path, 0), x);
  decode_value(d, j[1], index_path(path, 1), y);
  if (d.failed() || !within_cap(d, x, index_path(path, 0)) || !within_cap(d, y, index_path(path, 1))) return;
  out = PointArg{x, y, true};
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Coordinate& out) {
  decode_value(d, j, path, out.value);
  if (!d.failed()) within_cap(d, out.value, path);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, PairOrNumber& out) {
  out = PairOrNumber{};
  if (!j.is_number()) return decode_value(d, j, path, out.pair);
  Coordinate c;
  decode_value(d, j, path, c);
  if (!d.failed()) out.number = c.value;
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Point& out) {
  PointArg p;
  decode_value(d, j, path, p);
  if (d.failed()) return;
  // Here, unlike in PointArg, a wrong shape is a failure.
  if (!p.valid) return d.fail(path, "expected [x, y]");
  out = Point{p.x, p.y};
}

void decode_value(Decoder& d, const Json& j, const std::string&, AnyJson& out) {
  if (!d.failed()) out.value = j;
}

}  // namespace lab

namespace lab {

// Both records are read from the same parsed JSON; the first failure is returned.
Result<EditRequest> decode_edit_request(std::string_view text) {
  Result<Json> j = parse_json(text);
  if (!j) return Error{j.error()};
  Result<Edit> edit = decode_edit_record<Edit>(*j);
  if (!edit) return Error{edit.error()};
  Result<BuildEdits> build = decode_edit_record<BuildEdits>(*j);
  if (!build) return Error{build.error()};
  return EditRequest{std::move(*edit), std::move(*build)};
}

}  // namespace lab
