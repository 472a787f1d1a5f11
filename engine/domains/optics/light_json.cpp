/*
 * Runs the light trace and writes it as JSON for three uses: a frame, the scene description, and a
 * list of elements given as text. These paths meet in add_light, which writes rows of bare numbers
 * instead of named members. Lit detectors are written as positions in the element list, so the
 * list given to the writer must be the one that was traced.
 */
#include "domains/optics/light_json.h"

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "domains/optics/spectra.h"

namespace lab {
namespace {

// The callback appends only the inside of a row; brackets and the commas between rows are added
// here. A count of 0 gives "[]".
std::string number_rows(std::size_t count, auto&& write_row) {
  std::string out = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out.push_back(',');
    out.push_back('[');
    write_row(i, out);
    out.push_back(']');
  }
  out.push_back(']');
  return out;
}

void point(std::string& out, optics::V2 p) {
  append_f32(out, static_cast<float>(p.x));
  out.push_back(',');
  append_f32(out, static_cast<float>(p.y));
}

// Has the same three members as add_light writes, so a reader meets one shape whether or not the
// text decoded.
std::string empty_light() { return R"({"hits":[],"lit":[],"segments":[]})"; }

std::string spectra_json() {
  JsonObject spectra;
  for (const auto& [spectrum, text] : EnumTexts<Spectrum>::cases) {
    std::vector<SpectralLine> lines = spectrum_lines(spectrum);
    auto glow = glow_colour(lines);
    std::string colour = "[";
    for (int i = 0; i < 3; ++i) {
      if (i) colour.push_back(',');
      append_f64(colour, glow[static_cast<std::size_t>(i)]);
    }
    colour.push_back(']');
    auto line_json = [](const SpectralLine& l) {
      return JsonObject()
          .f64("wavelength", l.wavelength)
          .f64("intensity", l.intensity)
          .integer("upper", l.upper)
          .integer("lower", l.lower)
          .str();
    };
    // The "upper" and "lower" levels are set only for hydrogen lines; spectrum_lines leaves them
    // empty for the other spectra.
    spectra.raw(text, JsonObject().raw("lines", json_array(lines, line_json)).raw("glow", colour).str());
  }
  return spectra.str();
}

std::string bohr_json() {
  std::string out = "[";
  // Level n lands at index n - 1. The last level, 6, is also the highest upper level among the
  // hydrogen lines.
  for (int n = 1; n <= 6; ++n) {
    if (n > 1) out.push_back(',');
    append_f64(out, bohr_level(n));
  }
  out.push_back(']');
  return out;
}

// Writes the trace's "segments", "hits" and "lit" into `o`.
void add_light(JsonObject& o, const TraceResult& trace, const std::vector<OpticalElement>& elements) {
  // A segment row holds seven numbers: start x and y, end x and y, wavelength, intensity, and 1 if
  // the segment escapes or 0 if not.
  std::string segments = number_rows(trace.segments.size(), [&](std::size_t i, std::string& out) {
    const TraceSegment& s = trace.segments[i];
    point(out, s.from);
    out.push_back(',');
    point(out, s.to);
    out.push_back(',');
    append_f64(out, s.wavelength);
    out.push_back(',');
    append_f64(out, s.intensity);
    out += s.escapes ? ",1" : ",0";
  });
  std::string hits = number_rows(trace.hits.size(), [&](std::size_t i, std::string& out) {
    point(out, trace.hits[i].point);
    out.push_back(',');
    append_f64(out, trace.hits[i].wavelength);
  });
  std::string lit = "[";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // The trace knows lit detectors by id, so two elements that share an id are both listed.
    if (!trace.litDetectors.count(elements[i].id)) continue;
    // The index cannot tell whether a comma is due, since unlit elements are skipped; the length
    // can. Lit elements 2 and 5 give "[2,5]".
    if (lit.size() > 1) lit.push_back(',');
    append_int(lit, static_cast<std::int64_t>(i));
  }
  lit.push_back(']');
  o.raw("segments", segments).raw("hits", hits).raw("lit", lit);
}

}  // namespace

std::string light_json(const TraceResult& trace, const std::vector<OpticalElement>& elements) {
  JsonObject o;
  add_light(o, trace, elements);
  return o.str();
}

bool optics_moving(const SceneModel& scene) {
  bool source = false;
  for (const OpticalElement& e : scene.optics) source = source || is_source(e.kind);
  if (!source) return false;
  for (const BodyModel& body : scene.bodies) {
    // A light surface is enough; whether the body can actually move is not tested.
    if (body.light) return true;
  }
  return false;
}

// The poses come from `bodies`, not from the scene, so the caller chooses between start poses and
// live ones.
TraceResult trace_scene(const SceneModel& scene, const std::vector<LightBody>& bodies) {
  return OpticsTracer(scene.optics, bodies, max_segment_length(scene)).trace();
}

std::optional<std::string> optics_frame_json(const SceneModel& scene, const std::vector<LightBody>& bodies) {
  // Returns before tracing, so a scene whose light stands still costs no trace per frame.
  if (!optics_moving(scene)) return std::nullopt;
  return light_json(trace_scene(scene, bodies), scene.optics);
}

std::string optics_description_json(const SceneModel& scene, const std::vector<LightBody>& bodies) {
  JsonObject o;
  add_light(o, trace_scene(scene, bodies), scene.optics);
  return o.raw("elements", json_array(scene.optics, [](const OpticalElement& e) { return encode_value(e); }))
      .boolean("moving", optics_moving(scene))
      .raw("spectra", spectra_json())
      .raw("bohr", bohr_json())
      .f64("flint", kFlintDispersion)
      .f64("crown", kCrownDispersion)
      .str();
}

std::string trace_optics_text(const SceneModel& scene, std::string_view elements_text,
                              const std::vector<LightBody>& bodies, const Scale& scale) {
  auto parsed = parse_json(elements_text);
  if (!parsed.ok()) return empty_light();
  auto elements = decode_optical_elements(*parsed);
  if (!elements.ok()) return empty_light();
  // Decoding checks the values as given in SI; the trace needs them in the units of the bodies and
  // the segment length. The conversion therefore sits between the two and changes the list in
  // place.
  to_scene_units(*elements, scale);
  return light_json(OpticsTracer(*elements, bodies, max_segment_length(scene)).trace(), *elements);
}

}  // namespace lab
