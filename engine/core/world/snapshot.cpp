#include "core/world/snapshot.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/world/bodies.h"
#include "core/world/contact_rules.h"
#include "core/world/joint_motion.h"
#include "core/forces/applied_forces.h"
#include "core/forces/field_forces.h"
#include "core/forces/force_runtime.h"

namespace lab {

namespace {

Vector2 vec(const b2Vec2& v) { return {v.x, v.y}; }

// The body slot of a contact's body in the snapshot, or -1 for one that is
// not among the adapter's built bodies.
int slot_of(const Box2DAdapter& a, const std::vector<int>& slots, b2Body* b) {
  const int i = body_index(b);
  if (i < 0 || std::size_t(i) >= slots.size() || a.bodies[std::size_t(i)] != b) return -1;
  return slots[std::size_t(i)];
}

bool counts(const b2Contact* c) { return c->IsTouching() && c->GetManifold()->pointCount > 0; }

// Touching contacts of every body, each as it acts on that body, into the
// snapshot's one list, body after body. Each contact's manifold is worked out
// once for both of its bodies. Box2D puts a new contact at the head of the
// world's list and of both bodies' lists, so walking the world's list gives
// every body its contacts in the order of its own list. A first walk counts
// them, so that the second writes each into its place. `slots` gives the
// index in `s.bodies` of each of `a.bodies` (-1 when not built).
void take_contacts(const Box2DAdapter& a, float inverseStep, const std::vector<int>& slots, PhysicsSnapshot& s) {
  for (BodySnapshot& bs : s.bodies) bs.firstContact = bs.contactCount = 0;
  s.contacts.clear();
  if (!a.world) return;
  for (b2Contact* c = a.world->GetContactList(); c; c = c->GetNext()) {
    if (!counts(c)) continue;
    for (b2Body* b : {c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody()}) {
      if (const int k = slot_of(a, slots, b); k >= 0) ++s.bodies[std::size_t(k)].contactCount;
    }
  }
  std::uint32_t total = 0;
  for (BodySnapshot& bs : s.bodies) {
    bs.firstContact = total;
    total += bs.contactCount;
    bs.contactCount = 0;  // counts up again as the second walk fills them
  }
  s.contacts.resize(total);
  for (b2Contact* c = a.world->GetContactList(); c; c = c->GetNext()) {
    if (!counts(c)) continue;
    b2Body* bodyA = c->GetFixtureA()->GetBody();
    b2Body* bodyB = c->GetFixtureB()->GetBody();
    const int slotA = slot_of(a, slots, bodyA), slotB = slot_of(a, slots, bodyB);
    if (slotA < 0 && slotB < 0) continue;
    const b2Manifold* m = c->GetManifold();
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    float ni = 0, ti = 0;
    b2Vec2 point = b2Vec2_zero;
    for (int k = 0; k < m->pointCount; ++k) {
      ni += m->points[k].normalImpulse;
      ti += m->points[k].tangentImpulse;
      point += wm.points[k];
    }
    point *= 1.0f / float(m->pointCount);
    // The normal points from A to B; on A the forces act the other way.
    auto add = [&](int slot, float sign, b2Body* other) {
      if (slot < 0) return;
      BodySnapshot& bs = s.bodies[std::size_t(slot)];
      const b2Vec2 normal = sign * wm.normal;
      const b2Vec2 tangent = b2Cross(normal, 1.0f);
      ContactForce& f = s.contacts[bs.firstContact + bs.contactCount++];
      f.otherBody = body_index(other);
      f.normalForce = vec(ni * inverseStep * normal);
      f.frictionForce = vec(ti * inverseStep * tangent);
      f.point = vec(point);
    };
    add(slotA, -1.0f, bodyB);
    add(slotB, 1.0f, bodyA);
  }
}

void take_support(b2Vec2 gravity, std::span<const ContactForce> contacts, BodySnapshot& bs) {
  b2Vec2 normal = b2Vec2_zero, traction = b2Vec2_zero;
  const bool weightless = gravity.x == 0 && gravity.y == 0;
  for (const ContactForce& c : contacts) {
    const b2Vec2 n{c.normalForce.x, c.normalForce.y};
    if (!weightless && !(b2Dot(n, gravity) < 0)) continue;
    normal += n;
    traction += b2Vec2{c.frictionForce.x, c.frictionForce.y};
  }
  bs.supportNormalForce = vec(normal);
  bs.supportTractionForce = vec(traction);
}

// A pulley's rope pulls each body towards where it leaves the wheel, with
// the tension on A and ratio times it on B. Box2D reports the solver's
// impulse along B's rope direction, the other way round and without the
// ratio.
void pulley_forces(const b2PulleyJoint& p, JointSnapshot& js) {
  b2Vec2 uA = p.GetAnchorA() - p.GetGroundAnchorA();
  b2Vec2 uB = p.GetAnchorB() - p.GetGroundAnchorB();
  if (uA.Normalize() <= 0 || uB.Normalize() <= 0) return;
  const b2Vec2 reported{js.reactionForce.x, js.reactionForce.y};
  const float tension = b2Dot(reported, uB);
  js.forceOnA = vec(-tension * uA);
  js.reactionForce = vec(-p.GetRatio() * tension * uB);
}

// A joint built with its bodies swapped, read as the scene joint: anchors
// and forces change ends, angles and positions change sign.
void turn_round(JointSnapshot& js) {
  std::swap(js.anchorA, js.anchorB);
  std::swap(js.reactionForce, js.forceOnA);
  js.reactionTorque = -js.reactionTorque;
  if (js.translation) js.translation = -*js.translation;
  if (js.angle) js.angle = -*js.angle;
}

double wall_clock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void keep_force_readouts(const Box2DAdapter& a, std::size_t i, BodySnapshot& bs) {
  bs.appliedForce = bs.formulaForce = bs.dragForce = bs.fieldForce = bs.fluidForce = bs.inductionForce = {};
  bs.inductionEmf = bs.inductionCurrent = bs.inductionFlux = 0;
  bs.inductionHeat = 0;
  bs.lastImpact.reset();
  if (!a.forces) return;
  const ForceRuntime& f = *a.forces;
  if (i < f.lastImpact.size()) bs.lastImpact = f.lastImpact[i];
  if (i >= f.readouts.size()) return;
  const ForceReadout& r = f.readouts[i];
  bs.appliedForce = vec(applied_force_on(f, i));
  bs.formulaForce = vec(r.formulaForce);
  bs.dragForce = vec(r.drag);
  bs.fieldForce = vec(r.fieldForce);
  bs.fluidForce = vec(r.fluidForce);
  const InductionState& n = f.induction[i];
  // Applied to dynamic bodies only, and only when finite.
  if (bs.dynamic && std::isfinite(n.force.x) && std::isfinite(n.force.y)) bs.inductionForce = vec(n.force);
  bs.inductionEmf = static_cast<float>(n.emf);
  bs.inductionCurrent = static_cast<float>(n.current);
  bs.inductionFlux = static_cast<float>(n.flux);
  bs.inductionHeat = f.inductionHeat[i];
}

// The scene forces and the hand as the last sub-step applied them.
void take_force_arrows(const Box2DAdapter& a, PhysicsSnapshot& s) {
  s.forceArrows.clear();
  s.hand.reset();
  if (!a.forces) return;
  const ForceRuntime& f = *a.forces;
  for (const PointForce& pf : f.pointForces) {
    const b2Body* b = pf.body < a.bodies.size() ? a.bodies[pf.body] : nullptr;
    if (!b || pf.model >= a.currentScene.forces.size()) continue;
    ForceArrow arrow;
    arrow.id = a.currentScene.forces[pf.model].id;
    arrow.model = static_cast<int>(pf.model);
    arrow.body = static_cast<int>(pf.body);
    arrow.point = vec(b->GetWorldPoint(pf.localPoint));
    arrow.force = vec(pf.force);
    s.forceArrows.push_back(std::move(arrow));
  }
  if (f.handReading && f.hand) {
    const HandReading& r = *f.handReading;
    s.hand = HandArrow{static_cast<int>(r.body), vec(r.point), vec(r.target), vec(r.force)};
  }
}

}  // namespace

PhysicsSnapshot take_snapshot(const Box2DAdapter& a) {
  PhysicsSnapshot s;
  retake_snapshot(a, s);
  return s;
}

void retake_snapshot(const Box2DAdapter& a, PhysicsSnapshot& s) {
  s.timestamp = wall_clock();
  s.physicsTime = a.physicsTime;
  s.brokenJoints.clear();
  s.removedBodies.clear();
  if (a.forces) {
    s.brokenJoints = a.forces->brokenJoints;
    s.removedBodies = a.forces->removedBodies;
  }
  // Entries are overwritten in place so that their identity texts stay
  // shared from tick to tick.
  const float inverseStep = a.fixedTimeStep > 0 ? static_cast<float>(1.0 / a.fixedTimeStep) : 0.0f;
  s.bodies.resize(std::size_t(std::count_if(a.bodies.begin(), a.bodies.end(), [](const b2Body* b) { return b; })));
  std::vector<int> slots(a.bodies.size(), -1);
  for (std::size_t i = 0, k = 0; i < a.bodies.size(); ++i) {
    if (a.bodies[i]) slots[i] = int(k++);
  }
  take_contacts(a, inverseStep, slots, s);
  std::size_t bodyCount = 0;
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    const b2Body* b = a.bodies[i];
    if (!b) continue;
    BodySnapshot& bs = s.bodies[bodyCount++];
    bs.id = a.bodyIDs[i];
    bs.index = static_cast<int>(i);
    bs.position = vec(b->GetPosition());
    bs.angle = b->GetAngle();
    bs.velocity = vec(b->GetLinearVelocity());
    bs.angularVelocity = b->GetAngularVelocity();
    // Before the first step the solver has left nothing: the body's own velocity.
    bs.solverVelocity = i < a.solverVelocities.size() ? vec(a.solverVelocities[i]) : bs.velocity;
    bs.awake = b->IsAwake();
    // Box2D gives bodies that are not dynamic no mass; they still attract.
    bs.mass = gravitating_mass(b);
    bs.inertia = inertia_about_center(b);
    bs.worldCenter = vec(b->GetWorldCenter());
    bs.dynamic = b->GetType() == b2_dynamicBody;
    bs.acceleration = {};
    if (bs.dynamic && bs.mass > 0 && i < a.velocitiesBeforeStep.size()) {
      bs.acceleration = vec(inverseStep * (b->GetLinearVelocity() - a.velocitiesBeforeStep[i]));
    }
    take_support(b->GetGravityScale() * (a.world ? a.world->GetGravity() : b2Vec2_zero), s.contacts_of(bs), bs);
    keep_force_readouts(a, i, bs);
  }
  std::size_t jointCount = 0;
  std::vector<int> jointIndexOf(a.jointRecords.size(), -1);
  for (std::size_t j = 0; j < a.jointRecordOf.size(); ++j) {
    const int r = a.jointRecordOf[j];
    if (r >= 0 && std::size_t(r) < jointIndexOf.size()) jointIndexOf[std::size_t(r)] = int(j);
  }
  for (const JointRecord& r : a.jointRecords) {
    if (!r.joint && r.engineSpring < 0 && r.torsionSpring < 0) continue;
    if (jointCount == s.joints.size()) s.joints.emplace_back();
    JointSnapshot& js = s.joints[jointCount++];
    js.id = r.id;
    js.index = jointIndexOf[std::size_t(&r - a.jointRecords.data())];
    js.reactionForce = js.forceOnA = {};
    js.reactionTorque = 0;
    js.translation.reset();
    js.angle.reset();
    js.slideSpeed.reset();
    js.motorTorque.reset();
    js.motorForce.reset();
    js.tension.reset();
    if (r.joint) {
      js.anchorA = vec(r.joint->GetAnchorA());
      js.anchorB = vec(r.joint->GetAnchorB());
      js.reactionForce = vec(r.joint->GetReactionForce(inverseStep));
      js.reactionTorque = r.joint->GetReactionTorque(inverseStep);
      js.forceOnA = {-js.reactionForce.x, -js.reactionForce.y};
      if (r.joint->GetType() == e_pulleyJoint) pulley_forces(*static_cast<const b2PulleyJoint*>(r.joint), js);
      if (r.joint->GetType() == e_wheelJoint) {
        js.translation = static_cast<const b2WheelJoint*>(r.joint)->GetJointTranslation();
      } else if (r.joint->GetType() == e_prismaticJoint) {
        js.translation = static_cast<const b2PrismaticJoint*>(r.joint)->GetJointTranslation();
      } else if (r.joint->GetType() == e_revoluteJoint) {
        js.angle = static_cast<const b2RevoluteJoint*>(r.joint)->GetJointAngle();
      }
      if (r.reversed) turn_round(js);
    } else if (r.engineSpring >= 0) {
      const EngineSpring& e = a.springs[r.engineSpring];
      js.anchorA = vec(e.bodyA->GetWorldPoint(e.localAnchorA));
      js.anchorB = vec(e.bodyB->GetWorldPoint(e.localAnchorB));
      js.reactionForce = vec(e.pullOnB);
      js.forceOnA = {-js.reactionForce.x, -js.reactionForce.y};
    } else {
      const TorsionSpring& t = a.torsionSprings[r.torsionSpring];
      js.anchorA = js.anchorB = vec(t.bodyA->GetWorldPoint(t.localAnchorA));
      js.angle = t.bodyB->GetAngle() - t.bodyA->GetAngle() - t.restAngle;
    }
    take_joint_motion(r, inverseStep, js);
  }
  s.joints.resize(jointCount);
  take_force_arrows(a, s);
}

}  // namespace lab
