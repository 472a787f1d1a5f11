/*
 * Maps quantity numbers to names and units, and computes their values from recorded samples.
 * quantity_number finds the number for a name; quantity_value then reads it from a sample as seen
 * from a Viewpoint, whose motion frame_motion can supply from the reference body's trace.
 * Oscillation quantities go on to oscillation_value, which derives them from the recorded
 * displacement, velocity, stiffness, damping and mass.
 */
#include "core/readouts/quantities.h"

#include <cmath>
#include <numbers>

#include "core/json/writer.h"
#include "core/readouts/time_lookup.h"

namespace lab {

namespace {

// A row's position is its quantity number. The case labels below and the Quantity enum repeat
// these numbers, so a row inserted in the middle would shift every later quantity away from its
// formula.
constexpr QuantityInfo kQuantities[kQuantityCount] = {
    {"Time", "s", false, false},
    {"Pos X", "m", false, true},
    {"Pos Y", "m", false, true},
    {"Vel X", "m/s", false, true},
    {"Vel Y", "m/s", false, true},
    {"Speed", "m/s", false, false},
    {"Acceleration", "m/s²", false, false},
    {"Acc X", "m/s²", false, true},
    {"Acc Y", "m/s²", false, true},
    {"Force", "N", false, false},
    {"Net Force X", "N", false, true},
    {"Net Force Y", "N", false, true},
    {"Normal Force", "N", false, false},
    {"Friction", "N", false, false},
    {"Kinetic Energy", "J", false, false},
    {"Potential Energy", "J", false, false},
    {"Total Energy", "J", false, false},
    {"Scene KE", "J", true, false},
    {"Scene PE", "J", true, false},
    {"Scene Total E", "J", true, false},
    {"EMF", "V", false, false},
    {"Current", "A", false, false},
    {"Joule Heat", "J", false, false},
    {"Distance r", "m", false, false},
    {"Areal Velocity", "m²/s", false, false},
    {"Angular Velocity", "rad/s", false, false},
    {"Angular Momentum", "kg·m²/s", false, false},
    {"Momentum", "kg·m/s", false, false},
    {"Scene px", "kg·m/s", true, false},
    {"Scene py", "kg·m/s", true, false},
    {"Centripetal Acceleration", "m/s²", false, false},
    {"Centripetal Force", "N", false, false},
    {"Tangential Acceleration", "m/s²", false, false},
    {"Displacement x", "m", false, false},
    {"Restoring Force", "N", false, false},
    {"Oscillation PE", "J", false, false},
    {"Oscillation Energy", "J", false, false},
    {"Amplitude A", "m", false, false},
    {"Phase φ", "rad", false, false},
    {"Period T", "s", false, false},
    {"Constant D", "N/m", false, false},
    {"Damping Λ", "1/s", false, false},
    {"Torque About O", "N·m", false, true},
    {"Angular Momentum About O", "kg·m²/s", false, true},
    {"Voltage V", "V", false, false},
    {"Current I", "A", false, false},
    {"Power P", "W", false, false},
    {"Temperature T", "K", false, false},
    {"Pressure P", "kPa", false, false},
    {"Volume V", "nm³", false, false},
    {"Internal Energy U", "zJ", false, false},
    {"Heat In Q", "zJ", false, false},
    {"Work on Gas W", "zJ", false, false},
    {"Mean Speed", "m/s", false, false},
    {"RMS Speed", "m/s", false, false},
};

// At or below this speed the direction of travel is too uncertain to split a vector along it, and
// the quantities that divide by speed read 0.
constexpr double kSlowest = 0.000001;

Vec2d vec(Vector2 v) { return {v.x, v.y}; }
Vec2d sub(Vec2d a, Vec2d b) { return {a.x - b.x, a.y - b.y}; }
double cross(Vec2d a, Vec2d b) { return a.x * b.y - a.y * b.x; }
double dot(Vec2d a, Vec2d b) { return a.x * b.x + a.y * b.y; }
double length(Vec2d a) { return std::hypot(a.x, a.y); }

// Gives the components of v in axes turned by angle, which means rotating v by −angle: with axes
// turned 90°, (0, 1) becomes (1, 0).
Vec2d turned_back(Vec2d v, double angle) {
  if (angle == 0) return v;
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * v.x + s * v.y, -s * v.x + c * v.y};
}

// ω and Λ of the damped oscillation x(t) = A·e^(−Λt)·sin(ωt + φ).
struct Oscillation {
  double lambda = 0;
  double omega2 = 0;
  double omega = 0;
};

// Mass 1, stiffness 25 and damping 6 give lambda 3 and omega2 25 − 9 = 16, so omega 4. With
// damping 10 or more omega2 would be zero or negative; it is then held at 0, which the callers
// read as "does not swing".
Oscillation oscillation_of(const OscillationState& o) {
  Oscillation r;
  r.lambda = o.mass > 0 ? o.damping / (2 * o.mass) : 0;
  r.omega2 = o.mass > 0 ? o.stiffness / o.mass - r.lambda * r.lambda : 0;
  if (!(r.omega2 > 0)) r.omega2 = 0;
  r.omega = std::sqrt(r.omega2);
  return r;
}

// The envelope at this moment, A·e^(−Λt), not the starting A: x is its sine part and (v + Λx) / ω
// its cosine part. With lambda 3 and omega 4, x = 3 and v = 7 give hypot(3, 16 / 4) = 5. Without a
// swing the displacement itself stands in.
double amplitude(const OscillationState& o, const Oscillation& w) {
  if (w.omega2 > 0) return std::hypot(o.x, (o.v + w.lambda * o.x) / w.omega);
  return std::fabs(o.x);
}

double oscillation_value(const OscillationState& o, int q) {
  const Oscillation w = oscillation_of(o);
  switch (q) {
    case 33: return o.x;
    case 34: return -o.stiffness * o.x;
    case 35: return 0.5 * o.stiffness * o.x * o.x;
    case 36: return 0.5 * o.mass * o.v * o.v + 0.5 * o.stiffness * o.x * o.x;
    case 37: return amplitude(o, w);
    case 38: {
      if (!(w.omega2 > 0) || amplitude(o, w) <= 1e-12) return 0;
      // Both arguments carry the same factor ω, so the angle is that of the sine and cosine parts.
      // atan2 gives −π to π; negative results move up a full turn.
      double phase = std::atan2(w.omega * o.x, o.v + w.lambda * o.x);
      if (phase < 0) phase += 2 * std::numbers::pi;
      return phase;
    }
    case 39: {
      // A body damped too strongly to swing has no period, which reads as 0.
      if (!(w.omega2 > 0)) return 0;
      const double period = 2 * std::numbers::pi / w.omega;
      return std::isfinite(period) ? period : 0;
    }
    case 40: return o.stiffness;
    case 41: return w.lambda;
    default: return 0;
  }
}

}  // namespace

const QuantityInfo& quantity_info(int q) { return kQuantities[q]; }

bool valid_quantity(int q) { return q >= 0 && q < kQuantityCount; }

// The match is exact, including case and symbols such as "φ", so renaming a row breaks whatever
// stores the old name.
std::optional<int> quantity_number(std::string_view name) {
  for (int q = 0; q < kQuantityCount; ++q) {
    if (name == kQuantities[q].name) return q;
  }
  return std::nullopt;
}

// The latest sample is tried first because thinning may have left it out of the kept ones; for an
// earlier t the kept samples are searched.
std::optional<FrameMotion> frame_motion(const Trace& reference, double t) {
  const std::optional<BodyTraceSample>& latest = reference.latest();  // kept by the thinning or not
  const BodyTraceSample* s = latest && latest->t <= t + kTimeTolerance
                                 ? &*latest
                                 : last_at_or_before(reference.samples(), t, [](const BodyTraceSample& x) { return x.t; });
  if (!s) return std::nullopt;
  FrameMotion f;
  // Measured from the trace's first sample, so the moving frame coincides with the world at the
  // start: a reference that went from x = 2 to x = 5 has shift 3.
  f.shift = {double(s->position.x) - reference.front().position.x, double(s->position.y) - reference.front().position.y};
  f.velocity = {s->velocity.x, s->velocity.y};
  f.acceleration = {s->acceleration.x, s->acceleration.y};
  return f;
}

// Only position, velocity and acceleration are taken relative to the reference body. Forces are at
// most turned into the measuring axes, and momentum and the path components use world motion.
double quantity_value(const SampleView& v, int q, const Viewpoint& view) {
  const BodyTraceSample& s = v.sample;
  const FrameMotion still;
  const FrameMotion& f = view.motion ? *view.motion : still;
  const Vec2d velocityOf = vec(s.velocity), accelerationOf = vec(s.acceleration), force = s.force();
  // The origin is subtracted before turning because it is given in unturned axes. Position (10, 4)
  // with shift (3, 0), origin (5, 4) and axes at 90° gives (2, 0), then (0, −2).
  const Vec2d position = turned_back(sub(sub(vec(s.position), f.shift), view.origin), view.angle);
  const Vec2d velocity = turned_back(sub(velocityOf, f.velocity), view.angle);
  const Vec2d acceleration = turned_back(sub(accelerationOf, f.acceleration), view.angle);
  const double speed = length(velocityOf);
  switch (q) {
    case 0: return s.t;
    case 1: return position.x;
    case 2: return position.y;
    case 3: return velocity.x;
    case 4: return velocity.y;
    case 5: return length(velocity);
    case 6: return length(acceleration);
    case 7: return acceleration.x;
    case 8: return acceleration.y;
    case 9: return length(force);
    case 10: return turned_back(force, view.angle).x;
    case 11: return turned_back(force, view.angle).y;
    case 12: return s.normalForce;
    case 13: return s.friction;
    case 14: return s.kineticEnergy;
    case 15: return s.potentialEnergy;
    case 16: return s.totalEnergy();
    case 17: return v.scene.kineticEnergy;
    case 18: return v.scene.potentialEnergy;
    case 19: return v.scene.kineticEnergy + v.scene.potentialEnergy;
    case 20: return v.extras.induction.emf;
    case 21: return v.extras.induction.current;
    case 22: return v.extras.induction.jouleHeat;
    case 23: return v.extras.orbit.distance;
    case 24: return v.extras.orbit.arealVelocity;
    case 25: return s.angularVelocity;
    case 26: return s.angularMomentum();
    case 27: return double(s.mass) * speed;
    case 28: return v.scene.momentum.x;
    case 29: return v.scene.momentum.y;
    // Cross product over speed is the part across the path, dot product over speed the part along
    // it: v = (3, 4) and a = (5, 0) give 4 here and 3 for the tangential case.
    case 30: return speed > kSlowest ? std::fabs(cross(velocityOf, accelerationOf)) / speed : 0;
    case 31: return speed > kSlowest ? std::fabs(cross(velocityOf, force)) / speed : 0;
    case 32: return speed > kSlowest ? dot(velocityOf, accelerationOf) / speed : 0;
    // Moves the moment from the world origin to O by taking off O × F. The angle plays no part,
    // since turning the axes leaves a moment in the plane unchanged.
    case 42: return s.torqueAtOrigin - cross(view.origin, force);
    case 43: {
      const Vec2d p = s.linearMomentum();
      // The momentum acts at the centre of mass, so the first term uses worldCenter and not
      // position; the body's own spin is added, then the reference point moves to O.
      return cross(vec(s.worldCenter), p) + s.angularMomentum() - cross(view.origin, p);
    }
    default:
      // A body without a recorded oscillation state reads 0 for all of these.
      if (q >= 33 && q <= 41) return v.extras.oscillation ? oscillation_value(*v.extras.oscillation, q) : 0;
      return 0;  // circuit and gas quantities read 0 for a body
  }
}

// Entries carry no number of their own: the place in the array is the quantity number, so none may
// be skipped or reordered.
std::string quantities_json() {
  std::string out = "[";
  for (int q = 0; q < kListedQuantities; ++q) {
    if (q) out.push_back(',');
    out += JsonObject()
               .boolean("followsAxes", kQuantities[q].followsAxes)
               .text("name", kQuantities[q].name)
               .boolean("sceneWide", kQuantities[q].sceneWide)
               .text("unit", kQuantities[q].unit)
               .str();
  }
  out.push_back(']');
  return out;
}

}  // namespace lab
