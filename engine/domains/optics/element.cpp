/*
 * Turns optical elements into JSON and back. Decoding an element reads its id and name, passes
 * "kind" to decode_kind, whose single key picks the kind and holds its parameters, then reads the
 * members that do not depend on the kind. One Decoder is passed through the whole descent and
 * carries the failure, so the range checks look at it before they judge a value. encode_kind
 * mirrors decode_kind, and a change to one kind's parameters has to be made in both switches.
 */
#include "domains/optics/element.h"

#include <cmath>

#include "core/json/writer.h"
#include "core/support/limits.h"

namespace lab {

// Defined with the scene reader.
void decode_value(Decoder& d, const Json& j, const std::string& path, Vector2& out);

// Splits elements between the two sides of a trace: build_obstacles leaves out whatever this
// accepts, so a source never blocks light.
bool is_source(OpticsKind kind) {
  return kind == OpticsKind::beam || kind == OpticsKind::lamp || kind == OpticsKind::ray;
}

namespace {

void require_positive(Decoder& d, const std::string& path, double value) {
  // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
  // After an earlier failure the value may never have been read, so it is not judged.
  if (!d.failed() && !(value > 0)) d.fail(path, "must be greater than 0");
}

// Only the upper bound is checked here; append_source_rays later treats a count below 1 as 1.
void read_count(Decoder& d, ObjectReader& r, int& out) {
  r.required("count", out);
  if (!d.failed() && out > static_cast<int>(limits::kMaxSourceRays)) {
    d.fail(member_path(r.path(), "count"), "more than " + std::to_string(limits::kMaxSourceRays) + " rays");
  }
}

void read_length(Decoder& d, ObjectReader& r, double& out) {
  r.required("length", out);
  require_positive(d, member_path(r.path(), "length"), out);
}

void decode_kind(Decoder& d, const Json& j, const std::string& path, OpticalElement& out) {
  std::string key;
  const Json* params = nullptr;
  if (!read_one_key(d, j, path, key, params)) return;
  auto kind = enum_from_text<OpticsKind>(key);
  if (!kind) {
    std::vector<std::string_view> names;
    for (const auto& c : EnumTexts<OpticsKind>::cases) names.push_back(c.second);
    return fail_unknown_case(d, path, key, names);
  }
  out.kind = *kind;
  // The key becomes part of the path, so a bad beam width is reported under "kind", then "beam",
  // then "width".
  ObjectReader r(d, *params, member_path(path, key));
  switch (out.kind) {
    case OpticsKind::beam:
      r.required("width", out.width);
      require_positive(d, member_path(r.path(), "width"), out.width);
      read_count(d, r, out.count);
      break;
    case OpticsKind::lamp:
      read_count(d, r, out.count);
      r.required("spread", out.spread);
      break;
    case OpticsKind::planeMirror:
    case OpticsKind::screen:
    case OpticsKind::detector: read_length(d, r, out.length); break;
    case OpticsKind::curvedMirror:
      read_length(d, r, out.length);
      r.required("radius", out.radius);
      break;
    case OpticsKind::lens:
      read_length(d, r, out.length);
      r.required("focalLength", out.focalLength);
      // A negative focal length is accepted; only 0 is refused.
      if (!d.failed() && out.focalLength == 0) d.fail(member_path(r.path(), "focalLength"), "must not be 0");
      break;
    case OpticsKind::glass: {
      const Json* v = r.find("vertices");
      // The size is tested on the raw JSON, before the vertices are decoded, so an oversized list
      // is never built. A missing member or one that is not an array falls through to r.required.
      if (v && v->is_array() && v->size() > limits::kMaxPolygonVertices) {
        return d.fail(member_path(r.path(), "vertices"),
                      "more than " + std::to_string(limits::kMaxPolygonVertices) + " vertices");
      }
      r.required("vertices", out.vertices);
      r.required("index", out.index);
      require_positive(d, member_path(r.path(), "index"), out.index);
      break;
    }
    // A ray needs no parameters: its origin and direction come from the shared "center" and
    // "angle".
    case OpticsKind::ray: break;
  }
}

// Coordinates are written in single precision, while lengths, angles and wavelengths go out in
// double.
std::string encode_point(const Vector2& v) { return JsonObject().f32("x", v.x).f32("y", v.y).str(); }

std::string encode_kind(const OpticalElement& e) {
  JsonObject p;
  switch (e.kind) {
    case OpticsKind::beam: p.f64("width", e.width).integer("count", e.count); break;
    case OpticsKind::lamp: p.integer("count", e.count).f64("spread", e.spread); break;
    case OpticsKind::planeMirror:
    case OpticsKind::screen:
    case OpticsKind::detector: p.f64("length", e.length); break;
    case OpticsKind::curvedMirror: p.f64("length", e.length).f64("radius", e.radius); break;
    case OpticsKind::lens: p.f64("length", e.length).f64("focalLength", e.focalLength); break;
    case OpticsKind::glass: p.raw("vertices", json_array(e.vertices, encode_point)).f64("index", e.index); break;
    case OpticsKind::ray: break;
  }
  return JsonObject().raw(enum_text(e.kind), p.str()).str();
}

}  // namespace

void decode_value(Decoder& d, const Json& j, const std::string& path, OpticalElement& out) {
  ObjectReader r(d, j, path);
  // Clears whatever the caller passed in, so parameters that belong to other kinds hold their
  // defaults.
  out = OpticalElement{};
  r.required("id", out.id);
  r.required("name", out.name);
  if (r.failed()) return;
  const Json* kind = r.find("kind");
  if (!kind) return d.fail(member_path(path, "kind"), "missing required member");
  decode_kind(d, *kind, member_path(path, "kind"), out);
  r.required("center", out.center);
  r.required("angle", out.angle);
  r.required("white", out.white);
  r.required("wavelength", out.wavelength);
  require_positive(d, member_path(path, "wavelength"), out.wavelength);
  // Both may be absent. Glass without a dispersion falls back to kCrownDispersion in
  // element_obstacle, and a spectrum that is present outranks "white" and "wavelength" in
  // source_lines.
  r.optional("spectrum", out.spectrum);
  r.optional("dispersion", out.dispersion);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, std::vector<OpticalElement>& out) {
  if (d.failed()) return;
  if (!j.is_array()) return d.fail(path, "expected an array");
  // The limit is tested before assign, so an oversized array allocates nothing.
  if (j.size() > limits::kMaxOpticalElements) {
    return d.fail(path, "more than " + std::to_string(limits::kMaxOpticalElements) + " optical elements");
  }
  out.assign(j.size(), OpticalElement{});
  // Stops at the first element that fails, which leaves the later ones at their defaults;
  // decode_optical_elements then drops the whole list and returns the error.
  for (std::size_t i = 0; i < j.size() && !d.failed(); ++i) decode_value(d, j[i], index_path(path, i), out[i]);
}

std::string encode_value(const OpticalElement& e) {
  JsonObject o;
  o.text("id", e.id)
      .text("name", e.name)
      .raw("kind", encode_kind(e))
      .raw("center", encode_point(e.center))
      .f64("angle", e.angle)
      .boolean("white", e.white)
      .f64("wavelength", e.wavelength)
      .f64("dispersion", e.dispersion);
  if (e.spectrum) o.text("spectrum", enum_text(*e.spectrum));
  return o.str();
}

Result<std::vector<OpticalElement>> decode_optical_elements(const Json& array) {
  Decoder d;
  std::vector<OpticalElement> elements;
  decode_value(d, array, "", elements);
  if (d.failed()) return Error{d.error()};
  return elements;
}

}  // namespace lab
