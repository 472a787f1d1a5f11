#include "core/readouts/recording.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/forces/orbits.h"
#include "core/readouts/oscillation.h"
#include "core/readouts/time_lookup.h"
#include "core/world/contact_rules.h"
#include "core/support/limits.h"

namespace lab {

namespace {

// A resting body is sampled at most this often (per second of scene time).
constexpr double kRestingSamplesPerSecond = 30;
constexpr double kRestingSpeed = 0.001;

Vec2d vec(Vector2 v) { return {v.x, v.y}; }
double cross(Vec2d a, Vec2d b) { return a.x * b.y - a.y * b.x; }

// Keeps an array within `capacity` by dropping its oldest half when full.
template <typename T>
void make_room(std::vector<T>& records, std::size_t capacity) {
  if (records.size() < capacity) return;
  records.erase(records.begin(), records.begin() + std::ptrdiff_t(records.size() / 2));
}

// Grows a trace's storage in doubling steps that stop at its capacity, so
// that the budget holds for the storage and not only for the samples.
void reserve_for_one_more(std::vector<BodyTraceSample>& trace, std::size_t capacity) {
  if (trace.size() < trace.capacity()) return;
  trace.reserve(std::min(capacity, std::max<std::size_t>(64, 2 * trace.capacity())));
}

// Angular acceleration from the last two samples of a trace.
double angular_acceleration(const std::vector<BodyTraceSample>& trace) {
  if (trace.size() < 2) return 0;
  const BodyTraceSample& a = trace[trace.size() - 2];
  const BodyTraceSample& b = trace.back();
  const double dt = b.t - a.t;
  return dt > 0 ? (b.angularVelocity - a.angularVelocity) / dt : 0;
}

bool resting(const BodySnapshot& b) {
  return std::hypot(double(b.velocity.x), double(b.velocity.y)) < kRestingSpeed &&
         std::fabs(double(b.angularVelocity)) < kRestingSpeed;
}

// Magnitudes of the sums of the contact normal and friction forces.
double support_force(const BodySnapshot& b) {
  Vec2d sum;
  for (const ContactForce& c : b.contacts) sum = {sum.x + c.normalForce.x, sum.y + c.normalForce.y};
  return std::hypot(sum.x, sum.y);
}

double friction_force(const BodySnapshot& b) {
  Vec2d sum;
  for (const ContactForce& c : b.contacts) sum = {sum.x + c.frictionForce.x, sum.y + c.frictionForce.y};
  return std::hypot(sum.x, sum.y);
}

// Snapshots are copied into the history after every tick; copied over a
// spare entry they reuse its texts and contact lists instead of allocating.
void keep_in_history(Recording& r, const PhysicsSnapshot& s) {
  if (r.history.size() >= r.historyCapacity) {
    const auto half = r.history.begin() + std::ptrdiff_t(r.history.size() / 2);
    std::move(r.history.begin(), half, std::back_inserter(r.spareSnapshots));
    r.history.erase(r.history.begin(), half);
  }
  if (r.spareSnapshots.empty()) {
    r.history.push_back(s);
    return;
  }
  r.history.push_back(std::move(r.spareSnapshots.back()));
  r.spareSnapshots.pop_back();
  r.history.back() = s;
}

}  // namespace

void reset_recording(Recording& r, const SceneModel& scene) {
  const std::size_t traces = scene.bodies.size() + scene.points.size();
  const std::size_t entries = scene.bodies.size() + scene.joints.size();
  r.bodyTraces.assign(scene.bodies.size(), {});
  r.pointTraces.assign(scene.points.size(), {});
  // The old entries stay as spares only for a scene of the same size (the
  // same scene again, typically), so that the history's budget holds for
  // their storage too.
  if (entries != r.spareEntries) r.spareSnapshots.clear();
  std::move(r.history.begin(), r.history.end(), std::back_inserter(r.spareSnapshots));
  r.history.clear();
  r.spareEntries = entries;
  r.firstContacts.assign(scene.bodies.size(), std::nullopt);
  r.reviewTime.reset();
  r.startEnergy.reset();
  r.recordedFrames = 0;
  r.energiesTime.reset();
  r.energies = {};
  r.springsOf = springs_by_body(scene);
  r.traceCapacity = std::max(limits::kMinTraceSamples, limits::kMaxTraceSamples / std::max<std::size_t>(1, traces));
  r.historyCapacity =
      std::clamp<std::size_t>(limits::kMaxHistoryEntries / std::max<std::size_t>(1, entries), 2, limits::kMaxHistorySnapshots);
}

void record_snapshot(Recording& r, const Box2DAdapter& a, const PhysicsSnapshot& s) {
  const SceneModel& scene = a.currentScene;
  const std::size_t n = scene.bodies.size();
  if (r.bodyTraces.size() != n || r.pointTraces.size() != scene.points.size()) reset_recording(r, scene);
  const double t = s.physicsTime;
  const SnapshotEnergies energies = snapshot_energies(a, s);
  r.energies = energies.scene;
  r.energiesTime = t;
  const std::vector<const BodySnapshot*> bodies = bodies_by_index(s, n);
  std::vector<const JointSnapshot*> joints(scene.joints.size(), nullptr);
  for (const JointSnapshot& j : s.joints) {
    if (j.index >= 0 && std::size_t(j.index) < joints.size()) joints[std::size_t(j.index)] = &j;
  }
  Vec2d sceneMomentum;
  for (const BodySnapshot& b : s.bodies) {
    if (!b.dynamic) continue;
    sceneMomentum.x += double(b.mass) * b.velocity.x;
    sceneMomentum.y += double(b.mass) * b.velocity.y;
  }
  const double restingInterval = 1.0 / kRestingSamplesPerSecond / a.scale.time;
  const bool gravitation = scene.worldSettings.universalGravitation;
  // Angular accelerations by body, from the traces before this sample.
  std::vector<double> alpha(n, 0);

  for (std::size_t i = 0; i < n; ++i) {
    const BodySnapshot* b = bodies[i];
    if (!b) continue;
    std::vector<BodyTraceSample>& trace = r.bodyTraces[i];
    // Checked at every recording, sampled or not: a body that lands comes to
    // rest at once and is not sampled again for a while.
    // The moment of touch when an impact was recorded, else this sample's
    // time once the body is carried.
    if (b->dynamic && !r.firstContacts[i]) {
      if (b->lastImpact) {
        r.firstContacts[i] = b->lastImpact->time;
      } else if (std::hypot(double(b->supportNormalForce.x), double(b->supportNormalForce.y)) > 0.000001) {
        r.firstContacts[i] = t;
      }
    }
    if (b->dynamic && resting(*b) && !trace.empty() &&
        t - trace.back().t < restingInterval - kTimeTolerance) {
      continue;
    }
    BodyTraceSample x;
    x.t = t;
    x.position = vec(b->position);
    x.angle = b->angle;
    x.velocity = vec(b->velocity);
    x.acceleration = vec(b->acceleration);
    const double m = b->dynamic ? double(b->mass) : 0;
    x.force = {m * x.acceleration.x, m * x.acceleration.y};
    x.kineticEnergy = energies.kinetic[i];
    x.potentialEnergy = energies.potential[i];
    x.totalEnergy = x.kineticEnergy + x.potentialEnergy;
    x.sceneKineticEnergy = energies.scene.kinetic;
    x.scenePotentialEnergy = energies.scene.potential();
    x.emf = b->inductionEmf;
    x.current = b->inductionCurrent;
    x.jouleHeat = b->inductionHeat;
    // Orbits exist only under universal gravitation; elsewhere the search
    // for an attracting body would cost every body a pass over all others.
    if (gravitation) {
      if (const auto orbit = orbit_of(a, i)) {
        x.orbitalDistance = orbit->distance;
        x.arealVelocity = orbit->angularMomentum / 2;
      }
    }
    x.angularVelocity = b->angularVelocity;
    const double inertia = b->dynamic ? double(b->inertia) : 0;
    x.angularMomentum = inertia * x.angularVelocity;
    x.momentum = m * std::hypot(x.velocity.x, x.velocity.y);
    x.sceneMomentum = sceneMomentum;
    x.normalForce = support_force(*b);
    x.friction = friction_force(*b);
    x.oscillation = oscillation_state(a, *b, r.springsOf[i], joints);
    x.linearMomentum = {m * x.velocity.x, m * x.velocity.y};
    // The sum of the moments of every force about the origin is the rate of
    // change of the angular momentum about it: rc × m·a + I·α. Both are taken
    // at the centre of mass rc, which need not be the body origin.
    reserve_for_one_more(trace, r.traceCapacity);
    trace.push_back(x);
    alpha[i] = angular_acceleration(trace);
    BodyTraceSample& kept = trace.back();
    kept.torqueAtOrigin = cross(vec(b->worldCenter), kept.force) + inertia * alpha[i];
    kept.angularMomentumAtOrigin = cross(vec(b->worldCenter), kept.linearMomentum) + kept.angularMomentum;
    make_room(trace, r.traceCapacity);

  }

  for (std::size_t p = 0; p < scene.points.size(); ++p) {
    const BodyPoint& point = scene.points[p];
    auto found = a.bodyMap.find(point.body);
    if (found == a.bodyMap.end()) continue;
    const int i = body_index(found->second);
    if (i < 0 || std::size_t(i) >= n || !bodies[std::size_t(i)]) continue;
    const BodySnapshot& b = *bodies[std::size_t(i)];
    const double c = std::cos(double(b.angle)), sn = std::sin(double(b.angle));
    const Vec2d turned{c * point.local.x - sn * point.local.y, sn * point.local.x + c * point.local.y};
    const Vec2d at{b.position.x + turned.x, b.position.y + turned.y};
    // The body's velocity and acceleration are its centre of mass's, and it
    // turns about that centre, which need not be its origin.
    const Vec2d rr{at.x - b.worldCenter.x, at.y - b.worldCenter.y};
    const double w = b.angularVelocity, al = alpha[std::size_t(i)];
    BodyTraceSample x;
    x.t = t;
    x.position = at;
    x.angle = b.angle;
    x.velocity = {b.velocity.x - w * rr.y, b.velocity.y + w * rr.x};
    x.acceleration = {b.acceleration.x - al * rr.y - w * w * rr.x, b.acceleration.y + al * rr.x - w * w * rr.y};
    x.sceneKineticEnergy = energies.scene.kinetic;
    x.scenePotentialEnergy = energies.scene.potential();
    x.sceneMomentum = sceneMomentum;
    x.angularVelocity = w;
    std::vector<BodyTraceSample>& trace = r.pointTraces[p];
    reserve_for_one_more(trace, r.traceCapacity);
    trace.push_back(x);
    make_room(trace, r.traceCapacity);
  }

  if (r.historyCapacity > 0) keep_in_history(r, s);
  ++r.recordedFrames;
}

}  // namespace lab
