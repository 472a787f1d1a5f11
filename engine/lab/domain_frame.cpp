/*
 * Adds the circuit, gas, light and wave members to a frame the caller has begun. A set review time
 * selects the recorded circuit and gas states, otherwise the present ones are used; light and
 * waves take their moment from the shown-state helpers. "gases" is the one member written in every
 * case.
 */
#include "lab/domain_frame.h"

#include "lab/readouts/shown_state.h"
#include "domains/circuit/readings.h"
#include "domains/optics/light_json.h"
#include "lab/wave_frames.h"
#include "lab/shown_waves.h"

namespace lab {

void add_domain_frame_members(const Lab& lab, JsonObject& frame) {
  const std::optional<double>& review = lab.recording.reviewTime;
  const auto circuit = review ? circuit_frame_at(lab.objects.circuit, *review) : circuit_frame(lab.objects.circuit);
  if (circuit) frame.raw("circuit", encode_circuit_frame(*circuit));
  const auto gases = review ? lab.objects.gases.frames_at(lab.scene.gases, *review)
                            : lab.objects.gases.frames(lab.scene.gases);
  frame.raw("gases", gas::gas_frames_json(gases));
  // In review the light falls on the bodies where the recording has them.
  if (auto optics = optics_frame_json(optics_scene(lab), light_bodies_at(lab, shown_snapshot(lab)))) {
    frame.raw("optics", *optics);
  }
  if (!lab.scene.waves.empty()) {
    frame.raw("waves", wave_frames_json(lab.scene.waves, shown_waves(lab), shown_time(lab)));
  }
}

}  // namespace lab
