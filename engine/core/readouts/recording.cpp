#include "core/readouts/recording.h"

#include <algorithm>
#include <cmath>
#include <span>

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
// A point's motion is worked out in double and kept, as the body's, in floats.
Vector2 single(Vec2d v) { return {float(v.x), float(v.y)}; }
double cross(Vec2d a, Vec2d b) { return a.x * b.y - a.y * b.x; }

// Angular acceleration from the latest sample taken of a trace to the next.
double angular_acceleration(const Trace& trace, const BodyTraceSample& next) {
  if (!trace.latest()) return 0;
  const BodyTraceSample& a = *trace.latest();
  const double dt = next.t - a.t;
  return dt > 0 ? (double(next.angularVelocity) - a.angularVelocity) / dt : 0;
}

bool resting(const BodySnapshot& b) {
  return std::hypot(double(b.velocity.x), double(b.velocity.y)) < kRestingSpeed &&
         std::fabs(double(b.angularVelocity)) < kRestingSpeed;
}

// Magnitudes of the sums of the contact normal and friction forces.
float support_force(std::span<const ContactForce> contacts) {
  Vec2d sum;
  for (const ContactForce& c : contacts) sum = {sum.x + c.normalForce.x, sum.y + c.normalForce.y};
  return float(std::hypot(sum.x, sum.y));
}

float friction_force(std::span<const ContactForce> contacts) {
  Vec2d sum;
  for (const ContactForce& c : contacts) sum = {sum.x + c.frictionForce.x, sum.y + c.frictionForce.y};
  return float(std::hypot(sum.x, sum.y));
}

void recycle(Recording& r, SharedSnapshot s) {
  // Every snapshot is made writable (make_shared<PhysicsSnapshot>): the last
  // holder may write it again.
  if (s && s.use_count() == 1) r.spareSnapshots.push_back(std::const_pointer_cast<PhysicsSnapshot>(std::move(s)));
}

// The snapshot goes into the history when the thinning takes it, shared,
// not copied. When the history is full every second entry leaves it, and
// those nothing else holds become spares.
void keep_in_history(Recording& r, const SharedSnapshot& s) {
  if (!r.historyThinning.take()) return;
  r.historyThinning.make_room_for_one(r.history);
  r.history.push_back(s);
  if (!r.historyThinning.full(r.history.size())) return;
  for (std::size_t i = 1; i < r.history.size(); i += 2) recycle(r, std::move(r.history[i]));
  EvenThinning::halve(r.history);
  r.historyThinning.halved();
}

}  // namespace

std::shared_ptr<PhysicsSnapshot> writable_snapshot(Recording& r, const SharedSnapshot& live) {
  if (live && live.use_count() == 1) return std::const_pointer_cast<PhysicsSnapshot>(live);
  while (!r.spareSnapshots.empty()) {
    std::shared_ptr<PhysicsSnapshot> spare = std::move(r.spareSnapshots.back());
    r.spareSnapshots.pop_back();
    if (spare.use_count() == 1) return spare;  // a copied recording shares its spares
  }
  return std::make_shared<PhysicsSnapshot>();
}

RecordingCapacity recording_capacity(const SceneModel& scene) {
  const std::size_t traces = scene.bodies.size() + scene.points.size();
  const std::size_t entries = scene.bodies.size() + scene.joints.size();
  RecordingCapacity c;
  c.trace = std::max(limits::kMinTraceSamples, limits::kMaxTraceSamples / std::max<std::size_t>(1, traces));
  c.history =
      std::clamp<std::size_t>(limits::kMaxHistoryEntries / std::max<std::size_t>(1, entries), 2, limits::kMaxHistorySnapshots);
  return c;
}

void reset_recording(Recording& r, const SceneModel& scene, std::optional<RecordingCapacity> capacity) {
  const RecordingCapacity c = capacity.value_or(recording_capacity(scene));
  const std::size_t entries = scene.bodies.size() + scene.joints.size();
  r.bodyTraces.assign(scene.bodies.size(), Trace(c.trace));
  r.pointTraces.assign(scene.points.size(), Trace(c.trace));
  r.sceneSamples.clear();
  r.sceneThinning = EvenThinning(c.trace);
  r.latestScene = {};
  // The old entries stay as spares only for a scene of the same size (the
  // same scene again, typically), so that the history's budget holds for
  // their storage too.
  if (entries != r.spareEntries) r.spareSnapshots.clear();
  for (SharedSnapshot& s : r.history) recycle(r, std::move(s));
  r.history.clear();
  r.historyThinning = EvenThinning(c.history);
  r.keepsHistory = c.history > 0;
  r.spareEntries = entries;
  r.firstContacts.assign(scene.bodies.size(), std::nullopt);
  r.reviewTime.reset();
  r.startEnergy.reset();
  r.recordedFrames = 0;
  r.energiesTime.reset();
  r.energies = {};
  r.springsOf = springs_by_body(scene);
}

const SceneSample& scene_sample_at(const std::vector<SceneSample>& samples, double t) {
  static const SceneSample none;
  if (samples.empty()) return none;
  const SceneSample* s = last_at_or_before(samples, t, [](const SceneSample& x) { return x.t; });
  return s ? *s : samples.front();
}

std::optional<HeldSample> sample_at(const Recording& r, const Trace& trace, double t) {
  const std::optional<BodyTraceSample>& latest = trace.latest();
  if (latest && latest->t <= t + kTimeTolerance) return HeldSample{*latest, trace.latest_extras(), r.latestScene};
  const std::size_t kept = count_at_or_before(trace.samples(), t, [](const BodyTraceSample& x) { return x.t; });
  if (kept == 0) return std::nullopt;
  return HeldSample{trace[kept - 1], trace.extras(kept - 1), scene_sample_at(r.sceneSamples, trace[kept - 1].t)};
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
  SceneSample sceneValues{t, energies.scene.kinetic, energies.scene.potential(), {}};
  for (const BodySnapshot& b : s.bodies) {
    if (!b.dynamic) continue;
    sceneValues.momentum.x += double(b.mass) * b.velocity.x;
    sceneValues.momentum.y += double(b.mass) * b.velocity.y;
  }
  r.latestScene = sceneValues;
  if (r.sceneThinning.take()) r.sceneThinning.keep(r.sceneSamples, sceneValues);
  const double restingInterval = 1.0 / kRestingSamplesPerSecond / a.scale.time;
  const bool gravitation = scene.worldSettings.universalGravitation;
  // Angular accelerations by body, from the traces before this sample.
  std::vector<double> alpha(n, 0);

  for (std::size_t i = 0; i < n; ++i) {
    const BodySnapshot* b = bodies[i];
    if (!b) continue;
    Trace& trace = r.bodyTraces[i];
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
    if (b->dynamic && resting(*b) && trace.latest() &&
        t - trace.latest()->t < restingInterval - kTimeTolerance) {
      continue;
    }
    BodyTraceSample x;
    x.t = t;
    x.position = b->position;
    x.angle = b->angle;
    x.velocity = b->velocity;
    x.acceleration = b->acceleration;
    x.angularVelocity = b->angularVelocity;
    x.mass = b->dynamic ? b->mass : 0;
    x.inertia = b->dynamic ? b->inertia : 0;
    x.worldCenter = b->worldCenter;
    x.normalForce = support_force(s.contacts_of(*b));
    x.friction = friction_force(s.contacts_of(*b));
    x.kineticEnergy = energies.kinetic[i];
    x.potentialEnergy = energies.potential[i];
    // The sum of the moments of every force about the origin is the rate of
    // change of the angular momentum about it: rc × m·a + I·α. Both are taken
    // at the centre of mass rc, which need not be the body origin.
    alpha[i] = angular_acceleration(trace, x);
    x.torqueAtOrigin = cross(vec(b->worldCenter), x.force()) + double(x.inertia) * alpha[i];
    SampleExtras extras;
    extras.induction = {b->inductionEmf, b->inductionCurrent, b->inductionHeat};
    // Orbits exist only under universal gravitation; elsewhere the search
    // for an attracting body would cost every body a pass over all others.
    if (gravitation) {
      if (const auto orbit = orbit_of(a, i)) extras.orbit = {orbit->distance, orbit->angularMomentum / 2};
    }
    extras.oscillation = oscillation_state(a, *b, r.springsOf[i], joints);
    trace.record(x, extras);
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
    x.position = single(at);
    x.angle = b.angle;
    x.velocity = single({b.velocity.x - w * rr.y, b.velocity.y + w * rr.x});
    x.acceleration =
        single({b.acceleration.x - al * rr.y - w * w * rr.x, b.acceleration.y + al * rr.x - w * w * rr.y});
    x.angularVelocity = b.angularVelocity;
    r.pointTraces[p].record(x);
  }

  ++r.recordedFrames;
}

void record_snapshot(Recording& r, const Box2DAdapter& a, const SharedSnapshot& s) {
  record_snapshot(r, a, *s);
  if (r.keepsHistory) keep_in_history(r, s);
}

}  // namespace lab
