/*
 * Builds the description of one dynamic body that the theory models calculate with, and turns
 * their computed motion into full samples. theory_body takes pose, velocity and density from the
 * scene, but the centre of mass and inertia from the Box2D body, converted to SI units. The models
 * follow the centre of mass; sample then derives the origin's motion, the energies and the net
 * force from it.
 */
#include "authoring/analysis/theory/theory_body.h"

#include <cmath>

#include "core/description/body_geometry.h"

namespace lab {

namespace {

Vec2d turned(Vec2d p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace

Vec2d TheoryBody::origin_at(Vec2d com, double a) const {
  const Vec2d r = turned(localCenter, a);
  return {com.x - r.x, com.y - r.y};
}

double TheoryBody::gravity_energy(Vec2d com) const {
  const double zero = model && model->potentialZeroY ? double(*model->potentialZeroY) : 0.0;
  // Height counts from potentialZeroY: 2 kg at y = 4 with zero at 1 and gravity (0, −10) gives 60
  // J.
  return -mass * (gravity.x * com.x + gravity.y * (com.y - zero));
}

TheorySample TheoryBody::sample(double t, Vec2d com, double a, Vec2d v, Vec2d acc, double omega,
                                double otherEnergy) const {
  TheorySample s;
  s.t = t;
  s.position = origin_at(com, a);
  s.velocity = v;
  s.acceleration = acc;
  s.angularVelocity = omega;
  s.kineticEnergy = 0.5 * mass * (v.x * v.x + v.y * v.y) + 0.5 * inertia * omega * omega;
  s.potentialEnergy = gravity_energy(com) + otherEnergy;
  s.force = {mass * acc.x, mass * acc.y};
  // The origin turns about the centre of mass.
  const Vec2d r{s.position.x - com.x, s.position.y - com.y};
  s.originVelocity = {v.x - omega * r.y, v.y + omega * r.x};
  return s;
}

std::optional<TheoryBody> theory_body(const SceneModel& scene, const Box2DAdapter& adapter, std::size_t index) {
  // Scene and adapter bodies are matched by index, so both lists must keep the same order.
  if (index >= scene.bodies.size() || index >= adapter.bodies.size() || !adapter.bodies[index]) return std::nullopt;
  const BodyModel& m = scene.bodies[index];
  if (m.type != BodyType::dynamicBody) return std::nullopt;
  const AreaAndCentroid area = body_area(m);
  TheoryBody b;
  b.index = index;
  // Points into the scene, which must outlive the returned body.
  b.model = &m;
  b.mass = double(m.material.density) * area.area;
  // Written as a negation so that NaN is rejected too.
  if (!(b.mass > 0) || !std::isfinite(b.mass)) return std::nullopt;
  // Box2D knows the inertia of every shape, parts and custom values included.
  const b2Body* body = adapter.bodies[index];
  const Scale& k = adapter.scale;
  const b2Vec2 lc = body->GetLocalCenter();
  const double solverMass = body->GetMass();
  // GetInertia is about the body's origin, so the parallel-axis term comes off: inertia 5 with
  // mass 2 and centre (1, 0) leaves 3.
  const double aboutCenter = double(body->GetInertia()) - solverMass * (double(lc.x) * lc.x + double(lc.y) * lc.y);
  b.inertia = std::max(0.0, k.to_si(aboutCenter, dim::inertia));
  b.localCenter = {k.to_si(lc.x, dim::length), k.to_si(lc.y, dim::length)};
  b.angle = m.transform.angle;
  const Vec2d r = turned(b.localCenter, b.angle);
  b.center = {m.transform.position.x + r.x, m.transform.position.y + r.y};
  b.velocity = {m.velocity.x, m.velocity.y};
  b.angularVelocity = m.fixedRotation ? 0.0 : double(m.angularVelocity);
  const Vector2 g = scene.worldSettings.gravity;
  b.gravity = {double(g.x) * m.gravityScale, double(g.y) * m.gravityScale};
  b.linearDamping = double(m.linearDamping) + scene.worldSettings.linearDamping;
  b.angularDamping = double(m.angularDamping) + scene.worldSettings.angularDamping;
  if (m.airDrag) {
    b.dragLinear = std::max(0.0, double(m.airDrag->linear));
    b.dragQuadratic = std::max(0.0, double(m.airDrag->quadratic));
  }
  return b;
}

}  // namespace lab
