/*
 * Backs the edit functions with shared checks that return a Refusal, where an empty one means the
 * input passed. The three formula checks go through one parser helper and differ in the message
 * they build. Name lookup, snapping and the 32-bit range test leave the scene as it is, so an edit
 * can call them before it stores anything.
 */
#include "authoring/editing/edit_support.h"

#include <cfloat>
#include <cmath>

#include "authoring/builders/body_colors.h"
#include "authoring/connections/end_rule.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/snapping/snap_points.h"
#include "core/formula/formula.h"
#include "core/json/reader.h"

namespace lab {

namespace {

std::optional<FormulaError> parse_error(std::string_view text) {
  // Blank text returns before the compiler sees it, so an empty field counts as no formula and not
  // as a syntax error.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
  FormulaResult r = compile_formula(text);
  if (r.ok()) return std::nullopt;
  return r.error();
}

}  // namespace

Refusal check_force_formula(std::string_view text) {
  if (auto e = parse_error(text)) return refuse(edit_message::formula_error(text, describe_formula_error(*e)));
  return std::nullopt;
}

Refusal check_motor_formula(std::string_view text) {
  if (auto e = parse_error(text)) return refuse(edit_message::formula_unreadable(describe_formula_error(*e)));
  return std::nullopt;
}

Refusal check_condition(std::string_view text) {
  if (auto e = parse_error(text)) return refuse(edit_message::condition_error(text, describe_formula_error(*e)));
  return std::nullopt;
}

std::optional<Color> hex_color_value(std::string_view text) {
  // The builders' colours take words too; an edit takes only "#RRGGBB".
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  // Length and "#" are settled above; the six digits are left to color_word.
  return color_word(text);
}

bool name_in_use(const SceneModel& scene, std::string_view name, const void* except) {
  auto taken = [&](const auto& items) {
    for (const auto& item : items) {
      // The exception is compared by address, so it must point at the element inside the scene's
      // list, not at a copy.
      if (&item != except && item.name == name) return true;
    }
    return false;
  };
  return taken(scene.bodies) || taken(scene.joints) || taken(scene.forces) || taken(scene.points);
}

Point point_on_body(const BodyModel& body, Point p, double tolerance) {
  // Callers pass NAN when the request gives no tolerance.
  if (!std::isfinite(tolerance)) tolerance = kDefaultEndTolerance;
  Point best = p;
  double nearest = tolerance;
  for_each_snap_point(body, [&](Point q) {
    const double d = distance(p, q);
    // With <=, a snap point exactly at the tolerance counts, and of two equally near the later one
    // visited wins.
    if (d <= nearest) {
      nearest = d;
      best = q;
    }
  });
  return best;
}

Refusal unknown_word(std::string_view field, std::string_view word, const std::vector<std::string_view>& words) {
  Decoder d;
  // The decoder is made just for its wording, so an edit reports a bad word as the reader does.
  fail_unknown_case(d, std::string(field), word, words);
  return refuse(d.error());
}

Refusal check_f32(double value, std::string_view field) {
  // Being finite is not enough: 1e39 is a finite double but exceeds FLT_MAX.
  if (std::isfinite(value) && std::fabs(value) <= double(FLT_MAX)) return std::nullopt;
  return refuse(std::string(field).append(": out of range for a 32-bit number"));
}

}  // namespace lab
