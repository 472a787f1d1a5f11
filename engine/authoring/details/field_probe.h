#pragma once
// The field probe: what a test charge or mass would meet at one point of the
// scene. The electric field and potential of the charges and capacitor
// regions, gravity and its potential, the magnetic field of wires and the
// pressure in a liquid, all in SI.
#include <optional>
#include <string>

#include "core/readouts/trace_sample.h"
#include "core/scene/model.h"
#include "core/world/snapshot.h"
#include "core/world/units.h"

namespace lab {

struct Probe {
  std::optional<Vec2d> electric;
  std::optional<double> potential;
  Vec2d gravity;
  std::optional<double> gravitationalPotential;
  std::optional<double> pressure;
  std::optional<Vec2d> magnetic;
};

// The sources stand where `shown` has them (a snapshot of the world built
// with `scale`; bodies it lacks have left), or where the document puts them
// without one.
Probe probe_at(const SceneModel& document, const Scale& scale, const PhysicsSnapshot* shown, double x, double y);

std::string probe_json(const Probe& probe);

}  // namespace lab
