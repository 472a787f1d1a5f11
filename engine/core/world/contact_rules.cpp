/*
 * Box2D calls in here while the world steps. Settings looked up by body index decide whether two
 * bodies may collide; touching contacts go on to the contact model for friction and restitution;
 * contacts that begin are stored with their geometry and velocities.
 */
#include "core/world/contact_rules.h"

#include <algorithm>
#include <unordered_map>


namespace lab {

ContactRules::ContactRules(const SceneModel& scene, float slidingSpeed) : model_(scene, slidingSpeed) {
  std::unordered_map<UniqueID, int> index;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) index.emplace(scene.bodies[i].id, int(i));
  for (const BodyModel& b : scene.bodies) {
    staticOnly_.push_back(b.collidesWithMoving.has_value() && !*b.collidesWithMoving);
    isStatic_.push_back(b.type == BodyType::staticBody);
  }
  for (const ContactPair& p : scene.contactPairs) {
    auto a = index.find(p.bodyA), b = index.find(p.bodyB);
    if (a == index.end() || b == index.end()) continue;
    // The smaller index comes first in the key, so a pair given as (5, 2) is stored and found as
    // (2, 5); a later entry for the same two bodies replaces the earlier one.
    pairs_[std::minmax(a->second, b->second)] = p;
  }
}

const ContactPair* ContactRules::pair(int a, int b) const {
  auto it = pairs_.find(std::minmax(a, b));
  return it == pairs_.end() ? nullptr : &it->second;
}

// An index outside the scene, such as the -1 of a body without one, may collide. A kinematic body
// counts as not static, so a static-only body passes through it.
bool ContactRules::bodies_may_collide(int a, int b) const {
  const int n = static_cast<int>(isStatic_.size());
  if (a < 0 || b < 0 || a >= n || b >= n) return true;
  if (staticOnly_[a] && !isStatic_[b]) return false;
  if (staticOnly_[b] && !isStatic_[a]) return false;
  const ContactPair* p = pair(a, b);
  return !(p && p->collides.has_value() && !*p->collides);
}

bool ContactRules::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  return bodies_may_collide(body_index(a->GetBody()), body_index(b->GetBody()));
}

void ContactRules::PreSolve(b2Contact* contact, const b2Manifold*) { model_.prepare(contact); }

void ContactRules::BeginContact(b2Contact* contact) {
  const b2Manifold* m = contact->GetManifold();
  if (m->pointCount <= 0) return;  // sensors have none
  b2Body* a = contact->GetFixtureA()->GetBody();
  b2Body* b = contact->GetFixtureB()->GetBody();
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  BegunContact c;
  c.bodyA = body_index(a);
  c.bodyB = body_index(b);
  c.normal = wm.normal;
  c.separation = wm.separations[0];
  // The position becomes the mean of the points, but the deepest separation is kept: 0.002 and
  // -0.01 give -0.01.
  for (int k = 0; k < m->pointCount; ++k) {
    c.point += wm.points[k];
    c.separation = std::min(c.separation, wm.separations[k]);
  }
  c.point *= 1.0f / float(m->pointCount);
  c.pointVelocityA = a->GetLinearVelocityFromWorldPoint(c.point);
  c.pointVelocityB = b->GetLinearVelocityFromWorldPoint(c.point);
  c.velocityA = a->GetLinearVelocity();
  c.velocityB = b->GetLinearVelocity();
  begun.push_back(c);
}

}  // namespace lab
