/*
 * Reads the shown snapshot through shown_state and keeps the start total in the recording, which
 * is why the lab is taken mutable.
 */
#include "lab/readouts/energy_readout.h"

#include "lab/readouts/shown_state.h"

namespace lab {

std::vector<double> energy_readout(Lab& lab) {
  const PhysicsSnapshot* s = shown_snapshot(lab);
  if (!s || !lab.adapter) return {};
  const EnergySplit e = scene_energies(lab, *s);
  if (s->physicsTime == 0 || !lab.recording.startEnergy) lab.recording.startEnergy = e.total();
  return {e.kinetic, e.gravitational, e.elastic, e.interaction, *lab.recording.startEnergy};
}

}  // namespace lab
