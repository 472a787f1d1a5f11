#pragma once
// Turning a slope (a triangular body) to another angle for a sweep, with
// the bodies that rest on it.
#include <cstddef>
#include <optional>

#include "core/scene/model.h"

namespace lab {

// A triangle: its longest side is the sloping one.
bool is_slope(const BodyModel& body);

// The angle in degrees between the sloping side and the side that meets it
// at its lower end; none for a body that is not a slope.
std::optional<double> slope_angle(const BodyModel& body);

// Turns the slope at `body` about the lower end of its sloping side to
// `degrees` (limited to 1°..89°), keeping that side's length (at least
// 0.05 m). Every moving body resting on the sloping side (its outline
// within 0.002 m of it), and in turn every moving body resting on such a
// body, turns with it about the same point by the same angle, with its
// starting velocity and the anchors of its connections. False, and nothing
// changes, when the body is not a slope.
bool turn_slope(SceneModel& scene, std::size_t body, double degrees);

}  // namespace lab
