/*
 * Turns formulas, driving forces, drag and joint motors into Box2D forces, torques and motor
 * settings for one sub-step. gather_known_forces has to run first: it leaves the converted values
 * in the readouts and point forces, and their sum per body in `knownForce`. Drag reads that sum to
 * estimate its velocity, and apply_formula_forces applies the cached values without evaluating
 * them again. Bodies and joints are reached by index, and nothing is applied where the pointer is
 * null.
 */
#include "core/forces/body_forces.h"

#include <algorithm>
#include <cmath>

#include "core/forces/applied_forces.h"
#include "core/forces/body_motion.h"
#include "core/world/live_formula_world.h"

namespace lab {

namespace {

// A missing formula or a value that is not finite counts as 0.
double value_of(const std::optional<Formula>& formula, const FormulaWorld& world) {
  if (!formula) return 0;
  const double v = evaluate_formula(*formula, world);
  return std::isfinite(v) ? v : 0;
}

b2Vec2 force_to_scene(const Box2DAdapter& a, double x, double y) {
  const Dimension d = dim::force;
  return b2Vec2(static_cast<float>(a.scale.to_scene(x, d)), static_cast<float>(a.scale.to_scene(y, d)));
}

void evaluate_formula_forces(Box2DAdapter& a, ForceRuntime& f) {
  const LiveFormulaWorld world(a);
  // Every readout is cleared, because `pointForce` is summed with += below and would grow from
  // sub-step to sub-step, and a removed body would keep its last values.
  for (ForceReadout& r : f.readouts) {
    r.formulaForce = b2Vec2_zero;
    r.formulaTorque = 0;
    r.pointForce = b2Vec2_zero;
    r.pointForcePoint.reset();
  }
  for (const BodyFormulas& bf : f.bodyFormulas) {
    if (!a.bodies[bf.body]) continue;
    ForceReadout& r = f.readouts[bf.body];
    r.formulaForce = force_to_scene(a, value_of(bf.x, world), value_of(bf.y, world));
    r.formulaTorque = static_cast<float>(a.scale.to_scene(value_of(bf.torque, world), dim::torque));
  }
  for (PointForce& pf : f.pointForces) {
    const b2Body* b = a.bodies[pf.body];
    if (!b) continue;
    ForceReadout& r = f.readouts[pf.body];
    b2Vec2 force = force_to_scene(a, value_of(pf.x, world), value_of(pf.y, world));
    // Such a force is given in the body's own axes: with the body turned by 90°, (1, 0) becomes
    // (0, 1) in the world.
    if (pf.turnsWithBody) force = b2Mul(b->GetTransform().q, force);
    pf.force = force;
    pf.torqueValue = static_cast<float>(a.scale.to_scene(value_of(pf.torque, world), dim::torque));
    r.pointForce += force;
    r.pointForcePoint = b->GetWorldPoint(pf.localPoint);
  }
}

}  // namespace

// Amplitude 10, frequency 0.5, phase 0 and a physics time of 0.5 give 10·sin(π/2) = 10 along
// `angle`; a negative sine turns the force round.
b2Vec2 driving_force(const Box2DAdapter& a, std::size_t i) {
  const std::optional<DrivingForce>& d = a.currentScene.bodies[i].drivingForce;
  if (!d) return b2Vec2_zero;
  const double size = d->amplitude * std::sin(2 * M_PI * d->frequency * a.physicsTime + d->phase);
  const float s = std::isfinite(size) ? static_cast<float>(size) : 0.0f;
  return b2Vec2(s * std::cos(d->angle), s * std::sin(d->angle));
}

void gather_known_forces(Box2DAdapter& a, ForceRuntime& f) {
  if (f.hasFormulas) evaluate_formula_forces(a, f);
  const std::size_t n = std::min(a.bodies.size(), a.currentScene.bodies.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Plain assignment starts the sum afresh, so the applied forces can only be added after this
    // loop.
    f.knownForce[i] = driving_force(a, i) + f.readouts[i].formulaForce + f.readouts[i].pointForce;
  }
  for (const AppliedForce& p : f.applied) {
    if (p.body < n) f.knownForce[p.body] += p.force;
  }
}

void apply_air_drag(Box2DAdapter& a, ForceRuntime& f) {
  for (const std::size_t i : f.draggedBodies) {
    const std::optional<AirDrag>& drag = a.currentScene.bodies[i].airDrag;
    b2Body* b = a.bodies[i];
    // Cleared before the tests below, so that a sleeping or massless body does not show the drag
    // of an earlier sub-step.
    f.readouts[i].drag = b2Vec2_zero;
    if (!b || !b->IsAwake() || !(b->GetMass() > 0)) continue;
    const b2Vec2 u = mid_step_velocity(a, b, f.knownForce[i]);
    // With linear 1, quadratic 0.5 and u = (2, 0), k is 2 and the force (−4, 0). Negative
    // coefficients count as 0, so drag cannot push a body along. `drag` is read untested:
    // `draggedBodies` may list only bodies that have one.
    const float k = std::max(drag->linear, 0.0f) + std::max(drag->quadratic, 0.0f) * u.Length();
    const b2Vec2 force = -k * u;
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) continue;
    b->ApplyForceToCenter(force, true);
    f.readouts[i].drag = force;
  }
}

void apply_driving_forces(Box2DAdapter& a, ForceRuntime& f) {
  for (const std::size_t i : f.drivenBodies) {
    if (!a.bodies[i]) continue;
    const b2Vec2 force = driving_force(a, i);
    // A zero force is skipped because the call would wake a sleeping body.
    if (force.x != 0 || force.y != 0) a.bodies[i]->ApplyForceToCenter(force, true);
  }
}

namespace {

void apply_motor_formulas(Box2DAdapter& a, ForceRuntime& f) {
  if (f.motorFormulas.empty()) return;
  const LiveFormulaWorld world(a);
  for (const MotorFormula& m : f.motorFormulas) {
    b2Joint* joint = a.jointRecords[m.joint].joint;
    if (!joint) continue;
    // A joint built the other way round turns or slides the other way.
    const float sense = a.jointRecords[m.joint].reversed ? -1.0f : 1.0f;
    // A value that is not finite asks for no speed (or no torque), never
    // for the joint's own setting.
    const double raw = evaluate_formula(m.formula, world);
    const double v = std::isfinite(raw) ? raw : 0;
    if (m.torqueMode) {
      // A constant torque (or force): an unreachable speed with the size as the cap.
      const float size = static_cast<float>(std::min(std::fabs(a.scale.to_scene(v, m.sliding ? dim::force : dim::torque)), 3.0e38));
      // The cap has no sign, so the value's sign goes into the speed: a negative value on a
      // reversed joint gives +1e6. The 3.0e38 limit keeps the cap finite as a float.
      const float speed = sense * (v < 0 ? -1.0e6f : 1.0e6f);
      if (m.sliding) {
        auto* p = static_cast<b2PrismaticJoint*>(joint);
        p->SetMotorSpeed(speed);
        p->SetMaxMotorForce(size);
      } else {
        auto* r = static_cast<b2RevoluteJoint*>(joint);
        r->SetMotorSpeed(speed);
        r->SetMaxMotorTorque(size);
      }
    } else {
      const float speed = sense * static_cast<float>(a.scale.to_scene(v, m.sliding ? dim::velocity : dim::frequency));
      if (m.sliding) {
        static_cast<b2PrismaticJoint*>(joint)->SetMotorSpeed(speed);
      } else {
        static_cast<b2RevoluteJoint*>(joint)->SetMotorSpeed(speed);
      }
    }
    // Box2D does not solve joints between sleeping bodies, so a motor could not start them by
    // itself.
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
  }
}

}  // namespace

void apply_formula_forces(Box2DAdapter& a, ForceRuntime& f) {
  // This return skips the motor formulas too, so `hasFormulas` must be true even when they are the
  // only ones.
  if (!f.hasFormulas) return;
  for (const BodyFormulas& bf : f.bodyFormulas) {
    b2Body* b = a.bodies[bf.body];
    if (!b) continue;
    const ForceReadout& r = f.readouts[bf.body];
    if (r.formulaForce.x != 0 || r.formulaForce.y != 0) b->ApplyForceToCenter(r.formulaForce, true);
    if (r.formulaTorque != 0) b->ApplyTorque(r.formulaTorque, true);
  }
  for (const PointForce& pf : f.pointForces) {
    b2Body* b = a.bodies[pf.body];
    if (!b) continue;
    if (pf.force.x != 0 || pf.force.y != 0) b->ApplyForce(pf.force, b->GetWorldPoint(pf.localPoint), true);
    if (pf.torqueValue != 0) b->ApplyTorque(pf.torqueValue, true);
  }
  apply_motor_formulas(a, f);
}

}  // namespace lab
