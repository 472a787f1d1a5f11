/*
 * Turns a scene given in SI into one measured in its own units, by dividing each value by the size
 * of one unit of its dimension. The scale read from the scene goes into a converter, which walks
 * over bodies, joints, fields, measurements and domain objects of a copy. Two converters share the
 * scale: one records values that stop being finite, the other lets them pass. The result carries
 * no unit scale, so it reads as already converted.
 */
#include "core/world/units.h"

#include <cmath>

namespace lab {

// Each base unit is raised to its exponent in the dimension, and an exponent of 0 contributes a
// factor of 1. With length 2, mass 3 and time 0.5, one unit of force is 2 · 3 / 0.25 = 24 N, so 48
// N becomes 2.
double Scale::unit(Dimension d) const {
  const double charge_unit = std::sqrt(length * length * length * mass) / time;
  return std::pow(length, d.length) * std::pow(mass, d.mass) * std::pow(time, d.time) *
         std::pow(charge_unit, d.charge);
}

Scale scale_of(const SceneModel& scene) {
  Scale s;
  // Without a unit scale the defaults of 1 stay, which makes the scale an identity and lets the
  // conversion be skipped.
  if (const auto& u = scene.worldSettings.unitScale) {
    s.length = u->length;
    s.time = u->time;
    s.mass = u->mass;
  }
  return s;
}

namespace {

// Converts in place; each call names the member's dimension. An extreme
// scale can push a value out of range; for the values the solver is given,
// where that would turn the world into NaN, `finite` records it.
struct Converter {
  const Scale& scale;
  bool* finite = nullptr;

  void operator()(float& v, Dimension d) const {
    // The division is done in double and narrowed last, so the check sees the float that is really
    // stored.
    v = static_cast<float>(double(v) / scale.unit(d));
    if (finite && !std::isfinite(v)) *finite = false;
  }
  void operator()(double& v, Dimension d) const {
    v = v / scale.unit(d);
    if (finite && !std::isfinite(v)) *finite = false;
  }
  template <typename T>
  void operator()(std::optional<T>& v, Dimension d) const {
    // An unset optional stays unset; no value is made up for it.
    if (v) (*this)(*v, d);
  }
  void operator()(Vector2& v, Dimension d) const {
    (*this)(v.x, d);
    (*this)(v.y, d);
  }
  void operator()(std::optional<Vector2>& v, Dimension d) const {
    if (v) (*this)(*v, d);
  }
  void operator()(Shape& s) const {
    (*this)(s.radius, dim::length);
    (*this)(s.width, dim::length);
    (*this)(s.height, dim::length);
    for (Vector2& p : s.vertices) (*this)(p, dim::length);
  }
};

// Joints whose free coordinate is a distance rather than an angle. This decides the dimension of
// the motor speed and whether the limits are scaled.
bool is_sliding(JointType t) {
  return t == JointType::prismatic || t == JointType::actuator || t == JointType::slot ||
         t == JointType::lengthActuator;
}

// `c` converts what the solver uses, `o` the rest.
void convert_body(BodyModel& b, const Converter& c, const Converter& o) {
  c(b.shape);
  c(b.transform.position, dim::length);
  // Density is mass per area in this 2D world. With length 2 and mass 1, 12 kg/m² becomes 48,
  // because one square unit covers 4 m².
  c(b.material.density, dim::areal_density);
  // Damping rates (1/s) are multiplied by T.
  c(b.linearDamping, dim::frequency);
  c(b.angularDamping, dim::frequency);
  if (b.airDrag) {
    o(b.airDrag->linear, dim::linear_damping);
    o(b.airDrag->quadratic, dim::quadratic_drag);
  }
  o(b.charge, dim::charge);
  if (b.conductor) o(b.conductor->resistance, dim::resistance);
  if (b.wire) {
    o(b.wire->current, dim::current);
    o(b.wire->length, dim::length);
  }
  if (b.drivingForce) {
    o(b.drivingForce->amplitude, dim::force);
    o(b.drivingForce->frequency, dim::frequency);
  }
  // An inertia too large for a float is a body that does not turn.
  o(b.customInertia, dim::inertia);
  c(b.customCenterOfMass, dim::length);
  if (b.parts) {
    for (BodyPart& p : *b.parts) {
      c(p.shape);
      c(p.offset, dim::length);
    }
  }
  if (b.strip) {
    for (Vector2& p : b.strip->points) c(p, dim::length);
    c(b.strip->thickness, dim::length);
    c(b.strip->radius, dim::length);
  }
  o(b.potentialZeroY, dim::length);
  o(b.smoothFootRadius, dim::length);
  c(b.velocity, dim::velocity);
  c(b.angularVelocity, dim::frequency);
}

void convert_joint(JointModel& j, const Converter& c) {
  const bool torsion = j.type == JointType::torsionSpring;
  const bool sliding = is_sliding(j.type);
  c(j.anchorA, dim::length);
  c(j.anchorB, dim::length);
  c(j.restLength, dim::length);
  // A torsion spring gives torque per angle, so its stiffness and damping carry an extra length²
  // compared with a straight spring. With length 2 they are divided by a further 4.
  c(j.stiffness, torsion ? dim::angular_stiffness : dim::stiffness);
  c(j.damping, torsion ? dim::angular_damping : dim::linear_damping);
  c(j.motorSpeed, sliding ? dim::velocity : dim::frequency);
  c(j.maxMotorForce, dim::force);
  c(j.motorTorque, dim::torque);
  // On the other joints the limits are left as they are, since an angle has no dimension.
  if (sliding) {
    c(j.lowerLimit, dim::length);
    c(j.upperLimit, dim::length);
  }
  c(j.pulleyCenter, dim::length);
  c(j.pulleyRadius, dim::length);
  c(j.slotRadius, dim::length);
  c(j.gearRadiusA, dim::length);
  c(j.gearRadiusB, dim::length);
}

void convert_field(FieldRegion& f, const Converter& c) {
  c(f.center, dim::length);
  c(f.width, dim::length);
  c(f.height, dim::length);
  c(f.voltage, dim::voltage);
  c(f.magneticField, dim::magnetic_field);
  if (f.coil) {
    c(f.coil->current, dim::current);
    c(f.coil->length, dim::length);
  }
  if (f.liquid) {
    c(f.liquid->density, dim::areal_density);
    c(f.liquid->viscosity, dim::fluid_viscosity);
  }
}

// Where the domain objects sit and how large they are drawn; their own
// physics (wavelengths, volts, nanometres of gas) keeps its units.
void convert_optics(OpticalElement& e, const Converter& c) {
  c(e.center, dim::length);
  c(e.width, dim::length);
  c(e.length, dim::length);
  c(e.radius, dim::length);
  c(e.focalLength, dim::length);
  for (Vector2& p : e.vertices) c(p, dim::length);
}

}  // namespace

Result<SceneModel> to_scene_units(const SceneModel& scene, const Scale& scale) {
  // Work goes on in a copy, so the caller's scene stays in SI even when the conversion fails.
  SceneModel s = scene;
  s.worldSettings.unitScale.reset();
  // Leaving early returns the values bit for bit, with no arithmetic on them.
  if (scale.is_identity()) return s;
  bool finite = true;
  // Use `c` for a value that must make the conversion fail when it leaves its range, and `o` for
  // one that may become infinite without stopping the scene.
  const Converter c{scale, &finite};
  const Converter o{scale};
  WorldSettings& w = s.worldSettings;
  c(w.gravity, dim::acceleration);
  c(w.linearDamping, dim::frequency);
  c(w.angularDamping, dim::frequency);
  o(w.maxDuration, dim::time);
  o(w.gravitationalConstant, dim::gravitational_constant);
  for (BodyModel& b : s.bodies) convert_body(b, c, o);
  for (JointModel& j : s.joints) convert_joint(j, c);
  for (FieldRegion& f : s.fieldRegions) convert_field(f, o);
  for (ForceModel& f : s.forces) o(f.point, dim::length);
  for (AnnotationModel& a : s.annotations) o(a.position, dim::length);
  for (BodyPoint& p : s.points) o(p.local, dim::length);
  for (RulerMeasurement& r : s.rulers) {
    o(r.startPoint, dim::length);
    o(r.endPoint, dim::length);
  }
  for (ProtractorMeasurement& p : s.protractors) {
    o(p.vertex, dim::length);
    o(p.pointA, dim::length);
    o(p.pointB, dim::length);
  }
  for (OpticalElement& e : s.optics) convert_optics(e, o);
  for (CircuitComponent& p : s.circuit) {
    o(p.a, dim::length);
    o(p.b, dim::length);
  }
  for (GasContainer& g : s.gases) {
    o(g.center, dim::length);
    o(g.drawScale, dim::length);  // metres per nanometre
  }
  // Checked once after everything is converted; a single bad value discards the whole copy.
  if (!finite) return Error{"the unit scale puts values out of range"};
  return s;
}

// Converts in place and has no way to report failure, so values out of range are not recorded
// here.
void to_scene_units(std::vector<OpticalElement>& elements, const Scale& scale) {
  if (scale.is_identity()) return;
  const Converter o{scale};
  for (OpticalElement& e : elements) convert_optics(e, o);
}

}  // namespace lab
