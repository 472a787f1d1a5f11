#pragma once
// Mechanisms: motors, slots and sliders, wheels, welds, rotational springs
// and dampers, length actuators, gears and belts.
#include <optional>
#include <string>
#include <vector>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct MechanismPlan {
  std::string type;
  std::string body;
  std::optional<std::string> other, name;
  std::optional<Point> point, pointOther;
  std::optional<float> speed, torque, force;
  std::optional<std::string> mode, formula;
  std::optional<double> axisAngle;  // degrees
  std::optional<float> lower, upper, stiffness, damping;
  std::optional<double> restAngle;  // degrees
  std::optional<float> length, radiusA, radiusB;
  std::optional<std::string> breakWhen;
};

struct MechanismMade {
  std::size_t joint = 0;             // the new connection
  std::vector<std::size_t> bodies;   // pivot markers it added
};

// Types (normalised words) and what they make, each holding `body` to
// `other` (or to the ground at `point`, by a pivot marker), at `point` or
// the body's centre: motor (a pin with a motor: `speed`, `torque`, `mode`
// "torque", `formula`); slot and pin_in_slot (the body slides along
// `axisAngle` and turns), keyed_slot and prismatic (slides without
// turning), linear_motor and actuator (slides, driven at `speed` with up to
// `force`), all with limits `lower`/`upper`; wheel (a pin on `other`, with
// a motor when given a speed or torque); weld; torsion_spring and
// rotational_spring (`stiffness`, `damping`, `restAngle`);
// rotational_damper (`damping`); length_actuator (between `point` and
// `pointOther` or `other`'s centre, of `length`, changing at `speed`);
// gears, gear and belt (with `other`, radii `radiusA`, `radiusB`).
// Names: "Motor", "Slot", "Keyed Slot", "Linear Motor", "Pin", "Weld",
// "Rotational Spring", "Rotational Damper", "Length Actuator", "Gears",
// "Belt", made unique, unless `name` is given. The refusals are those of
// add_mechanism.
Result<MechanismMade> add_mechanism(SceneModel& scene, const MechanismPlan& plan);

}  // namespace lab
