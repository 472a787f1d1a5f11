/*
 * Predicts one body's motion under gravity, drag, a sinusoidal driving force and springs or
 * dampers tied to fixed points, by integrating six state numbers over time. Each connection is
 * first reduced to a FixedSpring. FreeFlight turns a state into forces and those into derivatives,
 * which integrate advances from one sample time to the next. After each sample the flight is
 * checked for running into a fixed body or stretching a rope to its length, and either one ends
 * the prediction early.
 */
#include <cmath>
#include <numbers>

#include "authoring/analysis/body_outline.h"
#include "authoring/analysis/theory/runge_kutta.h"
#include "authoring/analysis/theory/theory_models.h"
#include "core/world/joint_defaults.h"

namespace lab {

namespace {

namespace jd = joint_defaults;

// A spring or damper from a point of the body to a fixed point.
struct FixedSpring {
  Vec2d arm;    // from the centre of mass to the anchor, in body axes at angle 0
  Vec2d fixed;  // the other anchor, in the world
  double stiffness = 0, damping = 0, restLength = 0;
  bool bodyIsA = true;
};

Vec2d turned(Vec2d p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

FixedSpring fixed_spring(const TheoryTask& task, const JointModel& j) {
  const TheoryBody& b = task.body;
  FixedSpring s;
  const Vector2 own = own_anchor(task.scene, j, b.index), other = other_anchor(task.scene, j, b.index);
  // Turning by −angle removes the starting rotation, so turned(arm, angle) gives the offset at any
  // later angle. At a start angle of 90° a world offset (0, 1) is stored as (1, 0).
  s.arm = turned({own.x - b.center.x, own.y - b.center.y}, -b.angle);
  s.fixed = {other.x, other.y};
  s.stiffness = j.type == JointType::damper ? 0.0 : double(jd::stiffness(j));
  s.damping = jd::damping(j);
  s.restLength = j.restLength ? double(*j.restLength)
                              : std::hypot(double(j.anchorB.x) - j.anchorA.x, double(j.anchorB.y) - j.anchorA.y);
  s.bodyIsA = task.scene.bodies[b.index].id == j.bodyA;
  return s;
}

// State: centre of mass x, y, angle, velocity x, y, angular velocity.
using State = OdeState<6>;

struct Forces {
  Vec2d force;
  double torque = 0;
  double springEnergy = 0;
};

struct FreeFlight {
  const TheoryBody& body;
  std::vector<FixedSpring> springs;
  bool turns = true;

  Forces forces(double t, const State& y) const {
    const TheoryBody& b = body;
    const Vec2d v{y[3], y[4]};
    const double speed = std::hypot(v.x, v.y);
    Forces f;
    // A coefficient that multiplies the velocity, so the quadratic part grows with speed squared:
    // dragQuadratic 2 at 3 m/s gives 2 · 3 · 3 = 18 N.
    const double drag = b.mass * b.linearDamping + b.dragLinear + b.dragQuadratic * speed;
    f.force = {b.mass * b.gravity.x - drag * v.x, b.mass * b.gravity.y - drag * v.y};
    f.torque = -b.inertia * b.angularDamping * y[5];
    if (const auto& d = b.model->drivingForce) {
      const double size = d->amplitude * std::sin(2 * std::numbers::pi * d->frequency * t + d->phase);
      f.force.x += size * std::cos(double(d->angle));
      f.force.y += size * std::sin(double(d->angle));
    }
    for (const FixedSpring& s : springs) {
      const Vec2d arm = turned(s.arm, y[2]);
      const Vec2d at{y[0] + arm.x, y[1] + arm.y};
      // The anchor moves with the centre of mass plus the turning part ω × arm.
      const Vec2d moving{v.x - y[5] * arm.y, v.y + y[5] * arm.x};
      // n points from anchor A to anchor B, as the engine's springs take it.
      Vec2d n = s.bodyIsA ? Vec2d{s.fixed.x - at.x, s.fixed.y - at.y} : Vec2d{at.x - s.fixed.x, at.y - s.fixed.y};
      const double d = std::hypot(n.x, n.y);
      // Added before the check below, so a spring whose ends coincide still counts its stored
      // energy.
      f.springEnergy += 0.5 * s.stiffness * (d - s.restLength) * (d - s.restLength);
      // Coinciding ends give no direction to pull along, and dividing by d would blow up.
      if (d <= 0.000001) continue;
      n = {n.x / d, n.y / d};
      const double along = n.x * moving.x + n.y * moving.y;
      // Positive tension draws the ends together. The damper needs the rate of lengthening: n
      // points away from the body when it is A, so moving along n shortens the spring and the sign
      // flips.
      const double tension = s.stiffness * (d - s.restLength) + s.damping * (s.bodyIsA ? -along : along);
      const Vec2d pull = s.bodyIsA ? Vec2d{tension * n.x, tension * n.y} : Vec2d{-tension * n.x, -tension * n.y};
      f.force.x += pull.x;
      f.force.y += pull.y;
      f.torque += arm.x * pull.y - arm.y * pull.x;
    }
    return f;
  }

  void derivative(double t, const State& y, State& dy) const {
    const Forces f = forces(t, y);
    // A body that may not turn, or has no inertia, gets no angular acceleration, which also avoids
    // dividing by zero.
    dy = {y[3], y[4], turns ? y[5] : 0.0, f.force.x / body.mass, f.force.y / body.mass,
          turns && body.inertia > 0 ? f.torque / body.inertia : 0.0};
  }
};

// The fixed bodies the flight may land on: not the body's own connections,
// nor sensors.
std::vector<Outline> landing_places(const TheoryTask& task) {
  std::vector<Outline> out;
  const SceneModel& scene = task.scene;
  const UniqueID& own = scene.bodies[task.body.index].id;
  for (const BodyModel& other : scene.bodies) {
    if (other.type != BodyType::staticBody || other.isSensor) continue;
    bool joined = false;
    for (const JointModel& j : scene.joints) {
      joined = joined || (j.bodyA == own && j.bodyB == other.id) || (j.bodyB == own && j.bodyA == other.id);
    }
    if (!joined) out.push_back(body_outline(other));
  }
  return out;
}

}  // namespace

std::optional<TheoryPrediction> free_flight(const TheoryTask& task, const std::vector<const JointModel*>& springs,
                                            const std::optional<RopeLimit>& rope) {
  const TheoryBody& b = task.body;
  FreeFlight model{b, {}, !b.model->fixedRotation};
  for (const JointModel* j : springs) model.springs.push_back(fixed_spring(task, *j));
  const std::vector<Outline> places = landing_places(task);
  std::vector<double> gaps(places.size());

  TheoryPrediction p;
  p.model = TheoryModel::freeFlight;
  p.samples.reserve(std::size_t(task.steps) + 1);
  State y{b.center.x, b.center.y, b.angle, b.velocity.x, b.velocity.y, b.angularVelocity};
  double step = 0;
  for (int k = 0; k <= task.steps; ++k) {
    const double t = k * task.interval;
    // If the integrator gives up, the samples so far are returned and endsAt is not set here.
    if (k > 0 && !integrate<6>(y, t - task.interval, t, task.interval, step,
                                [&](double tt, const State& s, State& ds) { model.derivative(tt, s, ds); })) {
      break;
    }
    State dy;
    model.derivative(t, y, dy);
    const Vec2d com{y[0], y[1]};
    p.samples.push_back(b.sample(t, com, y[2], {y[3], y[4]}, {dy[3], dy[4]}, dy[2], model.forces(t, y).springEnergy));
    // Landing: reaching into a fixed body while closing in on it.
    const Outline here = body_outline(*b.model, p.samples.back().position, y[2]);
    bool landed = false;
    for (std::size_t i = 0; i < places.size(); ++i) {
      const double gap = outline_gap(here, places[i]);
      // A negative gap means overlap, and it must also have shrunk since the last sample: 0.02
      // then −0.01 lands, −0.03 then −0.02 is moving out and does not. The start has no earlier
      // gap to compare with.
      landed = landed || (k > 0 && gap < 0 && gap < gaps[i]);
      gaps[i] = gap;
    }
    // Skipping k = 0 lets a body start at full rope length and move inwards. The sample that
    // reaches the length is kept as the last one.
    const bool taut = rope && k > 0 && std::hypot(com.x - rope->pivot.x, com.y - rope->pivot.y) >= rope->length;
    if (landed || taut) {
      p.endsAt = t;
      break;
    }
  }
  return p;
}

}  // namespace lab
