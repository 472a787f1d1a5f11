#pragma once
// The domain runtimes beside the world: the circuit run, the gas containers
// and the strings and ripple tanks. They are rebuilt whenever a scene is
// applied (and recorded at time 0), then advanced to the world clock after
// every lab_step call.
#include <vector>

#include "domains/circuit/circuit_run.h"
#include "domains/gas/runtime.h"
#include "domains/optics/obstacles.h"
#include "domains/waves/runtime.h"

namespace lab {

struct Lab;
struct PhysicsSnapshot;

struct LabObjects {
  CircuitRun circuit;
  gas::GasRuntime gases;
  waves::WaveRuntime waves;
};

// Forgets every runtime (and the review copy of the waves, the sound cues
// and clicks) and records the new scene at time 0.
void restart_lab_objects(Lab& lab);

// Brings every runtime to the time of the latest snapshot.
void advance_lab_objects(Lab& lab);

// lab_toggle_switch: flips the switch at `index` of the scene's circuit,
// carrying a running circuit's charges, coil currents and time over. False,
// and nothing changes, when that part is not a switch.
bool toggle_circuit_switch(Lab& lab, int index);

// The scene the light is traced in: the one the world was built from, in
// scene units like the snapshots and the description; the stored scene when
// no world could be built.
const SceneModel& optics_scene(const Lab& lab);

// The bodies of optics_scene with a light surface where a snapshot has them
// (bodies removed from the world left out), or at their start poses without one.
std::vector<LightBody> light_bodies_at(const Lab& lab, const PhysicsSnapshot* snapshot);

// The same for the latest snapshot.
std::vector<LightBody> live_light_bodies(const Lab& lab);

}  // namespace lab
