/*
 * Builds the force data of one world on first use and keeps it on the adapter. forces_of sizes the
 * per-body arrays, lists which bodies carry which force, compiles the scene's formulas and
 * conditions, and then judges whether energy is conserved; that step reads the compiled formulas
 * and so comes last. What is stored refers to bodies, scene forces and joint records by position,
 * so those lists must keep their order while the runtime lives.
 */
#include "core/forces/force_runtime.h"

#include <algorithm>
#include <memory>

#include "core/formula/scene_names.h"
#include "core/world/joint_defaults.h"

namespace lab {

namespace {

// An empty or unreadable formula is no formula.
std::optional<Formula> compiled(const std::string& text, const FormulaScope& scope) {
  if (text.empty()) return std::nullopt;
  FormulaResult r = compile_formula(text);
  if (!r.ok()) return std::nullopt;
  bind_formula(r.formula(), scope);
  return std::move(r.formula());
}

// A slot whose body is null does not match even when its ID does, so the caller drops a force that
// names it.
std::optional<std::size_t> body_index(const Box2DAdapter& a, const UniqueID& id) {
  for (std::size_t i = 0; i < a.bodyIDs.size(); ++i) {
    if (a.bodies[i] && a.bodyIDs[i] == id) return i;
  }
  return std::nullopt;
}

void compile_forces(const Box2DAdapter& a, ForceRuntime& f, const SceneFormulaNames& names) {
  const SceneModel& s = a.currentScene;
  for (std::size_t i = 0; i < s.bodies.size() && i < a.bodies.size(); ++i) {
    const BodyModel& b = s.bodies[i];
    if (!a.bodies[i]) continue;
    const FormulaScope scope = names.scope(i);
    if (b.formulaForce) {
      // Added even when none of the three formulas compiles, so such a body still sets hasFormulas
      // and rules out energy conservation.
      f.bodyFormulas.push_back({i, compiled(b.formulaForce->x, scope), compiled(b.formulaForce->y, scope),
                                compiled(b.formulaForce->torque, scope)});
    }
    if (b.removeCondition) {
      // An unreadable condition is not stored and so can never fire.
      if (auto c = compiled(*b.removeCondition, scope)) f.conditions.removeBody.emplace_back(i, std::move(*c));
    }
    if (b.freezeCondition) {
      if (auto c = compiled(*b.freezeCondition, scope)) f.conditions.freezeBody.emplace_back(i, std::move(*c));
    }
  }
  for (std::size_t k = 0; k < s.forces.size(); ++k) {
    const ForceModel& m = s.forces[k];
    const std::optional<std::size_t> i = body_index(a, m.body);
    if (!i) continue;
    const FormulaScope scope = names.scope(*i);
    // The document gives the point in world coordinates at the start; it
    // stays the same point of the body as the body moves.
    const Transform& t = s.bodies[*i].transform;
    // Inverse of the starting pose: for a body at (2, 0) turned by 90 degrees, the world point (2,
    // 1) becomes (1, 0). The pose comes from the scene, not from the Box2D body.
    const b2Vec2 local = b2MulT(b2Transform(b2Vec2(t.position.x, t.position.y), b2Rot(t.angle)),
                                b2Vec2(m.point.x, m.point.y));
    // k is kept because skipped forces leave gaps: if force 1 of three has no body, the entries
    // carry 0 and 2.
    f.pointForces.push_back({k, *i, local, m.turnsWithBody, compiled(m.x, scope), compiled(m.y, scope),
                             compiled(m.torque, scope)});
  }
}

void compile_joint_formulas(const Box2DAdapter& a, ForceRuntime& f, const SceneFormulaNames& names) {
  const SceneModel& s = a.currentScene;
  for (std::size_t j = 0; j < s.joints.size() && j < a.jointRecordOf.size(); ++j) {
    const int r = a.jointRecordOf[j];
    // A negative entry means the scene joint has no record. What is stored below is the record
    // index r, not the scene index j.
    if (r < 0) continue;
    const JointModel& m = s.joints[j];
    const FormulaScope scope = names.scope(std::nullopt, j);
    if (m.breakCondition) {
      if (auto c = compiled(*m.breakCondition, scope)) {
        f.conditions.breakJoint.emplace_back(static_cast<std::size_t>(r), std::move(*c));
      }
    }
    const b2Joint* joint = a.jointRecords[static_cast<std::size_t>(r)].joint;
    const bool turning = joint && joint->GetType() == e_revoluteJoint;
    const bool sliding = joint && joint->GetType() == e_prismaticJoint;
    if (m.motorFormula && (turning || sliding)) {
      // The break condition is bound in the joint's own scope; the motor formula gets the scope
      // without a body or joint.
      if (auto c = compiled(*m.motorFormula, names.scope())) {
        f.motorFormulas.push_back({static_cast<std::size_t>(r), m.motorMode == MotorMode::torque, sliding,
                                   std::move(*c)});
      }
    }
  }
}

bool damped(float v) { return v > 0; }

// Nothing in the world takes or adds energy.
bool is_conservative(const Box2DAdapter& a, const ForceRuntime& f) {
  const SceneModel& s = a.currentScene;
  const WorldSettings& w = s.worldSettings;
  if (damped(w.linearDamping) || damped(w.angularDamping)) return false;
  // Scene forces count here even when their formulas did not compile.
  if (!s.fieldRegions.empty() || !s.forces.empty() || !f.bodyFormulas.empty()) return false;
  if (!f.motorFormulas.empty()) return false;
  // The bookkeeping's energy has no potential of the bodies' pull on each other.
  if (w.universalGravitation) return false;
  for (const BodyModel& b : s.bodies) {
    if (damped(b.linearDamping) || damped(b.angularDamping) || b.airDrag || b.drivingForce) return false;
    if (b.type == BodyType::dynamicBody && b.charge && *b.charge != 0) return false;
    if (b.conductor || b.wire) return false;
    // A moving kinematic body pushes with no limit on the work it does.
    if (b.type == BodyType::kinematicBody && (b.velocity.x != 0 || b.velocity.y != 0 || b.angularVelocity != 0)) {
      return false;
    }
  }
  for (const JointModel& j : s.joints) {
    switch (j.type) {
      case JointType::damper:
      case JointType::motor:
      case JointType::actuator:
      case JointType::lengthActuator:
        return false;
      case JointType::spring:
      case JointType::separator:
      case JointType::torsionSpring:
        // Springs give back what they store, so only their damping counts against them.
        if (joint_defaults::damping(j) > 0) return false;
        break;
      case JointType::slot:
      case JointType::prismatic:
        if (j.slotRadius) return false;
        break;
      default:
        break;
    }
  }
  for (const JointRecord& r : a.jointRecords) {
    if (r.softSpring) return false;
  }
  return true;
}

// A body can be in several lists. Null bodies are not filtered out here, so a pass that walks a
// list has to check for them.
void list_forced_bodies(const Box2DAdapter& a, ForceRuntime& f) {
  const std::size_t n = std::min(a.bodies.size(), a.currentScene.bodies.size());
  for (std::size_t i = 0; i < n; ++i) {
    const BodyModel& m = a.currentScene.bodies[i];
    if (m.airDrag) f.draggedBodies.push_back(i);
    if (m.drivingForce) f.drivenBodies.push_back(i);
    if (m.conductor) f.conductorBodies.push_back(i);
    if (m.impact) f.impactBodies.push_back(i);
    if ((m.charge && *m.charge != 0) || m.wire) f.fieldBodies.push_back(i);
  }
}

}  // namespace

ForceRuntime& forces_of(Box2DAdapter& a) {
  // Later calls return the same runtime, so scene edits do not reach the compiled formulas until
  // a.forces is cleared.
  if (a.forces) return *a.forces;
  a.forces = std::make_unique<ForceRuntime>();
  ForceRuntime& f = *a.forces;
  const std::size_t n = a.bodies.size();
  f.knownForce.assign(n, b2Vec2_zero);
  f.readouts.assign(n, ForceReadout{});
  f.induction.assign(n, InductionState{});
  f.inductionHeat.assign(n, 0);
  list_forced_bodies(a, f);
  const SceneFormulaNames names(a.currentScene);
  compile_forces(a, f, names);
  compile_joint_formulas(a, f, names);
  // Conditions are not counted; they are kept apart in f.conditions.
  f.hasFormulas = !f.bodyFormulas.empty() || !f.pointForces.empty() || !f.motorFormulas.empty();
  f.conservative = is_conservative(a, f);
  return f;
}

// Emptied, not zeroed: empty means there is no previous sub-step, whereas zeros would read as a
// body at rest. Readouts, heat and impact records stay.
void restart_motion_history(ForceRuntime& f) {
  f.previousVelocity.clear();
  f.previousAngularVelocity.clear();
  f.accuratePiece.clear();
  f.accuratePlaced.clear();
  f.energyReference.reset();
}

}  // namespace lab
