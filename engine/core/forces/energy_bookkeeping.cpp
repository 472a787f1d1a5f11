/*
 * Sums the world's mechanical energy and steers it back to a stored reference by changing
 * velocities only. keep_energy groups connected dynamic bodies, splits each group's motion into
 * its mean velocity and the rest, and scales the rest and the spins by one common factor. When the
 * energy may rightly change, or the correction would be too large or has nothing to act on, the
 * present energy becomes the new reference instead.
 */
#include "core/forces/energy_bookkeeping.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/world/bodies.h"
#include "core/world/contact_rules.h"

namespace lab {

namespace {

constexpr double kLeastKinetic = 0.000000001;
constexpr double kLargestScale = 0.002;  // speed change the correction may make

// A touching contact that loses energy (friction or inelastic) on a dynamic body.
bool lossy_contact(b2World& world) {
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    const bool dynamic = c->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody ||
                         c->GetFixtureB()->GetBody()->GetType() == b2_dynamicBody;
    if (dynamic && (c->GetFriction() > 0 || c->GetRestitution() < 1)) return true;
  }
  return false;
}

// Follows parents to the index that is its own parent, shortening the chain on the way: with
// 3→2→1→1, a call for 3 links it straight to 1 and returns 1.
std::size_t root(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

double mechanical_energy(const Box2DAdapter& a) {
  const b2Vec2 g = a.world->GetGravity();
  double e = 0;
  for (const b2Body* b : a.bodies) {
    if (!b || b->GetType() != b2_dynamicBody) continue;
    const double m = b->GetMass(), v = b->GetLinearVelocity().Length(), w = b->GetAngularVelocity();
    // Height counts as −m·g·p: mass 2 at y = 3 under gravity (0, −10) with scale 1 holds +60. The
    // zero lies at the origin, so only differences mean something.
    e += 0.5 * m * v * v + 0.5 * inertia_about_center(b) * w * w - m * b->GetGravityScale() * b2Dot(g, b->GetWorldCenter());
  }
  for (const EngineSpring& s : a.springs) {
    if (!s.bodyA || !s.bodyB || !(s.stiffness > 0)) continue;
    const double d = (s.bodyB->GetWorldPoint(s.localAnchorB) - s.bodyA->GetWorldPoint(s.localAnchorA)).Length();
    // A separator stores energy only while compressed: with rest length 2, a distance of 1.5 gives
    // 0.5 and a distance of 3 gives 0, where a spring would give 1.
    const double stretch = s.separator ? std::max(0.0, s.restLength - d) : d - s.restLength;
    e += 0.5 * s.stiffness * stretch * stretch;
  }
  for (const TorsionSpring& s : a.torsionSprings) {
    if (!s.bodyA || !s.bodyB) continue;
    const double twist = double(s.bodyB->GetAngle()) - s.bodyA->GetAngle() - s.restAngle;
    e += 0.5 * s.stiffness * twist * twist;
  }
  return e;
}

void keep_energy(Box2DAdapter& a, ForceRuntime& f) {
  if (!f.conservative || !a.currentScene.worldSettings.conserveEnergy) return;
  const double energy = mechanical_energy(a);
  // While such a contact lasts the reference follows the energy, so what friction or an impact
  // took is not given back.
  if (lossy_contact(*a.world) || !f.energyReference) {
    f.energyReference = energy;
    return;
  }
  // Bodies joined by a joint or an engine spring move as one group.
  const std::size_t n = a.bodies.size();
  std::vector<std::size_t> parent(n);
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  auto join = [&](b2Body* x, b2Body* y) {
    const int ix = body_index(x), iy = body_index(y);
    if (ix < 0 || iy < 0 || std::size_t(ix) >= n || std::size_t(iy) >= n) return;
    // Fixed bodies do not link groups; otherwise two pendulums on one wall would share a mean
    // velocity.
    if (x->GetType() != b2_dynamicBody || y->GetType() != b2_dynamicBody) return;
    parent[root(parent, std::size_t(ix))] = root(parent, std::size_t(iy));
  };
  for (b2Joint* j = a.world->GetJointList(); j; j = j->GetNext()) join(j->GetBodyA(), j->GetBodyB());
  for (const EngineSpring& s : a.springs) join(s.bodyA, s.bodyB);
  std::vector<double> mass(n, 0), px(n, 0), py(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const b2Body* b = a.bodies[i];
    if (!b || b->GetType() != b2_dynamicBody) continue;
    const std::size_t r = root(parent, i);
    mass[r] += b->GetMass();
    px[r] += b->GetMass() * b->GetLinearVelocity().x;
    py[r] += b->GetMass() * b->GetLinearVelocity().y;
  }
  auto group_velocity = [&](std::size_t r) {
    return mass[r] > 0 ? b2Vec2(float(px[r] / mass[r]), float(py[r] / mass[r])) : b2Vec2_zero;
  };
  double inner = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const b2Body* b = a.bodies[i];
    if (!b || b->GetType() != b2_dynamicBody || !(mass[root(parent, i)] > 0)) continue;
    const double dv = (b->GetLinearVelocity() - group_velocity(root(parent, i))).Length(), w = b->GetAngularVelocity();
    inner += 0.5 * b->GetMass() * dv * dv + 0.5 * inertia_about_center(b) * w * w;
  }
  // The whole difference is put into the inner motion: reference 50, energy 49.98 and inner 10
  // want 10.02, a scale of √1.002 ≈ 1.001. Positions stay, so the potential energy does not
  // change.
  const double wanted = (*f.energyReference - energy) + inner;
  // Too little inner motion would make the division below blow up, and a negative `wanted` has no
  // square root.
  if (!(inner > kLeastKinetic) || !(wanted > kLeastKinetic)) {
    f.energyReference = energy;
    return;
  }
  const double scale = std::sqrt(wanted / inner);
  if (!(std::fabs(scale - 1) < kLargestScale)) {
    f.energyReference = energy;  // too large a drift to be the solver's
    return;
  }
  const float k = static_cast<float>(scale);
  for (std::size_t i = 0; i < n; ++i) {
    b2Body* b = a.bodies[i];
    if (!b || b->GetType() != b2_dynamicBody || !(mass[root(parent, i)] > 0)) continue;
    const b2Vec2 v = group_velocity(root(parent, i));
    // Deviations from the mean, weighted by mass, sum to zero, so scaling them leaves the group's
    // momentum unchanged. The means come from the sums taken before this loop, so bodies already
    // changed do not shift them.
    b->SetLinearVelocity(v + k * (b->GetLinearVelocity() - v));
    b->SetAngularVelocity(k * b->GetAngularVelocity());
  }
}

}  // namespace lab
