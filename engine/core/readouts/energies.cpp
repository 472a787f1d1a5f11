/*
 * Works out the kinetic and potential energy of the bodies in a snapshot, with totals for the
 * scene. Motion, mass and joint state come from the snapshot, while charges, stiffness and gravity
 * come from the adapter's current scene, so the indices of the two must match. snapshot_energies
 * goes through bodies, then joints, then pairs, and the later passes add to what the first one
 * set.
 */
#include "core/readouts/energies.h"

#include "core/world/contact_rules.h"

#include <cmath>

namespace lab {

namespace {

// Coulomb's constant; the scene charge unit is chosen so that it is the same
// number in every unit scale.
constexpr double kCoulomb = 8987551792.3;
constexpr double kDefaultStiffness = 50;

double stiffness_of(const JointModel& j) {
  // The default serves springs and torsion springs that give no stiffness. Zero or negative
  // stiffness stores no energy.
  const double k = j.stiffness.value_or(float(kDefaultStiffness));
  return k > 0 ? k : 0;
}

double distance(Vector2 a, Vector2 b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// The elastic energy a joint stores in this snapshot.
double joint_elastic_energy(const JointModel& j, const JointSnapshot& js) {
  switch (j.type) {
    case JointType::spring: {
      // Without a rest length, the distance between the model's own anchors counts as unstretched.
      // With stiffness 50, rest 2 and a present length of 2.5, the energy is 0.5 * 50 * 0.25 =
      // 6.25.
      const double rest = j.restLength ? double(*j.restLength) : distance(j.anchorA, j.anchorB);
      const double stretch = distance(js.anchorA, js.anchorB) - rest;
      return 0.5 * stiffness_of(j) * stretch * stretch;
    }
    case JointType::torsionSpring: {
      // From the snapshot, so that a recorded spring reads as it was, even
      // after it broke.
      if (!js.angle) return 0;
      const double turned = *js.angle;
      return 0.5 * stiffness_of(j) * turned * turned;
    }
    case JointType::slot: {
      // Unlike the springs, a slot has no default stiffness: unset means no energy.
      if (!j.stiffness || *j.stiffness <= 0) return 0;
      // Slots with a radius beyond the tolerance count as storing nothing.
      if (j.slotRadius && std::fabs(*j.slotRadius) > 0.0001f) return 0;
      // From the snapshot, so that a recorded one reads as it was.
      if (!js.translation) return 0;
      const double x = *js.translation;
      return 0.5 * double(*j.stiffness) * x * x;
    }
    default:
      return 0;
  }
}

}  // namespace

// Entries stay null for bodies the snapshot lacks, and indices outside the range are dropped. The
// pointers refer into s.bodies, so s must outlive the result.
std::vector<const BodySnapshot*> bodies_by_index(const PhysicsSnapshot& s, std::size_t count) {
  std::vector<const BodySnapshot*> out(count, nullptr);
  for (const BodySnapshot& b : s.bodies) {
    if (b.index >= 0 && std::size_t(b.index) < count) out[std::size_t(b.index)] = &b;
  }
  return out;
}

SnapshotEnergies snapshot_energies(const Box2DAdapter& a, const PhysicsSnapshot& s) {
  const SceneModel& scene = a.currentScene;
  const std::size_t n = scene.bodies.size();
  SnapshotEnergies e;
  e.kinetic.assign(n, 0);
  e.potential.assign(n, 0);
  const std::vector<const BodySnapshot*> bodies = bodies_by_index(s, n);
  // Also false for -1 and for bodies missing from the snapshot, so callers may pass failed
  // lookups.
  auto dynamic = [&](int i) { return i >= 0 && std::size_t(i) < n && bodies[std::size_t(i)] && bodies[std::size_t(i)]->dynamic; };
  // Energy stored between two bodies goes to the dynamic ones, halved when both are.
  auto share = [&](int i, int j, double energy) {
    const bool di = dynamic(i), dj = dynamic(j);
    if (di && dj) {
      e.potential[std::size_t(i)] += energy / 2;
      e.potential[std::size_t(j)] += energy / 2;
    } else if (di) {
      e.potential[std::size_t(i)] += energy;
    } else if (dj) {
      e.potential[std::size_t(j)] += energy;
    }
    // Tells the caller whether a body took the energy, so that the scene total matches what was
    // handed out.
    return di || dj;
  };

  const Vector2 g = scene.worldSettings.gravity;
  for (std::size_t i = 0; i < n; ++i) {
    const BodySnapshot* b = bodies[i];
    if (!b || !b->dynamic) continue;
    const BodyModel& m = scene.bodies[i];
    const double v2 = double(b->velocity.x) * b->velocity.x + double(b->velocity.y) * b->velocity.y;
    const double w = b->angularVelocity;
    const double kinetic = 0.5 * b->mass * v2 + 0.5 * double(b->inertia) * w * w;
    const double y0 = m.potentialZeroY.value_or(0.0f);
    // The zero height shifts y alone; x counts from the origin. Mass 2, gravity (0, -10), scale 1,
    // height 3 and zero height 1 give -2 * (-10 * 2) = 40.
    const double gravitational =
        -double(b->mass) * m.gravityScale * (double(g.x) * b->worldCenter.x + double(g.y) * (b->worldCenter.y - y0));
    e.kinetic[i] = kinetic;
    // Assigns instead of adding, so this loop must run before the joint and pair passes.
    e.potential[i] = gravitational;
    e.scene.kinetic += kinetic;
    e.scene.gravitational += gravitational;
  }

  for (const JointSnapshot& js : s.joints) {
    if (js.index < 0 || std::size_t(js.index) >= scene.joints.size()) continue;
    const JointModel& j = scene.joints[std::size_t(js.index)];
    const double energy = joint_elastic_energy(j, js);
    if (energy == 0) continue;
    auto found = [&](const UniqueID& id) {
      auto it = a.bodyMap.find(id);
      // -1 reads as not dynamic, so a joint with one unmapped end gives its energy to the other
      // end if that is dynamic.
      return it == a.bodyMap.end() ? -1 : body_index(it->second);
    };
    if (share(found(j.bodyA), found(j.bodyB), energy)) e.scene.elastic += energy;
  }

  // Pairs: charges, and masses when universal gravitation is on.
  const bool gravitation = scene.worldSettings.universalGravitation;
  const double G = scene.worldSettings.gravitationalConstant;
  // Softening length, in the scene's length scale. Two bodies with the same centre divide by sigma
  // and not by zero.
  const double sigma = 0.001 * (a.scale.is_identity() ? 1.0 : a.scale.length);
  std::vector<int> members;
  for (std::size_t i = 0; i < n; ++i) {
    if (!bodies[i]) continue;
    const bool charged = scene.bodies[i].charge && *scene.bodies[i].charge != 0;
    // Bodies that cannot interact are left out, which keeps the quadratic pair loop short.
    if (charged || (gravitation && bodies[i]->mass > 0)) members.push_back(int(i));
  }
  for (std::size_t p = 0; p < members.size(); ++p) {
    const int i = members[p];
    const BodySnapshot& bi = *bodies[std::size_t(i)];
    const double qi = scene.bodies[std::size_t(i)].charge.value_or(0.0f);
    // Starting at p + 1 visits a pair once and never pairs a body with itself.
    for (std::size_t q = p + 1; q < members.size(); ++q) {
      const int j = members[q];
      if (!dynamic(i) && !dynamic(j)) continue;
      const BodySnapshot& bj = *bodies[std::size_t(j)];
      const double r2 = std::pow(double(bj.worldCenter.x) - bi.worldCenter.x, 2) +
                        std::pow(double(bj.worldCenter.y) - bi.worldCenter.y, 2);
      const double soft = std::sqrt(r2 + sigma * sigma);
      const double qj = scene.bodies[std::size_t(j)].charge.value_or(0.0f);
      // Like charges give positive energy, opposite ones negative. Two charges of 1e-6 at distance
      // 1 give about 0.009.
      double energy = kCoulomb * qi * qj / soft;
      // Both masses are tested because a charged body is a member even without mass.
      if (gravitation && bi.mass > 0 && bj.mass > 0) energy -= G * double(bi.mass) * bj.mass / soft;
      if (energy == 0) continue;
      // The result needs no test, since pairs without a dynamic body were skipped above.
      share(i, j, energy);
      e.scene.interaction += energy;
    }
  }
  return e;
}

}  // namespace lab
