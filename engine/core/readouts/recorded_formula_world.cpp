/*
 * Answers formula lookups from one recorded snapshot, converting scene units to SI through the
 * scale. Body lookups go through an index table built once in the constructor.
 */
#include "core/readouts/recorded_formula_world.h"

#include <cmath>
#include <limits>

#include "core/readouts/energies.h"

namespace lab {

// bodies_ points into the snapshot, and the scene is held by reference too, so both must stay
// alive and unmoved while this object is used.
RecordedFormulaWorld::RecordedFormulaWorld(const SceneModel& scene, const Scale& scale,
                                           const PhysicsSnapshot& snapshot)
    : scene_(scene), scale_(scale), snapshot_(snapshot), bodies_(bodies_by_index(snapshot, scene.bodies.size())) {}

double RecordedFormulaWorld::time() const { return scale_.to_si(snapshot_.physicsTime, dim::time); }

// Only the magnitude is given: gravity (0, −10) reads as a positive value.
double RecordedFormulaWorld::gravity() const {
  const Vector2 g = scene_.worldSettings.gravity;
  return scale_.to_si(std::hypot(double(g.x), double(g.y)), dim::acceleration);
}

double RecordedFormulaWorld::variable(std::size_t index) const {
  const auto& variables = scene_.variables;
  // Values pass through without conversion; an unknown index gives NaN, which carries on through
  // arithmetic.
  return index < variables.size() ? variables[index].value : std::numeric_limits<double>::quiet_NaN();
}

bool RecordedFormulaWorld::body(std::size_t index, BodyState& s) const {
  // On false the state is left untouched, so callers must check the result.
  if (index >= bodies_.size() || !bodies_[index]) return false;
  const BodySnapshot& b = *bodies_[index];
  const Scale& k = scale_;
  s.x = k.to_si(b.position.x, dim::length);
  s.y = k.to_si(b.position.y, dim::length);
  s.vx = k.to_si(b.velocity.x, dim::velocity);
  s.vy = k.to_si(b.velocity.y, dim::velocity);
  s.angle = b.angle;
  s.omega = k.to_si(b.angularVelocity, dim::frequency);
  // As the live world reads it: only a dynamic body has a mass of its own.
  s.m = b.dynamic ? k.to_si(b.mass, dim::mass) : 0;
  s.ax = k.to_si(b.acceleration.x, dim::acceleration);
  s.ay = k.to_si(b.acceleration.y, dim::acceleration);
  return true;
}

double RecordedFormulaWorld::joint_force(std::size_t) const { return std::numeric_limits<double>::quiet_NaN(); }
double RecordedFormulaWorld::joint_length(std::size_t) const { return std::numeric_limits<double>::quiet_NaN(); }

}  // namespace lab
