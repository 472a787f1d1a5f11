#pragma once
// What the page draws of a container each frame (member "gases" of the lab
// frame): molecule positions in box coordinates (nm, origin at the
// bottom-left corner), a 0…1 warmth per molecule, the lid and three values.
#include <string>
#include <vector>

#include "core/scene/gas_container.h"
#include "domains/gas/state.h"

namespace lab::gas {

struct GasFrame {
  std::vector<float> x, y;
  std::vector<float> heat;  // speed / (2·most probable speed), clamped to 0…1
  double lid = 0;
  double temperature = 0;
  double pressure = 0;
  double volume = 0;
};

GasFrame gas_frame(const GasState& s);

// A container that has no state yet: no molecules, the lid at its start
// height, the start temperature, no pressure or volume.
GasFrame gas_frame_without_state(const GasContainer& c);

// The frame member: one object per container, in scene order.
std::string gas_frames_json(const std::vector<GasFrame>& frames);

}  // namespace lab::gas
