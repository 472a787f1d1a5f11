#pragma once
// Applied forces on bodies, given as a magnitude and an angle or as
// components, each a number or a formula, acting from one time until another.
#include <optional>
#include <string>
#include <string_view>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// Formula values are texts: a number given as a number is written as a
// formula with formula_number.
struct ForcePlan {
  std::string body;
  std::optional<std::string> name;
  std::optional<std::string> magnitude, fx, fy, torque;
  std::optional<double> angle;  // degrees from the x axis, default 0
  std::optional<Point> at;      // world; default the body's centre
  std::optional<double> from, until;  // seconds
  std::optional<bool> turnsWithBody;
};

// A number as formula text: its shortest digits.
std::string formula_number(double value);

// Adds the force and returns its index. With a magnitude m and an angle the
// components are "(m)*<cos>" and "(m)*<sin>" (cos and sin rounded to nine
// decimals, written with ten digits; one that rounds to 0 is left out);
// `until` wraps each component as "if(t < <until>, <c>, 0)" and then
// `from` as "if(t >= <from>, <…>, 0)". The name is "Force" made unique
// unless given. Refusals: unknownBody; "<body> is fixed; a force acts only
// on a moving body."; "Give magnitude and angle, or fx and fy, not both.";
// "Give magnitude (and angle), or fx and fy."; "The formula '<f>' cannot be
// read: <message>"; "A force named '<name>' already exists."
Result<std::size_t> add_force(SceneModel& scene, const ForcePlan& plan);

// "No force named '<name>'; describe_scene lists them."
std::optional<Error> remove_force(SceneModel& scene, std::string_view name);

}  // namespace lab
