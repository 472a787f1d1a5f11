#pragma once
// Gears and belts: two wheels that turn together, each on a pin.
#include <optional>
#include <string>
#include <vector>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct GearsMade {
  std::size_t gear = 0;             // the gear connection's index
  std::vector<std::size_t> pins;    // pins it added for a wheel without one
  std::vector<std::size_t> bodies;  // pivot markers it added
};

// The pin (a pin or a motor) body `index` turns on, with the body as its
// second end as the gear needs; none when it has none.
std::optional<std::size_t> pin_of(const SceneModel& scene, std::size_t index);

// Adds a pin holding body `index` at its centre to a new pivot marker.
// Returns the pin's index.
std::size_t pin_at_centre(SceneModel& scene, std::size_t index);

// Couples the turning of bodies `a` and `b`: meshing gears turn opposite
// ways, a belt the same way, at the ratio of their radii (by default each
// body's radius, or its reach for another outline). A wheel without a pin
// gets one at its centre. Refusals: "Gears join two different bodies.",
// "Gears join two moving bodies.", "At least one of the two bodies must
// turn on a pin.", "The gears could not be made." Named "Gears" or "Belt"
// made unique, unless `name` is given.
Result<GearsMade> add_gears(SceneModel& scene, std::size_t a, std::size_t b, GearKind kind,
                            std::optional<float> radiusA, std::optional<float> radiusB,
                            const std::optional<std::string>& name);

}  // namespace lab
