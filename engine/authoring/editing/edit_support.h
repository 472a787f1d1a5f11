#pragma once
// What the edits share: refusals, index checks, formula and colour checks,
// names in use.
#include <optional>
#include <string>
#include <string_view>

#include "authoring/editing/edit_request.h"
#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

// A refused edit: the message the user reads (status 1).
struct EditError {
  std::string description;
};
using Refusal = std::optional<EditError>;

inline Refusal refuse(std::string_view message) { return EditError{std::string(message)}; }

// The element at `index`, or null when the index is out of range.
template <typename T>
T* element_at(std::vector<T>& items, int index) {
  return index >= 0 && std::size_t(index) < items.size() ? &items[std::size_t(index)] : nullptr;
}

// A formula of a force or motor, and a condition (stop, break, remove,
// freeze): refused when it does not parse, with the formula language's
// message. An empty text passes (it means none).
Refusal check_force_formula(std::string_view text);
Refusal check_motor_formula(std::string_view text);
Refusal check_condition(std::string_view text);

// "#RRGGBB", opaque; none for any other text.
std::optional<Color> hex_color_value(std::string_view text);

// Whether a body, connection, force or point other than `except` has this name.
bool name_in_use(const SceneModel& scene, std::string_view name, const void* except = nullptr);

// A point of the request as a Point, when it was given as two numbers.
inline std::optional<Point> point_of(const PointArg& p) {
  return p.valid ? std::optional<Point>(Point{p.x, p.y}) : std::nullopt;
}

// Where a force or a marked point put down at `p` sits: the body's nearest
// snap point when one lies within `tolerance` (0.1 m when it is not a
// number), else `p` itself.
Point point_on_body(const BodyModel& body, Point p, double tolerance);

// A word that is none of `words`: the decoder's message for the field.
Refusal unknown_word(std::string_view field, std::string_view word, const std::vector<std::string_view>& words);

// A value the document stores as a 32-bit float, refused (naming `field`)
// when it is not finite or does not fit.
Refusal check_f32(double value, std::string_view field);

}  // namespace lab
