#include "authoring/details/last_collision.h"

#include <algorithm>
#include <cmath>

namespace lab {

namespace {

constexpr double kSameImpact = 1e-9;    // s: the two bodies' records of one impact
constexpr double kLeastApproach = 1e-9;  // closing speed for a restitution to mean anything

// One body of the pair around the moment of impact.
struct Side {
  double mass = 0, inertia = 0;
  Vec2d before, after;         // velocities
  double spinBefore = 0, spinAfter = 0;
  Vec2d position;              // just before
};

Vec2d vec(b2Vec2 v) { return {v.x, v.y}; }
Vec2d vec(Vector2 v) { return {v.x, v.y}; }
double dot(Vec2d a, Vec2d b) { return a.x * b.x + a.y * b.y; }

// The last sample before t and the first at or after it.
void around(const Trace& trace, double t, const BodyTraceSample*& before,
            const BodyTraceSample*& after) {
  const std::vector<BodyTraceSample>& kept = trace.samples();
  auto it = std::lower_bound(kept.begin(), kept.end(), t, [](const BodyTraceSample& s, double x) { return s.t < x; });
  before = it == kept.begin() ? nullptr : &*(it - 1);
  const std::optional<BodyTraceSample>& latest = trace.latest();  // kept or not
  after = it != kept.end() ? &*it : latest && latest->t >= t ? &*latest : nullptr;
}

// Velocities from the body's own impact record when given, else from its samples.
Side side_of(const Recording& rec, std::size_t index, const BodySnapshot* b, double t, const ImpactRecord* record) {
  Side s;
  if (!b || !b->dynamic) return s;  // a fixed body: no mass, no motion
  s.mass = b->mass;
  s.inertia = b->inertia;
  const BodyTraceSample *pre = nullptr, *post = nullptr;
  if (index < rec.bodyTraces.size()) around(rec.bodyTraces[index], t, pre, post);
  if (pre) {
    s.before = vec(pre->velocity);
    s.spinBefore = pre->angularVelocity;
    s.position = vec(pre->position);
  } else {
    s.position = vec(b->position);
  }
  if (post) {
    s.after = vec(post->velocity);
    s.spinAfter = post->angularVelocity;
  }
  if (record) {
    s.before = vec(record->velocityBefore);
    s.after = vec(record->velocityAfter);
  }
  return s;
}

const BodySnapshot* body_in(const PhysicsSnapshot& s, int index) {
  for (const BodySnapshot& b : s.bodies) {
    if (b.index == index) return &b;
  }
  return nullptr;
}

double kinetic(const Side& s, bool after) {
  const Vec2d v = after ? s.after : s.before;
  const double w = after ? s.spinAfter : s.spinBefore;
  return 0.5 * s.mass * dot(v, v) + 0.5 * s.inertia * w * w;
}

}  // namespace

std::optional<CollisionDetails> last_collision(const SceneModel& built, const Recording& rec,
                                               const PhysicsSnapshot& shown, const BodySnapshot& body) {
  if (!body.lastImpact || body.index < 0) return std::nullopt;
  const ImpactRecord& impact = *body.lastImpact;
  const double t = impact.time;
  const Side self = side_of(rec, std::size_t(body.index), &body, t, &impact);
  const BodySnapshot* otherBody = impact.otherBody >= 0 ? body_in(shown, impact.otherBody) : nullptr;
  const ImpactRecord* otherRecord = nullptr;
  if (otherBody && otherBody->lastImpact && otherBody->lastImpact->otherBody == body.index &&
      std::fabs(otherBody->lastImpact->time - t) <= kSameImpact) {
    otherRecord = &*otherBody->lastImpact;
  }
  const Side other = impact.otherBody >= 0 ? side_of(rec, std::size_t(impact.otherBody), otherBody, t, otherRecord) : Side{};

  CollisionDetails c;
  c.other = impact.otherBody >= 0 && std::size_t(impact.otherBody) < built.bodies.size()
                ? built.bodies[std::size_t(impact.otherBody)].name
                : "?";
  c.time = t;
  c.speed = impact.speed;
  c.momentumBefore = {self.mass * self.before.x + other.mass * other.before.x,
                      self.mass * self.before.y + other.mass * other.before.y};
  c.momentumAfter = {self.mass * self.after.x + other.mass * other.after.x,
                     self.mass * self.after.y + other.mass * other.after.y};
  c.kineticBefore = kinetic(self, false) + kinetic(other, false);
  c.kineticAfter = kinetic(self, true) + kinetic(other, true);
  c.againstFixed = !(other.mass > 0);
  // The normal from the other body to this one: along the line of centres,
  // or, against a fixed body, the way the impact turned this body's velocity.
  Vec2d n = c.againstFixed ? Vec2d{self.after.x - self.before.x, self.after.y - self.before.y}
                           : Vec2d{self.position.x - other.position.x, self.position.y - other.position.y};
  const double length = std::hypot(n.x, n.y);
  if (length > 0) {
    n = {n.x / length, n.y / length};
    const Vec2d before{self.before.x - other.before.x, self.before.y - other.before.y};
    const Vec2d after{self.after.x - other.after.x, self.after.y - other.after.y};
    const double approach = -dot(before, n);
    if (approach > kLeastApproach) c.restitution = dot(after, n) / approach;
  }
  return c;
}

}  // namespace lab
