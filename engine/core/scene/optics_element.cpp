/*
 * Reads, checks and writes optical elements. Reading first decodes the members, with those of the
 * kind nested under the name of its case, and then runs element_problem on the result. The list
 * reader applies the same steps to each item and stops at the first failure, which the shared
 * Decoder records along with its path. Writing mirrors the layout but performs no checks, so a
 * model changed in code should go through element_problem first.
 */
#include "core/scene/optics_element.h"

#include <cmath>

#include "core/json/writer.h"
#include "core/support/limits.h"

namespace lab {

// Defined with the scene reader.
void decode_value(Decoder& d, const Json& j, const std::string& path, Vector2& out);

bool is_source(OpticsKind kind) {
  return kind == OpticsKind::beam || kind == OpticsKind::lamp || kind == OpticsKind::ray;
}

namespace {

// Expects an object with a single key naming the kind, such as {"lens": {"length": …,
// "focalLength": …}}. Only the members of that kind are read; the others keep the defaults that
// decode_value has just set.
void decode_kind(Decoder& d, const Json& j, const std::string& path, OpticalElement& out) {
  std::string key;
  const Json* params = nullptr;
  if (!read_one_key(d, j, path, key, params)) return;
  auto kind = enum_from_text<OpticsKind>(key);
  if (!kind) {
    // Gathers the accepted names so that the error can list them.
    std::vector<std::string_view> names;
    for (const auto& c : EnumTexts<OpticsKind>::cases) names.push_back(c.second);
    return fail_unknown_case(d, path, key, names);
  }
  out.kind = *kind;
  ObjectReader r(d, *params, member_path(path, key));
  switch (out.kind) {
    case OpticsKind::beam:
      r.required("width", out.width);
      r.required("count", out.count);
      break;
    case OpticsKind::lamp:
      r.required("count", out.count);
      r.required("spread", out.spread);
      break;
    case OpticsKind::planeMirror:
    case OpticsKind::screen:
    case OpticsKind::detector: r.required("length", out.length); break;
    case OpticsKind::curvedMirror:
      r.required("length", out.length);
      r.required("radius", out.radius);
      break;
    case OpticsKind::lens:
      r.required("length", out.length);
      r.required("focalLength", out.focalLength);
      break;
    case OpticsKind::glass: {
      // The size is tested on the raw array, before `required` converts it, so an oversized list
      // is refused without building its vertices.
      const Json* v = r.find("vertices");
      if (v && v->is_array() && v->size() > limits::kMaxPolygonVertices) {
        return d.fail(member_path(r.path(), "vertices"),
                      "more than " + std::to_string(limits::kMaxPolygonVertices) + " vertices");
      }
      r.required("vertices", out.vertices);
      r.required("index", out.index);
      break;
    }
    case OpticsKind::ray: break;
  }
}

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
  // Wraps the parameters under the name of the case, the form that read_one_key takes apart. A ray
  // adds no parameters but is still written with its key.
  return JsonObject().raw(enum_text(e.kind), p.str()).str();
}

}  // namespace

// Returns the first problem found, or nothing. The member is given relative to the element, for
// example "kind.lens.focalLength", so that decode_value can append it to the element's path.
std::optional<ElementProblem> element_problem(const OpticalElement& e) {
  std::string kind = "kind." + std::string(enum_text(e.kind)) + ".";
  auto positive = [&](const char* member, double value) -> std::optional<ElementProblem> {
    // Written as a test for success so that NaN, for which each comparison is false, is rejected
    // as well. The wavelength test below is negated for the same reason.
    if (value > 0) return std::nullopt;
    return ElementProblem{kind + member, "must be greater than 0"};
  };
  if (!(e.wavelength > 0)) return ElementProblem{"wavelength", "must be greater than 0"};
  switch (e.kind) {
    case OpticsKind::beam:
      if (auto p = positive("width", e.width)) return p;
      // A beam also has a ray count, so it goes on to the limit it shares with the lamp.
      [[fallthrough]];
    case OpticsKind::lamp:
      if (e.count > limits::kMaxSourceRays) {
        return ElementProblem{kind + "count", "more than " + std::to_string(limits::kMaxSourceRays) + " rays"};
      }
      return std::nullopt;
    case OpticsKind::lens:
      // Negative focal lengths pass, as a diverging lens needs them. Infinity and NaN are refused
      // together with 0, and the length is then checked in the shared case below.
      if (e.focalLength == 0 || !std::isfinite(e.focalLength)) return ElementProblem{kind + "focalLength", "must not be 0"};
      [[fallthrough]];
    case OpticsKind::planeMirror:
    case OpticsKind::curvedMirror:
    case OpticsKind::screen:
    case OpticsKind::detector: return positive("length", e.length);
    case OpticsKind::glass:
      if (e.vertices.size() > limits::kMaxPolygonVertices) {
        return ElementProblem{kind + "vertices", "more than " + std::to_string(limits::kMaxPolygonVertices) + " vertices"};
      }
      return positive("index", e.index);
    case OpticsKind::ray: return std::nullopt;
  }
  return std::nullopt;
}

void decode_value(Decoder& d, const Json& j, const std::string& path, OpticalElement& out) {
  ObjectReader r(d, j, path);
  // Starts from defaults, so a reused `out` keeps nothing of its old kind and absent optional
  // members get their default values.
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
  r.optional("spectrum", out.spectrum);
  r.optional("dispersion", out.dispersion);
  // The range checks need a completely read element; on a half-read one they could complain about
  // defaults and hide the real error.
  if (d.failed()) return;
  if (auto problem = element_problem(out)) d.fail(member_path(path, problem->member), problem->message);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, std::vector<OpticalElement>& out) {
  if (d.failed()) return;
  if (!j.is_array()) return d.fail(path, "expected an array");
  // Checked before `assign`, so the input cannot make the vector grow past the limit.
  if (j.size() > limits::kMaxOpticalElements) {
    return d.fail(path, "more than " + std::to_string(limits::kMaxOpticalElements) + " optical elements");
  }
  out.assign(j.size(), OpticalElement{});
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
  // Left out when absent, whereas `dispersion` is written each time although the reader accepts
  // its absence.
  if (e.spectrum) o.text("spectrum", enum_text(*e.spectrum));
  return o.str();
}

// For an array that stands alone: the path starts empty, so error paths are relative to the array.
// After a failure the partly filled vector is dropped and only the error is returned.
Result<std::vector<OpticalElement>> decode_optical_elements(const Json& array) {
  Decoder d;
  std::vector<OpticalElement> elements;
  decode_value(d, array, "", elements);
  if (d.failed()) return Error{d.error()};
  return elements;
}

}  // namespace lab
