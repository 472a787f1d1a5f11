/*
 * Fixes the order of the force work around one world step: forces first, then corrections, then
 * the sticking of bodies after impacts. The three functions share the ForceRuntime that forces_of
 * gives for the adapter, and do nothing without a world.
 */
#include "core/forces/sub_step_forces.h"

#include "core/forces/accurate_integration.h"
#include "core/forces/applied_forces.h"
#include "core/forces/body_forces.h"
#include "core/forces/conditions.h"
#include "core/forces/energy_bookkeeping.h"
#include "core/forces/field_forces.h"
#include "core/forces/fluid_forces.h"
#include "core/forces/hand_tool.h"
#include "core/forces/impacts.h"
#include "core/forces/induction.h"
#include "core/forces/spring_forces.h"

namespace lab {

void apply_forces_before_step(Box2DAdapter& a) {
  if (!a.world) return;
  ForceRuntime& f = forces_of(a);
  integrate_free_flight(a, f);
  gather_known_forces(a, f);
  apply_engine_springs(a, f);
  apply_torsion_springs(a, f);
  // Must follow the springs: they extrapolate from the velocities stored a sub-step ago, and
  // storing the present ones first would make that difference zero.
  keep_spring_history(a, f);
  apply_air_drag(a, f);
  apply_fluid_forces(a, f);
  apply_field_forces(a, f);
  apply_induction(a, f);
  apply_driving_forces(a, f);
  apply_formula_forces(a, f);
  apply_hand(a, f);
  apply_pass_through_resistance(a, f);
  apply_pushes(a, f);
}

void correct_forces_after_step(Box2DAdapter& a) {
  if (!a.world) return;
  ForceRuntime& f = forces_of(a);
  place_free_flight(a, f);
  finish_pushes(a, f);
  keep_energy(a, f);
  check_conditions(a, f);
  record_impacts(a, f);
}

void settle_forces_after_step(Box2DAdapter& a) {
  if (!a.world) return;
  stick_on_impact(a, forces_of(a));
}

}  // namespace lab
