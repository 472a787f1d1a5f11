/*
 * Adds the circuit, gas and optics parts to a frame object, leaving out circuit or optics when
 * there is none but writing gases every time.
 */
#include "core/lab/domain_frame.h"

#include "domains/circuit/readings.h"
#include "domains/optics/light_json.h"

namespace lab {

void add_domain_frame_members(const Lab& lab, JsonObject& frame) {
  if (auto circuit = circuit_frame(lab.objects.circuit)) frame.raw("circuit", encode_circuit_frame(*circuit));
  frame.raw("gases", gas::gas_frames_json(lab.objects.gases.frames(lab.scene.gases)));
  if (auto optics = optics_frame_json(lab.scene, live_light_bodies(lab))) frame.raw("optics", *optics);
}

}  // namespace lab
