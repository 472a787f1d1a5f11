/*
 * Evaluates the break, remove and freeze formulas and takes what they name out of the simulation.
 * Breaking a joint and removing a body both go through destroy, which clears the adapter's stored
 * pointers before Box2D frees the object. Records, springs and bodies keep their slots and are
 * only emptied, so indexes held elsewhere stay valid. The ids of broken joints and removed bodies
 * are collected in the runtime.
 */
#include "core/forces/conditions.h"

#include <cmath>
#include <optional>

#include "core/forces/energy_bookkeeping.h"
#include "core/world/live_formula_world.h"

namespace lab {

namespace {

// Engine elements keep raw body pointers: a broken or removed one lets go.
void release_engine_elements(Box2DAdapter& a, JointRecord& r) {
  // An index of −1 means the record has no such element. The spring itself stays in its list with
  // null bodies, which mechanical_energy skips.
  if (r.engineSpring >= 0) {
    EngineSpring& s = a.springs[static_cast<std::size_t>(r.engineSpring)];
    s.bodyA = s.bodyB = nullptr;
    r.engineSpring = -1;
  }
  if (r.torsionSpring >= 0) {
    TorsionSpring& t = a.torsionSprings[static_cast<std::size_t>(r.torsionSpring)];
    t.bodyA = t.bodyB = nullptr;
    r.torsionSpring = -1;
  }
}

// Every Box2D pointer the adapter keeps to `joint` is cleared before it goes.
void forget_joint(Box2DAdapter& a, const b2Joint* joint) {
  for (auto& s : a.curvedSlots) {
    if (s.arc == joint) s.arc = nullptr;
  }
  for (auto& l : a.lengthActuators) {
    if (l.rod == joint) l.rod = nullptr;
  }
  for (auto& g : a.axisGuides) {
    if (g == joint) g = nullptr;
  }
  for (auto it = a.jointMap.begin(); it != a.jointMap.end();) {
    it = it->second == joint ? a.jointMap.erase(it) : std::next(it);
  }
}

// A gear refers to the two joints it couples; it goes before either of them.
void destroy_gears_on(Box2DAdapter& a, const b2Joint* joint) {
  for (JointRecord& r : a.jointRecords) {
    if (!r.joint || r.joint->GetType() != e_gearJoint) continue;
    auto* gear = static_cast<b2GearJoint*>(r.joint);
    if (gear->GetJoint1() != joint && gear->GetJoint2() != joint) continue;
    forget_joint(a, r.joint);
    a.world->DestroyJoint(r.joint);
    // With its pointer cleared, the gear's record no longer counts as intact on that account, so a
    // later break condition does not touch the freed joint.
    r.joint = nullptr;
  }
}

void destroy_guide(Box2DAdapter& a, b2PrismaticJoint* guide) {
  forget_joint(a, guide);
  a.world->DestroyJoint(guide);
}

// The axis guide of a constrained spring holds the same two bodies; it goes
// with the joint it guides.
void destroy_guides_between(Box2DAdapter& a, const b2Body* x, const b2Body* y) {
  for (b2PrismaticJoint* g : a.axisGuides) {
    if (!g) continue;
    if ((g->GetBodyA() == x && g->GetBodyB() == y) || (g->GetBodyA() == y && g->GetBodyB() == x)) {
      // forget_joint nulls this entry of `axisGuides` without erasing it, so the loop can go on;
      // `g` is a copy and still points to the guide to destroy.
      destroy_guide(a, g);
    }
  }
}

bool constrained_to_axis(const Box2DAdapter& a, const JointRecord& r) {
  for (const JointModel& j : a.currentScene.joints) {
    if (j.id == r.id) return j.constrainToAxis.value_or(false);
  }
  return false;
}

void destroy(Box2DAdapter& a, JointRecord& r) {
  // Guides go first: they are found by the two bodies, and release_engine_elements below clears
  // those from the spring.
  if (constrained_to_axis(a, r)) {
    if (r.engineSpring >= 0) {
      const EngineSpring& s = a.springs[static_cast<std::size_t>(r.engineSpring)];
      destroy_guides_between(a, s.bodyA, s.bodyB);
    } else if (r.joint) {
      destroy_guides_between(a, r.joint->GetBodyA(), r.joint->GetBodyB());
    }
  }
  release_engine_elements(a, r);
  if (!r.joint) return;
  destroy_gears_on(a, r.joint);
  forget_joint(a, r.joint);
  a.world->DestroyJoint(r.joint);
  r.joint = nullptr;
}

bool touches(b2Joint* j, const b2Body* b) { return j->GetBodyA() == b || j->GetBodyB() == b; }

bool intact(const JointRecord& r) { return r.joint || r.engineSpring >= 0 || r.torsionSpring >= 0; }

}  // namespace

void break_joint(Box2DAdapter& a, ForceRuntime& f, std::size_t record) {
  JointRecord& r = a.jointRecords[record];
  // A joint already gone returns here, so its id is not reported a second time.
  if (!intact(r)) return;
  destroy(a, r);
  f.brokenJoints.push_back(r.id);
}

void remove_body(Box2DAdapter& a, ForceRuntime& f, std::size_t i) {
  b2Body* b = a.bodies[i];
  if (!b) return;
  // Box2D's DestroyBody frees the attached joints itself, which would leave the adapter's pointers
  // dangling; each is therefore destroyed here first. Engine springs are no Box2D joints and have
  // to be matched by their bodies.
  for (JointRecord& r : a.jointRecords) {
    const bool springOn = r.engineSpring >= 0 && (a.springs[static_cast<std::size_t>(r.engineSpring)].bodyA == b ||
                                                  a.springs[static_cast<std::size_t>(r.engineSpring)].bodyB == b);
    const bool torsionOn = r.torsionSpring >= 0 &&
                           (a.torsionSprings[static_cast<std::size_t>(r.torsionSpring)].bodyA == b ||
                            a.torsionSprings[static_cast<std::size_t>(r.torsionSpring)].bodyB == b);
    if ((r.joint && touches(r.joint, b)) || springOn || torsionOn) destroy(a, r);
  }
  // Guides that are not scene joints.
  for (b2PrismaticJoint* g : a.axisGuides) {
    if (g && touches(g, b)) destroy_guide(a, g);
  }
  for (auto& l : a.axisLockedBodies) {
    if (l == b) l = nullptr;
  }
  a.world->DestroyBody(b);
  a.bodies[i] = nullptr;
  // The id is needed for the map and the report, so its slot is cleared last.
  a.bodyMap.erase(a.bodyIDs[i]);
  f.removedBodies.push_back(a.bodyIDs[i]);
  a.bodyIDs[i] = SharedText();
}

void check_conditions(Box2DAdapter& a, ForceRuntime& f) {
  const Conditions& c = f.conditions;
  if (c.breakJoint.empty() && c.removeBody.empty() && c.freezeBody.empty()) return;
  const LiveFormulaWorld world(a);
  // Any finite value other than 0 holds, −0.5 included; NaN and infinity do not.
  auto holds = [&](const Formula& formula) {
    const double v = evaluate_formula(formula, world);
    return std::isfinite(v) && v != 0;
  };
  // The energy a condition takes out of the world (a body's motion and
  // height, a spring's stretch) leaves the bookkeeping's reference with it
  // instead of going to the bodies that stay.
  std::optional<double> before;
  // Measures the energy once, just before the first change, so a check in which nothing happens
  // costs no energy sum.
  auto changing = [&] {
    if (!before && f.energyReference) before = mechanical_energy(a);
  };
  for (const auto& [record, formula] : c.breakJoint) {
    if (!intact(a.jointRecords[record]) || !holds(formula)) continue;
    changing();
    break_joint(a, f, record);
  }
  for (const auto& [i, formula] : c.removeBody) {
    if (!a.bodies[i] || !holds(formula)) continue;
    changing();
    remove_body(a, f, i);
  }
  for (const auto& [i, formula] : c.freezeBody) {
    b2Body* b = a.bodies[i];
    // A body already frozen is static and is passed over, without evaluating its formula again.
    if (!b || b->GetType() == b2_staticBody || !holds(formula)) continue;
    changing();
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
    b->SetType(b2_staticBody);
  }
  // With a reference of 100 and an energy of 98 before and 60 after, the reference becomes 62: the
  // drift of 2 is still there for keep_energy to correct.
  if (before) *f.energyReference += mechanical_energy(a) - *before;
}

}  // namespace lab
