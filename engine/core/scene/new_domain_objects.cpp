/*
 * Builds the JSON for a wave or liquid object that is being added to a scene. Waves start from a
 * preset chosen by title, and liquids are computed from a kind and one or two points. Both
 * functions only return the object, or a translated error for an unknown name; adding it to a
 * scene is left to the caller, who also supplies the id.
 */
#include "core/scene/new_domain_objects.h"

#include <algorithm>
#include <cmath>

#include "core/support/translate.h"

namespace lab {

namespace {

Json point_json(Vector2 v) { return Json{{"x", v.x}, {"y", v.y}}; }

// The case name is the key and its parameters sit one level down under "_0". A null result marks
// an unknown title, which new_wave_object turns into an error.
Json wave_kind(std::string_view title) {
  if (title == "String") {
    return {{"string", {{"_0", {{"length", 6}, {"speed", 2}, {"damping", 0}, {"left", "One Pulse"}, {"right", "Fixed"},
                                {"amplitude", 0.4}, {"frequency", 1}, {"rightPulse", 0}}}}}};
  }
  if (title == "Ripple Tank") {
    return {{"tank", {{"_0", {{"width", 8}, {"height", 5}, {"speed", 1}, {"frequency", 1.5}, {"amplitude", 1},
                              {"sources", 2}, {"sourceSeparation", 1.2}, {"barrier", "No Wall"}, {"barrierX", 2.5},
                              {"slitWidth", 0.3}, {"slitSeparation", 1}}}}}};
  }
  if (title == "Doppler Effect") {
    return {{"doppler", {{"_0", {{"waveSpeed", 3}, {"frequency", 2}, {"sourceSpeed", 1.2}, {"length", 12},
                                 {"listenerOffset", 1.5}}}}}};
  }
  if (title == "Photoelectric Effect") {
    return {{"photocell", {{"_0", {{"metal", "Sodium"}, {"wavelength", 400}, {"intensity", 0.6}, {"voltage", 1}}}}}};
  }
  return nullptr;
}

constexpr float kMinLiquidSide = 0.05f;
constexpr float kTapWidth = 0.1f;
constexpr float kTapSpeed = 1;

}  // namespace

Result<Json> new_wave_object(std::string_view title, const UniqueID& id, Vector2 center) {
  Json kind = wave_kind(title);
  if (kind.is_null()) return Error{tr("Unknown wave " + std::string(title) + ".")};
  return Json{{"id", id}, {"name", tr(title)}, {"kind", std::move(kind)}, {"center", point_json(center)}, {"angle", 0}};
}

Result<Json> new_liquid(std::string_view kind, const UniqueID& id, Vector2 at, std::optional<Vector2> to) {
  if (kind == "tap") {
    // A tap ignores `to`. The angle of -π/2 points straight down.
    return Json{{"id", id},         {"name", tr("Tap")},  {"material", "water"}, {"form", "tap"},
                {"center", point_json(at)}, {"width", kTapWidth}, {"height", 0},   {"angle", -M_PI / 2},
                {"speed", kTapSpeed},      {"isOn", true}};
  }
  // Past this check `kind` is a non-empty lower-case word, which the capitalising of name[0] below
  // relies on.
  if (kind != "water" && kind != "honey" && kind != "jelly" && kind != "sand")
    return Error{tr("Unknown liquid " + std::string(kind) + ".")};
  const Vector2 far = to.value_or(Vector2{at.x + 1, at.y + 1});
  // The absolute difference lets the corners come in any order. From (0, 0) to (0.01, 2) the sides
  // are 0.05 and 2, while the centre stays at the true midpoint (0.005, 1).
  const float width = std::max(std::fabs(far.x - at.x), kMinLiquidSide);
  const float height = std::max(std::fabs(far.y - at.y), kMinLiquidSide);
  const Vector2 centre{(at.x + far.x) / 2, (at.y + far.y) / 2};
  std::string name(kind);
  // "water" becomes "Water" for the translated name; the material keeps the lower-case word.
  name[0] = char(name[0] - 'a' + 'A');
  return Json{{"id", id},       {"name", tr(name)},     {"material", std::string(kind)}, {"form", "block"},
              {"center", point_json(centre)}, {"width", width}, {"height", height}, {"angle", 0},
              {"speed", 0},     {"isOn", false}};
}

}  // namespace lab
