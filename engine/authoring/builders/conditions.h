#pragma once
// Conditions and formulas given to the builders (remove_when, freeze_when,
// break_when, stop_when, force components), read against the scene's own
// bodies and variables so that a misspelt name is refused, not read as NaN.
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// "<field> cannot be read: <message>" when the text does not read as a
// formula at that place (own body, breaking joint) of the scene.
std::optional<Error> check_condition(const SceneModel& scene, std::string_view text, const char* field,
                                     std::optional<std::size_t> ownBody = std::nullopt,
                                     std::optional<std::size_t> joint = std::nullopt);

// The body's remove and freeze conditions, as remove_when and freeze_when.
std::optional<Error> check_body_conditions(const SceneModel& scene, std::size_t body);

}  // namespace lab
