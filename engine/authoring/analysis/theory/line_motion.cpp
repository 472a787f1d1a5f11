// The slide and the pulley: uniform acceleration along one direction.
#include <cmath>

#include "authoring/analysis/body_outline.h"
#include "authoring/analysis/theory/theory_models.h"
#include "core/world/joint_defaults.h"

namespace lab {

namespace {

namespace jd = joint_defaults;

constexpr double kAtCenter = 0.001;    // m
constexpr double kStill = 1e-9;        // rad/s: a body that does not turn
constexpr double kAcross = 0.001;      // m/s: a start velocity off the line
constexpr double kRopeSlack = 0.001;   // m/s: a start the rope does not allow
constexpr double kTouchMargin = 0.01;  // m
// Keeps rounding from ending a slide that starts exactly on a limit.
constexpr double kLimitSlack = 1e-9;

double dot(Vec2d a, Vec2d b) { return a.x * b.x + a.y * b.y; }

bool at_center(const TheoryBody& b, Vector2 p) { return std::hypot(p.x - b.center.x, p.y - b.center.y) <= kAtCenter; }

// Something pushes the body besides gravity and the connection.
bool driven_or_damped(const TheoryBody& b) {
  // Angular damping is left out, since along_line keeps the angle fixed.
  return b.linearDamping > 0 || b.dragLinear > 0 || b.dragQuadratic > 0 || b.model->drivingForce;
}

// Its outline's box, grown by 1 cm, meets another body's.
bool touches_another(const SceneModel& scene, std::size_t body, std::optional<std::size_t> allowed = std::nullopt) {
  const Outline own = body_outline(scene.bodies[body]);
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    // The allowed body is one the model expects contact with, such as the guide of a slide.
    if (i == body || (allowed && i == *allowed)) continue;
    if (boxes_overlap(own, body_outline(scene.bodies[i]), kTouchMargin)) return true;
  }
  return false;
}

// Along u from the start with speed v0 and acceleration a; `leaves` says
// where the model stops holding, from the distance s along u.
template <typename Leaves>
TheoryPrediction along_line(const TheoryTask& task, TheoryModel model, Vec2d u, double v0, double a, Leaves leaves) {
  const TheoryBody& b = task.body;
  TheoryPrediction p;
  p.model = model;
  p.samples.reserve(std::size_t(task.steps) + 1);
  for (int k = 0; k <= task.steps; ++k) {
    const double t = k * task.interval;
    // Closed form, so errors do not build up from sample to sample. u has to be a unit vector for
    // s to be a distance.
    const double s = v0 * t + 0.5 * a * t * t, v = v0 + a * t;
    const Vec2d com{b.center.x + u.x * s, b.center.y + u.y * s};
    p.samples.push_back(b.sample(t, com, b.angle, {u.x * v, u.y * v}, {u.x * a, u.y * a}, 0));
    // Tested after the sample is stored, so the last sample is the first one outside the model's
    // range.
    if (leaves(s)) {
      p.endsAt = t;
      break;
    }
  }
  return p;
}

}  // namespace

// Returns nothing as soon as one assumption of straight, uniformly accelerated motion fails, and
// otherwise leaves the sampling to along_line.
std::optional<TheoryPrediction> slide(const TheoryTask& task, const JointModel& j) {
  const TheoryBody& b = task.body;
  const SceneModel& scene = task.scene;
  const std::optional<std::size_t> other = other_body(scene, j, b.index);
  if (!other || scene.bodies[*other].type != BodyType::staticBody || j.motorFormula) return std::nullopt;
  if (j.slotRadius && std::fabs(*j.slotRadius) > jd::kMinSlotRadius) return std::nullopt;
  // For a slot, the anchor must sit at the centre of mass and the body must not spin, because the
  // prediction holds its angle constant.
  if (j.type == JointType::slot && (!at_center(b, own_anchor(scene, j, b.index)) || std::fabs(b.angularVelocity) >= kStill)) {
    return std::nullopt;
  }
  if (driven_or_damped(b) || touches_another(scene, b.index, other)) return std::nullopt;
  const Vector2 axis = jd::axis(j);
  const Vec2d u{axis.x, axis.y};
  // The guide's translation grows as body B moves along the axis.
  const double sign = scene.bodies[b.index].id == j.bodyB ? 1.0 : -1.0;
  double a = dot(u, b.gravity);
  if (j.type == JointType::actuator) {
    // Only a constant force; a speed-driven actuator is a motor.
    if (!jd::torque_mode(j)) return std::nullopt;
    // The motor pushes body B along the axis and body A against it: 10 N on a 2 kg body A changes
    // a by −5 m/s².
    a += sign * double(j.maxMotorForce.value_or(jd::kTorqueModeForce)) / b.mass;
  }
  const double v0 = dot(u, b.velocity);
  // The cross product with u is the speed at right angles to the line, which the model cannot
  // represent.
  const double across = std::fabs(u.x * b.velocity.y - u.y * b.velocity.x);
  if (across >= kAcross) return std::nullopt;
  const bool limited = j.enableLimit.value_or(false);
  // Sorting accepts limits given in either order; an unset limit counts as 0.
  const double lower = std::min(j.lowerLimit.value_or(0), j.upperLimit.value_or(0));
  const double upper = std::max(j.lowerLimit.value_or(0), j.upperLimit.value_or(0));
  return along_line(task, TheoryModel::slide, u, v0, a, [&](double s) {
    // For body A the translation runs opposite to s: with limits 0 and 2, s = −1.5 is translation
    // 1.5 and holds, while s = 0.1 is −0.1 and ends the slide.
    const double translation = sign * s;
    return limited && (translation < lower - kLimitSlack || translation > upper + kLimitSlack);
  });
}

std::optional<TheoryPrediction> pulley(const TheoryTask& task, const JointModel& j) {
  const SceneModel& scene = task.scene;
  const TheoryBody& self = task.body;
  if (!scene.fieldRegions.empty() || scene.worldSettings.linearDamping > 0) return std::nullopt;
  const auto found = task.adapter.jointMap.find(j.id);
  // The type check has to come before the static_cast below.
  if (found == task.adapter.jointMap.end() || found->second->GetType() != e_pulleyJoint) return std::nullopt;
  const auto* joint = static_cast<const b2PulleyJoint*>(found->second);
  const std::optional<std::size_t> other = other_body(scene, j, self.index);
  if (!other) return std::nullopt;
  // The partner has to be a dynamic body with positive mass, or theory_body returns nothing.
  const std::optional<TheoryBody> partner = theory_body(scene, task.adapter, *other);
  if (!partner) return std::nullopt;
  // The ratio applies to B's side only, so the equations need the joint's own order, whichever
  // body is being predicted.
  const bool selfIsA = scene.bodies[self.index].id == j.bodyA;
  const TheoryBody& A = selfIsA ? self : *partner;
  const TheoryBody& B = selfIsA ? *partner : self;

  for (const TheoryBody* body : {&A, &B}) {
    const BodyModel& m = *body->model;
    for (const JointModel& k : scene.joints) {
      // Joints are told apart by address, so j must refer to an element of scene.joints; a copy
      // would count as a second joint and be declined.
      if (&k != &j && (k.bodyA == m.id || k.bodyB == m.id)) return std::nullopt;
    }
    // No body is allowed as a contact here, so the two hanging bodies may not touch each other
    // either.
    if (!at_center(*body, own_anchor(scene, j, body->index)) || touches_another(scene, body->index)) return std::nullopt;
    if ((m.charge && *m.charge != 0) || m.conductor || m.linearDamping > 0) return std::nullopt;
    if (std::fabs(body->angularVelocity) >= kStill || driven_or_damped(*body)) return std::nullopt;
  }
  const Scale& k = task.adapter.scale;
  const auto ground = [&](b2Vec2 p) { return Vec2d{k.to_si(p.x, dim::length), k.to_si(p.y, dim::length)}; };
  const auto unit_from = [](Vec2d from, Vec2d to) {
    const double d = std::hypot(to.x - from.x, to.y - from.y);
    // A body exactly at its ground anchor gives no direction, so straight down is taken.
    return d > 0 ? Vec2d{(to.x - from.x) / d, (to.y - from.y) / d} : Vec2d{0, -1};
  };
  const Vector2 endA = own_anchor(scene, j, A.index), endB = own_anchor(scene, j, B.index);
  // uA and uB point from the ground anchor to the body, so positive motion lengthens that side of
  // the rope.
  const Vec2d uA = unit_from(ground(joint->GetGroundAnchorA()), {endA.x, endA.y});
  const Vec2d uB = unit_from(ground(joint->GetGroundAnchorB()), {endB.x, endB.y});
  // The floor keeps the divisions by r below finite.
  const double r = std::max(double(j.pulleyRatio.value_or(1)), double(jd::kMinPulleyRatio));
  const double gA = dot(uA, A.gravity), gB = dot(uB, B.gravity);
  // The rope keeps lengthA + r · lengthB constant, so these speeds must cancel: with r = 2, A
  // moving out at 2 m/s needs B moving in at 1 m/s.
  if (std::fabs(dot(uA, A.velocity) + r * dot(uB, B.velocity)) >= kRopeSlack) return std::nullopt;
  // Comes from tension T on A, r · T on B and aB = −aA / r. With masses 3 and 1, r = 1 and 10 m/s²
  // along both sides, aA = (30 − 10) / 4 = 5 m/s².
  const double aA = (A.mass * gA - (B.mass / r) * gB) / (A.mass + B.mass / (r * r));
  // The left side is the rope's tension, 3 · (10 − 5) = 15 N in that example; a rope cannot push.
  if (A.mass * (gA - aA) < 0) return std::nullopt;  // the rope would go slack
  const double v0A = dot(uA, A.velocity);

  // Body B moves by −s/r along uB for every s of body A along uA.
  const Vec2d u = selfIsA ? uA : uB;
  const double v0 = selfIsA ? v0A : -v0A / r;
  const double a = selfIsA ? aA : -aA / r;
  const double across = std::fabs(u.x * self.velocity.y - u.y * self.velocity.x);
  if (across >= kAcross) return std::nullopt;
  return along_line(task, TheoryModel::pulley, u, v0, a, [](double) { return false; });
}

}  // namespace lab
