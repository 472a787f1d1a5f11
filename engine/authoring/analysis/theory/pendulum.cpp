#include <cmath>
#include <numbers>

#include "authoring/analysis/theory/runge_kutta.h"
#include "authoring/analysis/theory/theory_models.h"

namespace lab {

namespace {

constexpr double kAtCenter = 0.001;   // m: a rope's or rod's end at the centre of mass
constexpr double kSlack = 0.001;      // m: a rope this much shorter than its length is slack
constexpr double kInward = 0.000001;  // m/s: moving towards the pivot

double connection_length(const JointModel& j) {
  return j.restLength ? double(*j.restLength)
                      : std::hypot(double(j.anchorB.x) - j.anchorA.x, double(j.anchorB.y) - j.anchorA.y);
}

// State: the angle φ of the line from the pivot to the centre of mass, its
// rate, and (for a rope or rod, whose end at the centre lets the body spin
// on its own) the body's angle and angular velocity.
using State = OdeState<4>;

}  // namespace

std::optional<TheoryPrediction> pendulum(const TheoryTask& task, const JointModel& j) {
  const TheoryBody& b = task.body;
  const Vector2 pivotAt = other_anchor(task.scene, j, b.index);
  const Vec2d pivot{pivotAt.x, pivotAt.y};
  const Vec2d r0{b.center.x - pivot.x, b.center.y - pivot.y};
  const double d0 = std::hypot(r0.x, r0.y);
  const bool pin = j.type == JointType::revolute;
  double radius = d0;     // of the circle the centre of mass runs on
  double inertia = 0;     // about the pivot, of the swing
  double rate0 = 0;       // dφ/dt at the start
  if (pin) {
    if (b.model->fixedRotation || j.enableLimit.value_or(false)) return std::nullopt;
    inertia = b.mass * d0 * d0 + b.inertia;
    // The pin's impulse has no moment about the pivot: the angular momentum
    // about it carries over into the swing.
    const double momentum = b.mass * (r0.x * b.velocity.y - r0.y * b.velocity.x) + b.inertia * b.angularVelocity;
    rate0 = inertia > 0 ? momentum / inertia : 0;
  } else {
    const Vector2 end = own_anchor(task.scene, j, b.index);
    if (std::hypot(end.x - b.center.x, end.y - b.center.y) > kAtCenter) return std::nullopt;
    const double length = connection_length(j);
    radius = length > 0.000001 ? length : d0;
    const double radial = d0 > 0 ? (r0.x * b.velocity.x + r0.y * b.velocity.y) / d0 : 0;
    if (j.type == JointType::rope && (d0 < radius - kSlack || radial < -kInward)) {
      return free_flight(task, {}, RopeLimit{pivot, radius});
    }
    if (!(radius > 0)) return std::nullopt;
    inertia = b.mass * radius * radius;
    rate0 = d0 > 0 ? (r0.x * b.velocity.y - r0.y * b.velocity.x) / (d0 * radius) : 0;
  }
  if (!(inertia > 0)) return std::nullopt;

  const double phi0 = std::atan2(r0.y, r0.x);
  const auto unit = [](double phi) { return Vec2d{std::cos(phi), std::sin(phi)}; };
  // φ'' and the body's own spin rate of change.
  const auto rates = [&](double t, const State& y, double& phiAcc, double& spinAcc) {
    const Vec2d u = unit(y[0]);
    const Vec2d r{radius * u.x, radius * u.y};
    Vec2d force{b.mass * b.gravity.x, b.mass * b.gravity.y};
    if (const auto& d = b.model->drivingForce) {
      const double size = d->amplitude * std::sin(2 * std::numbers::pi * d->frequency * t + d->phase);
      force.x += size * std::cos(double(d->angle));
      force.y += size * std::sin(double(d->angle));
    }
    const double speed = std::fabs(y[1]) * radius;
    const double drag = b.mass * b.linearDamping + b.dragLinear + b.dragQuadratic * speed;
    double torque = r.x * force.y - r.y * force.x - drag * radius * radius * y[1];
    if (pin) torque -= b.inertia * b.angularDamping * y[1];
    phiAcc = torque / inertia;
    spinAcc = pin ? phiAcc : -b.angularDamping * y[3];
  };
  const auto derivative = [&](double t, const State& y, State& dy) {
    double phiAcc = 0, spinAcc = 0;
    rates(t, y, phiAcc, spinAcc);
    dy = {y[1], phiAcc, y[3], spinAcc};
  };

  TheoryPrediction p;
  p.model = TheoryModel::pendulum;
  p.samples.reserve(std::size_t(task.steps) + 1);
  const double spin0 = pin ? rate0 : (b.model->fixedRotation ? 0.0 : b.angularVelocity);
  State y{phi0, rate0, b.angle, spin0};
  double step = 0;
  for (int k = 0; k <= task.steps; ++k) {
    const double t = k * task.interval;
    if (k > 0 && !integrate<4>(y, t - task.interval, t, task.interval, step, derivative)) break;
    double phiAcc = 0, spinAcc = 0;
    rates(t, y, phiAcc, spinAcc);
    const Vec2d u = unit(y[0]);
    const Vec2d tangent{-u.y, u.x};
    const Vec2d com{pivot.x + radius * u.x, pivot.y + radius * u.y};
    const Vec2d v{radius * y[1] * tangent.x, radius * y[1] * tangent.y};
    const double centripetal = radius * y[1] * y[1];
    const Vec2d a{radius * phiAcc * tangent.x - centripetal * u.x, radius * phiAcc * tangent.y - centripetal * u.y};
    const double angle = pin ? b.angle + (y[0] - phi0) : y[2];
    p.samples.push_back(b.sample(t, com, angle, v, a, pin ? y[1] : y[3]));
  }
  return p;
}

}  // namespace lab
