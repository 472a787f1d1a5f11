#include "core/world/contact_model.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/support/limits.h"
#include "core/world/contact_rules.h"
#include "core/world/school_physics.h"

namespace lab {

namespace {

float friction(float mu) { return std::clamp(mu, 0.0f, limits::kMaxFriction); }

// The speed at which the two surfaces slide over each other at the middle
// of the contact.
float sliding_speed(b2Contact* contact) {
  const b2Manifold* m = contact->GetManifold();
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  b2Vec2 point = b2Vec2_zero;
  for (int k = 0; k < m->pointCount; ++k) point += wm.points[k];
  point *= 1.0f / float(m->pointCount);
  const b2Vec2 relative = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(point) -
                          contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(point);
  return std::fabs(b2Cross(relative, wm.normal));
}

// Whether the contact held at the last sub-step without taking all the
// friction it had: the solver's impulses, carried over to this sub-step's
// manifold, against the friction it was given.
bool friction_at_its_limit(b2Contact* contact) {
  const b2Manifold* m = contact->GetManifold();
  float normal = 0, tangent = 0;
  for (int k = 0; k < m->pointCount; ++k) {
    normal += m->points[k].normalImpulse;
    tangent += m->points[k].tangentImpulse;
  }
  const float last = contact->GetFriction();
  return normal > 0 && last > 0 && std::fabs(tangent) >= 0.999f * last * normal;
}

// Replaces a manifold of two points by one: the point of the contact
// nearest the centre of `around`, carrying both points' impulses. The clip
// points lie in the frame of the body whose face is not the reference face.
void touch_at_one_point(b2Contact* contact, const b2Body* around) {
  b2Manifold* m = contact->GetManifold();
  if (m->pointCount != 2) return;
  const b2Body* owner = m->type == b2Manifold::e_faceA ? contact->GetFixtureB()->GetBody()
                                                        : contact->GetFixtureA()->GetBody();
  const b2Vec2 p0 = owner->GetWorldPoint(m->points[0].localPoint);
  const b2Vec2 d = owner->GetWorldPoint(m->points[1].localPoint) - p0;
  const float dd = b2Dot(d, d);
  const float s = dd > 0 ? std::clamp(b2Dot(around->GetWorldCenter() - p0, d) / dd, 0.0f, 1.0f) : 0.5f;
  b2ManifoldPoint& kept = m->points[0];
  kept.localPoint = owner->GetLocalPoint(p0 + s * d);
  kept.normalImpulse += m->points[1].normalImpulse;
  kept.tangentImpulse += m->points[1].tangentImpulse;
  m->pointCount = 1;
}

}  // namespace

ContactModel::ContactModel(const SceneModel& scene, float slidingSpeed)
    : school_(school_physics(scene)), slidingSpeed_(slidingSpeed) {
  const std::vector<bool> materialPoints = material_points(scene);
  std::unordered_map<UniqueID, int> index;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    const BodyModel& m = scene.bodies[i];
    index.emplace(m.id, int(i));
    BodyContact c;
    c.moving = m.type == BodyType::dynamicBody;
    c.pointWithAll = m.pointContact.value_or(false);
    c.pointWithFixed = materialPoints[i];
    take_material(c, m.material);
    bodies_.push_back(c);
  }
  for (const ContactPair& p : scene.contactPairs) {
    if (!p.friction && !p.staticFriction && !p.restitution) continue;
    auto a = index.find(p.bodyA), b = index.find(p.bodyB);
    if (a == index.end() || b == index.end()) continue;
    pairs_[std::minmax(a->second, b->second)] = p;
  }
}

void ContactModel::take_material(BodyContact& c, const Material& m) const {
  c.kinetic = friction(m.friction);
  c.holding = std::max(c.kinetic, friction(m.staticFriction.value_or(m.friction)));
  c.restitution = std::clamp(m.restitution, 0.0f, 1.0f);
  // Under school physics every contact of a moving body with a fixed one
  // takes the fixed one's friction alone.
  c.special = c.holding > c.kinetic || c.pointWithAll || c.pointWithFixed || (school_ && !c.moving);
}

void ContactModel::update_material(int body, const Material& material) {
  if (body >= 0 && std::size_t(body) < bodies_.size()) take_material(bodies_[std::size_t(body)], material);
}

const ContactModel::BodyContact* ContactModel::body(int i) const {
  return i >= 0 && std::size_t(i) < bodies_.size() ? &bodies_[std::size_t(i)] : nullptr;
}

PairFriction ContactModel::pair(int a, int b) const {
  const BodyContact* A = body(a);
  const BodyContact* B = body(b);
  PairFriction p;
  if (!A || !B) return p;
  if (school_ && A->moving != B->moving) {
    const BodyContact& surface = A->moving ? *B : *A;
    p.kinetic = surface.kinetic;
    p.holding = surface.holding;
  } else {
    // As Box2D mixes two fixtures' frictions.
    p.kinetic = std::sqrt(A->kinetic * B->kinetic);
    p.holding = std::sqrt(A->holding * B->holding);
  }
  p.restitution = std::max(A->restitution, B->restitution);
  if (auto it = pairs_.find(std::minmax(a, b)); it != pairs_.end()) {
    const ContactPair& set = it->second;
    if (set.friction) p.kinetic = p.holding = friction(*set.friction);
    if (set.staticFriction) p.holding = friction(*set.staticFriction);
    if (set.restitution) p.restitution = std::clamp(*set.restitution, 0.0f, 1.0f);
  }
  p.holding = std::max(p.holding, p.kinetic);
  return p;
}

void ContactModel::prepare(b2Contact* contact) const {
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  const int a = body_index(bodyA), b = body_index(bodyB);
  const BodyContact* A = body(a);
  const BodyContact* B = body(b);
  if (!A || !B) return;
  if (!A->special && !B->special && (pairs_.empty() || !pairs_.count(std::minmax(a, b)))) return;
  if (A->pointWithAll || (A->pointWithFixed && !B->moving)) {
    touch_at_one_point(contact, bodyA);
  } else if (B->pointWithAll || (B->pointWithFixed && !A->moving)) {
    touch_at_one_point(contact, bodyB);
  }
  const PairFriction p = pair(a, b);
  contact->SetRestitution(p.restitution);
  const bool holds = p.holding > p.kinetic && !friction_at_its_limit(contact) && !(sliding_speed(contact) > slidingSpeed_);
  contact->SetFriction(holds ? p.holding : p.kinetic);
}

}  // namespace lab
