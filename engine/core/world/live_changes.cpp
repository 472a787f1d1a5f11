/*
 * Applies a new gravity, body material, joint setting or variable to a world that is already
 * built. The three functions that touch physics convert the SI input to scene units, refuse values
 * that do not fit, and then write both the running objects and currentScene, so that the two keep
 * agreeing. The tests that can refuse come before currentScene is written, and a density change
 * that fails a later test is rolled back. A successful change ends by restarting the motion
 * history kept with the forces.
 */
#include "core/world/live_changes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/forces/force_runtime.h"
#include "core/support/limits.h"
#include "core/world/bodies.h"
#include "core/world/contact_rules.h"
#include "core/world/joint_defaults.h"
#include "core/world/joints.h"

namespace lab {

namespace {

namespace jd = joint_defaults;

// The narrowed result need not be finite, so callers test it before it reaches Box2D.
float in_scene(const Box2DAdapter& a, double si, Dimension d) { return static_cast<float>(a.scale.to_scene(si, d)); }

bool finite(float v) { return std::isfinite(v); }

// The solver skips sleeping bodies, so a body at rest would not respond to a change until
// something else woke it. Null is accepted because a body slot can be empty.
void wake(b2Body* b) {
  if (b) b->SetAwake(true);
}

// Mass is linear in the density of the body's fixtures (one material for
// all of them), so the new mass data is the old one scaled; a hand-set
// moment of inertia stays what it was.
bool scale_mass(b2Body* b, const BodyModel& built, float density) {
  b2Fixture* first = b->GetFixtureList();
  // The comparisons are negated so that NaN is refused too; an old density of zero would leave no
  // ratio to scale by.
  if (!first || !(first->GetDensity() > 0) || !(density > 0)) return false;
  // Going from density 2 to 3 gives k = 1.5, so a mass of 4 becomes 6.
  const double k = double(density) / first->GetDensity();
  b2MassData m;
  b->GetMassData(&m);
  const double mass = m.mass * k;
  // With at least 2/max the inverse mass stays within half the float maximum, and the upper limit
  // does the same for the mass itself.
  const double least = 2 / double(std::numeric_limits<float>::max());
  const double most = 0.5 * double(std::numeric_limits<float>::max());
  if (!(mass >= least && mass <= most)) return false;
  const double centre = b2Dot(m.center, m.center);
  double inertia = double(m.I) * k;  // about the body origin
  // The inertia about the origin is the central part plus mass × centre². Only the second term
  // follows the mass: with I = 10, centre² = 1 and a mass going from 2 to 4, the result is 10 - 2
  // + 4 = 12, and the central part is 8 before and after.
  if (built.customInertia && m.I > 0) inertia = double(m.I) - m.mass * centre + mass * centre;
  if (!(inertia <= most)) return false;
  b2MassData next{static_cast<float>(mass), m.center, static_cast<float>(inertia)};
  b->SetMassData(&next);
  // SetDensity does not touch the body's mass, which is why the mass data is set directly above.
  // The stored density is the base of the ratio at the next change.
  for (b2Fixture* f = first; f; f = f->GetNext()) f->SetDensity(density);
  return true;
}

// Undoes scale_mass. Mass and densities must go back together, or the next ratio would start from
// a density that does not match the mass.
void restore_mass(b2Body* b, const b2MassData& m, float density) {
  b->SetMassData(&m);
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(density);
}

// Engine springs on the body that a lighter mass would make unstable.
bool springs_stay_stable(const Box2DAdapter& a, const b2Body* b) {
  for (const JointRecord& r : a.jointRecords) {
    if (r.engineSpring < 0 || r.type != JointType::spring) continue;
    const EngineSpring& s = a.springs[std::size_t(r.engineSpring)];
    if (s.bodyA != b && s.bodyB != b) continue;
    // The test is given the bodies, not a mass, so the new mass must already be set on them when
    // this runs.
    if (!is_engine_spring(s.bodyA, s.bodyB, s.stiffness, s.damping, a.fixedTimeStep)) return false;
  }
  return true;
}

// Returns true when the body has the new density or needs no change, and false with the old mass
// and densities in place.
bool change_density(Box2DAdapter& a, b2Body* b, const BodyModel& built, float density) {
  if (!b->GetFixtureList() || b->GetFixtureList()->GetDensity() == density) return true;
  // Box2D gives static and kinematic bodies no mass, so there is nothing to scale or test and only
  // the density is stored.
  if (b->GetType() != b2_dynamicBody) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(density);
    return true;
  }
  b2MassData before;
  b->GetMassData(&before);
  const float oldDensity = b->GetFixtureList()->GetDensity();
  if (!scale_mass(b, built, density)) return false;
  // Both tests look at the body as it is now, so the mass is changed first and put back if either
  // fails.
  if (!weight_fits(b, a.world->GetGravity()) || !springs_stay_stable(a, b)) {
    restore_mass(b, before, oldDensity);
    return false;
  }
  return true;
}

// Contacts mix their fixtures' friction and restitution when they begin.
void surfaces(b2Body* b, float friction, float restitution) {
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    f->SetFriction(friction);
    f->SetRestitution(restitution);
  }
  // Must follow the loop above: each reset mixes again from the values the two fixtures hold at
  // that moment.
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    e->contact->ResetFriction();
    e->contact->ResetRestitution();
  }
}

// Relies on fieldBodies being sorted and keeps it sorted without duplicates. With {1, 4}, body 3
// goes in before the 4, while body 4 changes nothing.
void note_charged(Box2DAdapter& a, std::size_t body) {
  if (!a.forces) return;
  std::vector<std::size_t>& field = a.forces->fieldBodies;
  auto at = std::lower_bound(field.begin(), field.end(), body);
  if (at == field.end() || *at != body) field.insert(at, body);
}

// Picks the unit of a motor's speed: length per time for these joints, a turning rate for the
// others.
bool sliding(JointType t) {
  return t == JointType::prismatic || t == JointType::actuator || t == JointType::slot ||
         t == JointType::lengthActuator;
}

// The members of a changed joint in scene units.
JointModel joint_in_scene(const Box2DAdapter& a, const JointModel& built, const JointModel& changed) {
  const bool torsion = built.type == JointType::torsionSpring;
  // Starting from the built joint keeps its id, type and other members. The six members below come
  // from `changed` alone, so one missing there ends up empty and does not keep its old value.
  JointModel j = built;
  auto convert = [&](std::optional<float>& out, const std::optional<float>& si, Dimension d) {
    out = si ? std::optional<float>(in_scene(a, *si, d)) : std::nullopt;
  };
  convert(j.stiffness, changed.stiffness, torsion ? dim::angular_stiffness : dim::stiffness);
  convert(j.damping, changed.damping, torsion ? dim::angular_damping : dim::linear_damping);
  convert(j.restLength, changed.restLength, dim::length);
  convert(j.motorSpeed, changed.motorSpeed, sliding(built.type) ? dim::velocity : dim::frequency);
  convert(j.maxMotorForce, changed.maxMotorForce, dim::force);
  convert(j.motorTorque, changed.motorTorque, dim::torque);
  return j;
}

// An empty member passes, since there is no number to test.
bool all_finite(const JointModel& j) {
  for (const std::optional<float>* v : {&j.stiffness, &j.damping, &j.restLength, &j.motorSpeed, &j.maxMotorForce,
                                        &j.motorTorque}) {
    if (*v && !finite(**v)) return false;
  }
  return true;
}

bool change_engine_spring(const Box2DAdapter& a, EngineSpring& s, const JointModel& j) {
  const float k = j.type == JointType::damper ? 0 : jd::stiffness(j), c = jd::damping(j);
  // A spring too stiff for the engine's explicit stepping would be built as
  // a Box2D soft joint; a running one cannot change its kind.
  if (j.type == JointType::spring && !is_engine_spring(s.bodyA, s.bodyB, k, c, a.fixedTimeStep)) return false;
  // Written only after the test above, so a refused change leaves the running spring as it was. A
  // missing rest length keeps the one in use.
  s.stiffness = k;
  s.damping = c;
  if (j.restLength) s.restLength = *j.restLength;
  return true;
}

// In torque mode the target speed is out of reach, so the motor keeps pushing at its limit, and
// the sign of the effort sets the direction: an effort of -5 gives a negative target speed and a
// limit of 5. Otherwise the speed is the one asked for and only the size of the effort counts.
void change_motor(b2Joint* joint, const JointModel& j) {
  const bool torque = jd::torque_mode(j);
  if (joint->GetType() == e_revoluteJoint) {
    auto* r = static_cast<b2RevoluteJoint*>(joint);
    const float effort = j.motorTorque.value_or(torque ? jd::kTorqueModeTorque : jd::kMotorTorque);
    r->SetMotorSpeed(torque ? std::copysign(jd::kUnreachableSpeed, effort) : j.motorSpeed.value_or(jd::kTurningSpeed));
    r->SetMaxMotorTorque(std::fabs(effort));
  } else if (joint->GetType() == e_prismaticJoint) {
    auto* p = static_cast<b2PrismaticJoint*>(joint);
    const float effort = j.maxMotorForce.value_or(torque ? jd::kTorqueModeForce : jd::kMaxMotorForce);
    p->SetMotorSpeed(torque ? std::copysign(jd::kUnreachableSpeed, effort) : j.motorSpeed.value_or(jd::kSlidingSpeed));
    p->SetMaxMotorForce(std::fabs(effort));
  }
}

// A length actuator's length is its start length plus speed × time: the
// start moves so that the length goes on from where it is.
void change_length_speed(Box2DAdapter& a, const UniqueID& id, float speed) {
  for (LengthActuator& l : a.lengthActuators) {
    if (l.joint != id) continue;
    // Needs the old speed, so it comes before the assignment below. With start 2, speed 1 and time
    // 3 the length is 5; for a new speed of 0.5 the start becomes 2 + 0.5 × 3 = 3.5, and 3.5 + 0.5
    // × 3 is 5 again.
    l.startLength = static_cast<float>(l.startLength + (double(l.speed) - speed) * a.physicsTime);
    l.speed = speed;
  }
}

// The energy changed with the scene: the bookkeeping must not give back
// the difference, and the springs' history starts again.
void restart_history(Box2DAdapter& a) {
  if (a.forces) restart_motion_history(*a.forces);
}

}  // namespace

bool live_gravity(Box2DAdapter& a, Vector2 gravity) {
  if (!a.world) return false;
  const b2Vec2 g(in_scene(a, gravity.x, dim::acceleration), in_scene(a, gravity.y, dim::acceleration));
  // Written as a negated test so that NaN is refused as well as a value past the limit.
  if (!(std::fabs(g.x) <= limits::kMaxSceneGravity && std::fabs(g.y) <= limits::kMaxSceneGravity)) return false;
  // Every body is tested before gravity is set, so one body that is too heavy refuses the change
  // with nothing altered.
  for (const b2Body* b : a.bodies) {
    if (b && !weight_fits(b, g)) return false;
  }
  a.world->SetGravity(g);
  a.currentScene.worldSettings.gravity = {g.x, g.y};
  // SetGravity does not wake bodies by itself.
  for (b2Body* b : a.bodies) wake(b);
  restart_history(a);
  return true;
}

bool live_body_material(Box2DAdapter& a, std::size_t body, const BodyModel& changed) {
  if (!a.world || body >= a.bodies.size() || body >= a.currentScene.bodies.size()) return false;
  BodyModel& built = a.currentScene.bodies[body];
  b2Body* b = a.bodies[body];
  const float density = in_scene(a, changed.material.density, dim::areal_density);
  std::optional<float> charge;
  if (changed.charge) charge = in_scene(a, *changed.charge, dim::charge);
  if (!finite(density) || (charge && !finite(*charge))) return false;
  if (b) {
    // The last step that can refuse; from here on the change is carried through.
    if (!change_density(a, b, built, density)) return false;
    // Box2D gets clamped values, while the scene model and the contact rules below get them as
    // given.
    surfaces(b, std::clamp(changed.material.friction, 0.0f, limits::kMaxFriction),
             std::clamp(changed.material.restitution, 0.0f, 1.0f));
    wake(b);
  }
  built.material.density = density;
  built.material.friction = changed.material.friction;
  built.material.restitution = changed.material.restitution;
  built.material.staticFriction = changed.material.staticFriction;
  // Comes after the members above are written, because it passes on the whole updated material.
  if (a.contactRules) a.contactRules->model().update_material(int(body), built.material);
  built.charge = charge;
  if (charge && *charge != 0) note_charged(a, body);
  restart_history(a);
  return true;
}

bool live_joint(Box2DAdapter& a, std::size_t joint, const JointModel& changed) {
  if (!a.world || joint >= a.jointRecordOf.size() || joint >= a.currentScene.joints.size()) return false;
  JointModel& built = a.currentScene.joints[joint];
  const JointModel next = joint_in_scene(a, built, changed);
  if (!all_finite(next)) return false;
  // A negative entry means the joint has no running record; then only the scene model changes.
  const int record = a.jointRecordOf[joint];
  if (record >= 0) {
    JointRecord& r = a.jointRecords[std::size_t(record)];
    // The only refusal after the finite check, so it comes before anything else is written.
    if (r.engineSpring >= 0 && !change_engine_spring(a, a.springs[std::size_t(r.engineSpring)], next)) return false;
    if (r.torsionSpring >= 0) {
      TorsionSpring& t = a.torsionSprings[std::size_t(r.torsionSpring)];
      t.stiffness = jd::stiffness(next);
      t.damping = jd::damping(next);
    }
    if (r.joint && r.softSpring) {
      auto* d = static_cast<b2DistanceJoint*>(r.joint);
      d->SetStiffness(jd::stiffness(next));
      d->SetDamping(jd::damping(next));
      if (next.restLength) d->SetLength(*next.restLength);
    }
    if (r.joint && (next.type == JointType::motor || next.type == JointType::actuator)) change_motor(r.joint, next);
    // The actuator is found by the joint's id, not through the record.
    if (next.type == JointType::lengthActuator) change_length_speed(a, next.id, next.motorSpeed.value_or(jd::kLengthActuatorSpeed));
    if (r.joint) {
      wake(r.joint->GetBodyA());
      wake(r.joint->GetBodyB());
    }
  }
  // Member by member: formulas and names elsewhere view the scene's texts.
  built.stiffness = next.stiffness;
  built.damping = next.damping;
  built.restLength = next.restLength;
  built.motorSpeed = next.motorSpeed;
  built.maxMotorForce = next.maxMotorForce;
  built.motorTorque = next.motorTorque;
  restart_history(a);
  return true;
}

// Takes the value as it is, without unit conversion, and ignores an index that is out of range.
void live_variable(Box2DAdapter& a, std::size_t variable, double value) {
  if (variable >= a.currentScene.variables.size()) return;
  a.currentScene.variables[variable].value = value;
  restart_history(a);
}

}  // namespace lab
