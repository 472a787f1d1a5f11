// Exports through which the page pushes bodies, holds them with the hand
// tool and reads orbits. Values arrive in SI.
#include "lab/exports/export.h"
#include "core/forces/applied_forces.h"
#include "core/forces/hand_tool.h"
#include "core/forces/orbits.h"
#include "lab/lab.h"
#include "lab/lab_clock.h"
#include "core/world/snapshot.h"

namespace {

bool known_body(const lab::Lab& lab, std::int32_t index) {
  return lab.adapter && index >= 0 && static_cast<std::size_t>(index) < lab.adapter->bodies.size();
}

// Readouts show the new velocity at once; the energies the recording worked
// out for the snapshot at this time are those before the kick.
void refresh_snapshot(lab::Lab& lab) {
  lab.recording.energiesTime.reset();
  lab::take_live_snapshot(lab);
}

}  // namespace

LAB_EXPORT(lab_apply_force) void lab_apply_force(std::int32_t body, float fx, float fy, double duration) {
  lab::Lab& lab = lab::the_lab();
  if (!known_body(lab, body)) return;
  lab::apply_force(*lab.adapter, static_cast<std::size_t>(body), b2Vec2(fx, fy), duration);
}

LAB_EXPORT(lab_apply_impulse) void lab_apply_impulse(std::int32_t body, float jx, float jy) {
  lab::Lab& lab = lab::the_lab();
  if (!known_body(lab, body)) return;
  if (lab::apply_impulse(*lab.adapter, static_cast<std::size_t>(body), b2Vec2(jx, jy))) refresh_snapshot(lab);
}

LAB_EXPORT(lab_hand)
std::int32_t lab_hand(std::int32_t body, float px, float py, float tx, float ty, float maxForce) {
  lab::Lab& lab = lab::the_lab();
  if (!lab.adapter || !lab.adapter->world) return 0;
  return lab::hand(*lab.adapter, body, b2Vec2(px, py), b2Vec2(tx, ty), maxForce) ? 1 : 0;
}

LAB_EXPORT(lab_orbits) void lab_orbits() {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::orbits_json(lab.adapter.get()));
}
